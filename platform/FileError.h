#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// What was being done with a file when it failed.
enum class TFileAction { Open, Read, Save };

// Causes that have no error number of their own.
enum class TFileProblem {
    NotRegularFile = 1,
    // Another program wrote the file since it was read, so a save would have undone that.
    ChangedOnDisk,
};
std::error_code make_error_code(TFileProblem problem);

// A file that could not be opened, read or saved: what failed, on which file and why.
class TFileError : public std::system_error {
  public:
    TFileError(std::error_code code, TFileAction action, std::filesystem::path path);

    TFileAction Action() const { return FAction; }
    const std::filesystem::path& Path() const { return FPath; }

  private:
    TFileAction FAction;
    std::filesystem::path FPath;
};

// The cause of a failed file operation in Japanese words (UTF-8), for every error code.
std::string FileErrorCause(std::error_code code);

// The whole message for the user (UTF-8): the file, shown as `shownPath`, what could not be done
// with it, and the cause.
std::string FileErrorText(TFileAction action, std::string_view shownPath, std::error_code code);

}  // namespace platform

template <>
struct std::is_error_code_enum<platform::TFileProblem> : std::true_type {};
