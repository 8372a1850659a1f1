#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <set>
#include <system_error>

#include "platform/ProgramFolder.h"
#include "platform/SafeFile.h"

namespace platform {
namespace {
QString& FoldersRoot() {
    static QString root;
    return root;
}

QString ConfigHome() {
    return FoldersRoot().isEmpty()
               ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               : FoldersRoot() + QStringLiteral("/config");
}

QString DataHome() {
    return FoldersRoot().isEmpty()
               ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
               : FoldersRoot() + QStringLiteral("/share");
}

// The desktop's shared data folders ($XDG_DATA_DIRS), where installed packages put their
// launchers.
QStringList SystemDataFolders() {
    if (!FoldersRoot().isEmpty())
        return {FoldersRoot() + QStringLiteral("/system")};
    const QString folders = qEnvironmentVariable("XDG_DATA_DIRS");
    return (folders.isEmpty() ? QStringLiteral("/usr/local/share:/usr/share") : folders)
        .split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// The program an entry's Exec line starts, by its full path: its first word, looked up on the
// PATH when it names no folder.
QString ExecProgram(const QString& entry) {
    for (const QString& line : entry.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1StringView("Exec=")))
            continue;
        QString program = line.mid(5).trimmed().section(QLatin1Char(' '), 0, 0);
        program.remove(QLatin1Char('"'));
        if (!program.contains(QLatin1Char('/')))
            program = QStandardPaths::findExecutable(program);
        return QFileInfo(program).canonicalFilePath();
    }
    return {};
}

// Whether an installed launcher in the desktop's menu starts `program` already.
bool HasInstalledLauncher(const QString& program) {
    const QString wanted = QFileInfo(program).canonicalFilePath();
    if (wanted.isEmpty())
        return false;
    for (const QString& folder : SystemDataFolders()) {
        const QDir applications(folder + QStringLiteral("/applications"));
        for (const QString& name : applications.entryList({QStringLiteral("*.desktop")})) {
            QFile file(applications.filePath(name));
            if (file.open(QIODevice::ReadOnly) &&
                ExecProgram(QString::fromUtf8(file.readAll())) == wanted)
                return true;
        }
    }
    return false;
}

QStringList KeyParts(const QString& key) {
    return key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// A registry name as one part of a QSettings key. '/' separates QSettings groups, so it is
// written "%2F", '@' "%40" (a lone "@" is a key's default value, as in .reg files) and '%' itself
// "%25" to keep them apart; QSettings escapes everything else.
QString SettingsName(QString name) {
    return name.replace(QLatin1Char('%'), QStringLiteral("%25"))
        .replace(QLatin1Char('/'), QStringLiteral("%2F"))
        .replace(QLatin1Char('@'), QStringLiteral("%40"));
}

QString SettingsGroup(const QStringList& parts) {
    QStringList names;
    for (const QString& part : parts)
        names << SettingsName(part);
    return names.join(QLatin1Char('/'));
}

// The QSettings key of a value: its name in its key's group. The value without a name, the key's
// default value, is "@", apart from a value of the parent key named like the key.
QString SettingsKey(const QString& key, const QString& name) {
    const QString group = SettingsGroup(KeyParts(key));
    const QString value = name.isEmpty() ? QStringLiteral("@") : SettingsName(name);
    return group.isEmpty() ? value : group + QLatin1Char('/') + value;
}

QString StringValue(const QSettings& hklm, const QString& key) {
    const QVariant value = hklm.value(key);
    // An INI value written by hand may read as a list ("a, b") or another type.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

const QStringList kExtensionsKey = {QStringLiteral("Software"), QStringLiteral("Microsoft"),
                                    QStringLiteral("Internet Explorer"),
                                    QStringLiteral("Extensions")};
// Internet Explorer's class of toolbar buttons that run a program.
constexpr auto kRunProgramClass = QLatin1StringView("{1FBA04EE-3024-11d2-8F1F-0000F87ABD16}");
constexpr auto kEntryPrefix = QLatin1StringView("zelpa-ie-");
constexpr auto kEntrySuffix = QLatin1StringView(".desktop");

// Whether a change at `parts` can change a toolbar button: it lies inside the extensions key or
// holds it.
bool TouchesToolbarButtons(const QStringList& parts) {
    const qsizetype common = std::min(parts.size(), kExtensionsKey.size());
    return std::equal(parts.begin(), parts.begin() + common, kExtensionsKey.begin());
}

// A value of a desktop entry: backslashes and control characters escaped, and a leading blank,
// which a reader would strip.
QString DesktopString(const QString& text) {
    QString escaped;
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '\\':
                escaped += QStringLiteral("\\\\");
                break;
            case '\n':
                escaped += QStringLiteral("\\n");
                break;
            case '\t':
                escaped += QStringLiteral("\\t");
                break;
            case '\r':
                escaped += QStringLiteral("\\r");
                break;
            case ' ':
                escaped += escaped.isEmpty() ? QStringLiteral("\\s") : QStringLiteral(" ");
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// The program as the one argument of an Exec line: quoted when it holds a character the line
// reserves, with '"', '`', '$' and '\' escaped inside the quotes, and every '%' doubled, since a
// lone one starts a field code.
QString ExecArgument(const QString& program) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool quote =
        std::any_of(program.begin(), program.end(), [](QChar c) { return reserved.contains(c); });
    QString argument;
    for (const QChar c : program) {
        if (quote && QStringLiteral("\"`$\\").contains(c))
            argument += QLatin1Char('\\');
        argument += c == QLatin1Char('%') ? QStringLiteral("%%") : QString(c);
    }
    return quote ? QLatin1Char('"') + argument + QLatin1Char('"') : argument;
}

struct TToolbarButton {
    QString text;
    QString program;
    QString icon;
};

// Whether a path's text is its bytes in UTF-8, as a desktop entry must hold them.
bool IsUtf8Path(const QString& path) {
    return QString::fromStdString(PathBytes(path)) == path;
}

// A program whose path is not UTF-8 is started through the shell, which makes its bytes from
// octal escapes: the entry itself stays UTF-8.
QString StartThroughShell(const QString& program) {
    QString format;
    for (const char byte : PathBytes(program)) {
        const auto value = static_cast<unsigned char>(byte);
        const bool plain = (value >= 'a' && value <= 'z') || (value >= 'A' && value <= 'Z') ||
                           (value >= '0' && value <= '9') || value == '/' || value == '.' ||
                           value == '-' || value == '_';
        format += plain ? QString(QLatin1Char(byte))
                        : QStringLiteral("\\%1").arg(value, 3, 8, QLatin1Char('0'));
    }
    return QStringLiteral("sh -c ") +
           ExecArgument(QStringLiteral("exec \"$(printf '%1')\"").arg(format));
}

QString DesktopEntry(const TToolbarButton& button) {
    const QString name = button.text.isEmpty() ? QFileInfo(button.program).fileName() : button.text;
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\n");
    entry += QStringLiteral("Name=") + DesktopString(name) + QLatin1Char('\n');
    if (!IsUtf8Path(button.program)) {
        entry += QStringLiteral("Exec=") + DesktopString(StartThroughShell(button.program)) +
                 QLatin1Char('\n');
    } else {
        entry += QStringLiteral("Exec=") + DesktopString(ExecArgument(button.program)) +
                 QLatin1Char('\n');
        // The menu hides the entry once the program has gone with its folder.
        entry += QStringLiteral("TryExec=") + DesktopString(button.program) + QLatin1Char('\n');
    }
    if (!button.icon.isEmpty() && IsUtf8Path(button.icon)) {
        // Desktop menus show PNG, not ICO: the entry names the PNG of the same name beside it.
        QString png = button.icon;
        if (png.endsWith(QLatin1StringView(".ico"), Qt::CaseInsensitive))
            png = png.chopped(4) + QStringLiteral(".png");
        entry += QStringLiteral("Icon=") + DesktopString(png) + QLatin1Char('\n');
    }
    entry += QStringLiteral("Terminal=false\nCategories=Utility;Accessibility;\n");
    // An installed program has its launcher in the menu already; a second one would repeat it.
    if (HasInstalledLauncher(button.program))
        entry += QStringLiteral("NoDisplay=true\n");
    return entry;
}

// The entry's file name: the button's key name (a GUID in braces) in the characters a desktop
// file ID may hold.
QString EntryFileName(const QString& buttonKey) {
    QString id;
    for (const QChar c : buttonKey.toLower()) {
        if (c == QLatin1Char('{') || c == QLatin1Char('}'))
            continue;
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                           c == QLatin1Char('-');
        id += plain ? c : QLatin1Char('_');
    }
    return kEntryPrefix + id + kEntrySuffix;
}

std::filesystem::path FilePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Writes the entry unless it reads so already; a failure is not reported.
void WriteEntry(const QString& path, const QString& entry) {
    const std::string bytes = entry.toStdString();
    try {
        if (ReadFileIfExists(FilePath(path)) == bytes)
            return;
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteFileWhole(FilePath(path), bytes);
    } catch (const std::system_error&) {
    }
}

// Makes the desktop entries follow the registered toolbar buttons: one entry per registered
// button, and no entry of ours for any other.
void ShowToolbarButtons() {
    QSettings hklm(RegistryFilePath(), QSettings::IniFormat);
    hklm.beginGroup(SettingsGroup(kExtensionsKey));
    const QString folder = DesktopEntriesFolder();
    std::set<QString> shown;
    for (const QString& key : hklm.childGroups()) {
        const auto value = [&](const char* name) {
            return StringValue(hklm, key + QLatin1Char('/') + QLatin1StringView(name));
        };
        const TToolbarButton button{value("ButtonText"), value("Exec"), value("Icon")};
        const bool registered =
            value("Default Visible") == QLatin1StringView("Yes") &&
            value("CLSID").compare(kRunProgramClass, Qt::CaseInsensitive) == 0 &&
            !button.program.isEmpty();
        if (!registered)
            continue;
        const QString fileName = EntryFileName(key);
        shown.insert(fileName);
        WriteEntry(folder + fileName, DesktopEntry(button));
    }
    const QStringList ours = QDir(folder).entryList(
        {kEntryPrefix + QLatin1Char('*') + kEntrySuffix}, QDir::Files | QDir::Hidden);
    for (const QString& fileName : ours)
        if (!shown.contains(fileName))
            QFile::remove(folder + fileName);
}
}  // namespace

QString RegistryFilePath() {
    return ConfigHome() + QStringLiteral("/zelpa/hklm.ini");
}

QString DesktopEntriesFolder() {
    return DataHome() + QStringLiteral("/applications/");
}

QString ReadRegString(const QString& key, const QString& name) {
    const QSettings hklm(RegistryFilePath(), QSettings::IniFormat);
    return StringValue(hklm, SettingsKey(key, name));
}

void WriteRegString(const QString& key, const QString& name, const QString& value) {
    {
        QSettings hklm(RegistryFilePath(), QSettings::IniFormat);
        hklm.setValue(SettingsKey(key, name), value);
        hklm.sync();
        if (hklm.status() != QSettings::NoError)
            return;
    }
    if (TouchesToolbarButtons(KeyParts(key)))
        ShowToolbarButtons();
}

void DeleteRegKey(const QString& key) {
    const QStringList parts = KeyParts(key);
    // The root itself cannot be deleted.
    if (parts.isEmpty())
        return;
    {
        QSettings hklm(RegistryFilePath(), QSettings::IniFormat);
        // Only what lies inside the group: the group's own QSettings value is the parent key's
        // value of the same name.
        hklm.beginGroup(SettingsGroup(parts));
        for (const QString& inside : hklm.allKeys())
            hklm.remove(inside);
        hklm.endGroup();
        hklm.sync();
        if (hklm.status() != QSettings::NoError)
            return;
    }
    if (TouchesToolbarButtons(parts))
        ShowToolbarButtons();
}

TXdgFoldersScope::TXdgFoldersScope(const QString& root) : TScopedOverride(FoldersRoot(), root) {}

}  // namespace platform
