#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/ScopedOverride.h"

namespace platform {

// The folder of the running executable, ending with '/'. Every file the programs read or write by
// themselves lies there (or, for materials, below it).
std::string ProgramFolder();

// The running executable's full path: the program folder and the executable's file name.
std::string ProgramPath();

// A path's bytes as text, for places that hold text (a registry value, a caption): UTF-8 decoded,
// and each byte that is no part of a UTF-8 character kept as the lone surrogate U+DC00 + byte, so
// a file name that is not UTF-8 loses nothing. PathBytes gives the very bytes back.
QString PathText(std::string_view bytes);
std::string PathBytes(const QString& text);

// While it lives, the program folder is `folder` (a '/' is added when it lacks one): tests point
// it at a temporary folder.
class TProgramFolderScope : TScopedOverride<std::string> {
  public:
    explicit TProgramFolderScope(const std::string& folder);
};

}  // namespace platform
