#pragma once

#include <string>

#include "platform/ScopedOverride.h"

namespace platform {

// The folder of the running executable, ending with '/'. Every file the programs read or write by
// themselves lies there (or, for materials, below it).
std::string ProgramFolder();

// While it lives, the program folder is `folder` (a '/' is added when it lacks one): tests point
// it at a temporary folder.
class TProgramFolderScope : TScopedOverride<std::string> {
  public:
    explicit TProgramFolderScope(const std::string& folder);
};

}  // namespace platform
