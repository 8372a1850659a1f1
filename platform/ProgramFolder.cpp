#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {
std::string& Override() {
    static std::string folder;
    return folder;
}

// The folder's bytes as the file system gives them: a name that is not UTF-8 survives, which a
// detour through QString would not.
std::string ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return executable.parent_path().string() + '/';
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() + '/';
}
}  // namespace

std::string ProgramFolder() {
    if (!Override().empty())
        return Override();
    static const std::string folder = ExecutableFolder();
    return folder;
}

TProgramFolderScope::TProgramFolderScope(const std::string& folder)
    : TScopedOverride(Override(), folder.empty() || folder.back() == '/' ? folder : folder + '/') {}

}  // namespace platform
