#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {
namespace {
std::string& Override() {
    static std::string folder;
    return folder;
}

// The executable's path as the file system gives it: a name that is not UTF-8 survives, which a
// detour through QString would not.
std::filesystem::path Executable() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return executable;
    return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

std::string ExecutableFolder() {
    return Executable().parent_path().string() + '/';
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
    if (!Override().empty())
        return Override();
    static const std::string folder = ExecutableFolder();
    return folder;
}

std::string ProgramPath() {
    return ProgramFolder() + Executable().filename().string();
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
