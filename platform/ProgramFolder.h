#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/ScopedOverride.h"

namespace platform {

// The folder of the programs' own files, ending with '/': settings, learning records and the
// materials below it. It is the executable's folder while the programs run from a folder of their
// own that they can write (the build folder, a copied or `cmake --install`ed one). Installed
// programs (the executable in a folder they cannot write, or the shipped files in ../share/zelpa
// rather than beside it) keep them in $XDG_DATA_HOME/zelpa/ (~/.local/share/zelpa/), made on the
// first start with a copy of the sample materials.
std::string ProgramFolder();

// The folder of the files shipped with the programs, read only, ending with '/': euc2uni.dll,
// sorvel.hlp, info.html, the icons, the sample materials. The program folder, or for installed
// programs ../share/zelpa/ beside the executable's folder.
std::string DataFolder();

// The folder of the executables, ending with '/'.
std::string ExecutableFolder();

// The running executable's full path: the executables' folder and the executable's file name.
std::string ProgramPath();

// A path's bytes as text, for places that hold text (a registry value, a caption): UTF-8 decoded,
// and each byte that is no part of a UTF-8 character kept as the lone surrogate U+DC00 + byte, so
// a file name that is not UTF-8 loses nothing. PathBytes gives the very bytes back.
QString PathText(std::string_view bytes);
std::string PathBytes(const QString& text);

// While it lives, all three folders are `folder` (a '/' is added when it lacks one): tests point
// them at a temporary folder.
class TProgramFolderScope : TScopedOverride<std::string> {
  public:
    explicit TProgramFolderScope(const std::string& folder);
};

}  // namespace platform
