#include "platform/ProgramFolder.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kShippedMarker = "euc2uni.dll";

std::string& Override() {
    static std::string folder;
    return folder;
}

std::string WithSlash(const fs::path& folder) {
    const std::string text = folder.string();
    return text.empty() || text.back() == '/' ? text : text + '/';
}

// The executable's path as the file system gives it: a name that is not UTF-8 survives, which a
// detour through QString would not.
fs::path Executable() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        return executable;
    return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

// $XDG_DATA_HOME, or ~/.local/share when it is unset or not an absolute path.
fs::path UserDataHome() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return dataHome;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "") / ".local/share";
}

struct TFolders {
    std::string executable;
    std::string program;
    std::string data;
};

// Makes the per-user program folder on the first start and copies the sample materials into
// it; later starts leave it as the learner keeps it. A failure leaves the folder as far as it
// got: the programs then say what they cannot read or write.
void PreparePerUserFolder(const fs::path& folder, const fs::path& data) {
    std::error_code error;
    if (fs::exists(folder, error) || !fs::create_directories(folder, error))
        return;
    fs::copy(data / "materials", folder / "materials",
             fs::copy_options::recursive | fs::copy_options::skip_existing, error);
}

TFolders FindFolders() {
    const std::string executable = WithSlash(Executable().parent_path());
    const fs::path shared = fs::path(executable).parent_path().parent_path() / "share/zelpa";
    std::error_code error;
    const bool installed = access(executable.c_str(), W_OK) != 0 ||
                           (!fs::exists(fs::path(executable) / kShippedMarker, error) &&
                            fs::exists(shared / kShippedMarker, error));
    if (!installed)
        return {executable, executable, executable};
    const std::string data = fs::exists(shared, error) ? WithSlash(shared) : executable;
    const fs::path program = UserDataHome() / "zelpa";
    PreparePerUserFolder(program, data);
    return {executable, WithSlash(program), data};
}

const TFolders& Folders() {
    static const TFolders folders = FindFolders();
    return folders;
}

constexpr char16_t kEscapedByte = 0xDC00;

// The length of the UTF-8 character at the front of `bytes` and its code point, or 0 when the
// front is no character (a stray byte, an overlong form, a surrogate, beyond U+10FFFF).
std::pair<std::size_t, char32_t> Utf8Character(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || bytes.size() < length)
        return {0, 0};
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {0, 0};
        code = (code << 6) | (byte(i) & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF)
        return {0, 0};
    return {length, code};
}
}  // namespace

std::string ProgramFolder() {
    return Override().empty() ? Folders().program : Override();
}

std::string DataFolder() {
    return Override().empty() ? Folders().data : Override();
}

std::string ExecutableFolder() {
    return Override().empty() ? Folders().executable : Override();
}

std::string ProgramPath() {
    return ExecutableFolder() + Executable().filename().string();
}

QString PathText(std::string_view bytes) {
    QString text;
    while (!bytes.empty()) {
        const auto [length, code] = Utf8Character(bytes);
        if (length == 0) {
            text +=
                QChar(static_cast<char16_t>(kEscapedByte + static_cast<unsigned char>(bytes[0])));
            bytes.remove_prefix(1);
        } else {
            text += QString::fromUcs4(&code, 1);
            bytes.remove_prefix(length);
        }
    }
    return text;
}

std::string PathBytes(const QString& text) {
    std::string bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const bool paired =
            QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (unit >= kEscapedByte + 0x80 && unit <= kEscapedByte + 0xFF) {
            bytes += static_cast<char>(unit - kEscapedByte);
        } else {
            bytes += text.mid(i, paired ? 2 : 1).toStdString();
            i += paired ? 1 : 0;
        }
    }
    return bytes;
}

TProgramFolderScope::TProgramFolderScope(const std::string& folder)
    : TScopedOverride(Override(), folder.empty() || folder.back() == '/' ? folder : folder + '/') {}

}  // namespace platform
