#include "platform/ProgramFolder.h"

#include <QCoreApplication>

namespace platform {
namespace {
std::string& Override() {
    static std::string folder;
    return folder;
}
}  // namespace

std::string ProgramFolder() {
    if (!Override().empty())
        return Override();
    return QCoreApplication::applicationDirPath().toStdString() + '/';
}

TProgramFolderScope::TProgramFolderScope(const std::string& folder)
    : TScopedOverride(Override(), folder.empty() || folder.back() == '/' ? folder : folder + '/') {}

}  // namespace platform
