/*
 * Tests a registry that is kept in an ini file under a temporary folder, and the desktop entry
 * that registering a toolbar button under one fixed key is expected to create or remove. The
 * Registry fixture points the XDG folders at a fresh temporary folder for each test. It also
 * offers helpers to list and read desktop entries and to write the button's values as the keyboard
 * program does. ToolbarButtonEntry adds a runnable stub program in a folder full of shell-special
 * characters, and checks the entry with desktop-file-validate and by launching it with gio.
 * PathText and PathBytes turn path bytes into text and back, which the non-UTF-8 cases rely on.
 */
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/ProgramFolder.h"
#include "platform/SafeFile.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

// The expected entry name repeats the GUID of this key, so the two must change together.
const QString kButtonKey = QStringLiteral(
    "\\Software\\Microsoft\\Internet Explorer\\Extensions\\"
    "{5b7e2a10-93c4-4d1e-a6f2-0c8d417e9b35}\\");
const QString kPathKey = QStringLiteral("\\Software\\nubaro\\jamkey\\");
const QString kButtonEntry =
    QStringLiteral("zelpa-ie-5b7e2a10-93c4-4d1e-a6f2-0c8d417e9b35.desktop");

// The registry and the desktop entries in a temporary folder.
class Registry : public testing::Test {
  protected:
    // The xdg member below is initialised from this, which only works because folder is declared
    // before it.
    QString Root() const { return QString::fromStdString(folder.Path().string()); }

    // encodeName gives the file name in the local file-name encoding, so the std::filesystem path
    // names the same file as the QString.
    static std::filesystem::path FilePath(const QString& path) {
        return QFile::encodeName(path).toStdString();
    }

    // The desktop entries there are.
    static QStringList Entries() {
        // Only files ending in .desktop are listed, so other files in the folder are not counted.
        return QDir(DesktopEntriesFolder()).entryList({QStringLiteral("*.desktop")}, QDir::Files);
    }

    static QString EntryText() {
        return QString::fromStdString(
            ReadFileWhole(FilePath(DesktopEntriesFolder() + kButtonEntry)));
    }

    // Registers the toolbar button as the keyboard does, for a program in `programFolder`.
    static void RegisterButton(const QString& programFolder) {
        // These are the values the entry depends on; the last test shows that a Default Visible
        // other than exactly "Yes", another CLSID or an empty Exec leaves no entry.
        WriteRegString(kButtonKey, QStringLiteral("Default Visible"), QStringLiteral("Yes"));
        WriteRegString(kButtonKey, QStringLiteral("ButtonText"), QStringLiteral("Zelpaキーボード"));
        WriteRegString(kButtonKey, QStringLiteral("CLSID"),
                       QStringLiteral("{1FBA04EE-3024-11d2-8F1F-0000F87ABD16}"));
        // programFolder must end with a slash, since file names are appended to it directly.
        WriteRegString(kButtonKey, QStringLiteral("Icon"),
                       programFolder + QStringLiteral("ripso.ico"));
        WriteRegString(kButtonKey, QStringLiteral("HotIcon"),
                       programFolder + QStringLiteral("ripso2.ico"));
        WriteRegString(kButtonKey, QStringLiteral("Exec"),
                       programFolder + QStringLiteral("jamkey"));
    }

    TTempFolder folder;
    // Built after folder and destroyed before it, so the XDG folders are restored before the
    // temporary folder goes.
    TXdgFoldersScope xdg{Root()};
};

// The expected texts map valid UTF-8 to its characters, and each byte outside a valid sequence to
// the code unit 0xDC00 plus that byte. For example, "a\xE3\x81" keeps 'a' and gives two such units
// for the cut-short sequence, and the second check shows PathBytes restores every byte.
TEST(PathText, KeepsEveryByteOfAPathThatIsNotUtf8) {
    const struct {
        std::string bytes;
        QString text;
    } cases[] = {
        {"/opt/zelpa/", QStringLiteral("/opt/zelpa/")},
        {"/\xE6\x95\x99\xE6\x9D\x90/", QStringLiteral("/教材/")},
        {"/\xB6\xB3/", QStringLiteral("/\xDCB6\xDCB3/")},
        {"\xF0\x9F\x98\x80", QStringLiteral("\U0001F600")},
        // No characters: an overlong '/', a surrogate, a character cut short.
        {"\xC0\xAF", QStringLiteral("\xDCC0\xDCAF")},
        {"\xED\xA0\x80", QStringLiteral("\xDCED\xDCA0\xDC80")},
        {"a\xE3\x81", QStringLiteral("a\xDCE3\xDC81")},
    };
    for (const auto& c : cases) {
        // c.bytes is streamed as a std::string, so a failure prints the raw bytes.
        EXPECT_EQ(PathText(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(PathBytes(PathText(c.bytes)), c.bytes);
    }
}

// A key path, a value name and the value expected back, with what as the failure message; an empty
// value stands for nothing found.
struct TValueCase {
    const char* what;
    QString key;
    QString name;
    QString value;
};

// Each case holds text or a name that an ini file could change on the way: list commas, blanks at
// both ends, an @Variant marker, backslashes and quotes, slashes, a percent escape or a line feed.
// The null name, which is the key's default value, and the name "@" must also stay distinct. All
// of them must read back unchanged.
TEST_F(Registry, ValuesReadBackExactlyAsWritten) {
    const QString nubaro = QStringLiteral("\\Software\\nubaro\\");
    const TValueCase cases[] = {
        {"a name with a blank under a key with blanks and braces", kButtonKey,
         QStringLiteral("Default Visible"), QStringLiteral("Yes")},
        {"Japanese text", kButtonKey, QStringLiteral("ButtonText"),
         QStringLiteral("Zelpaキーボード")},
        {"a path", kPathKey, QStringLiteral("path"), QStringLiteral("/home/学習者/zelpa/jamkey")},
        {"text QSettings would read as a list", kPathKey, QStringLiteral("list"),
         QStringLiteral("a, b")},
        {"blanks at both ends", kPathKey, QStringLiteral("blanks"), QStringLiteral("  a  ")},
        {"text QSettings would read as a typed value", kPathKey, QStringLiteral("marker"),
         QStringLiteral("@Variant(x)")},
        {"backslashes and quotes", kPathKey, QStringLiteral("windows"),
         QStringLiteral("\"C:\\Program Files\\jamkey.exe\"")},
        {"a line feed", kPathKey, QStringLiteral("lines"), QStringLiteral("one\ntwo")},
        {"the key's default value", kPathKey, QString(), QStringLiteral("default")},
        {"a value of the parent named like the key", nubaro, QStringLiteral("jamkey"),
         QStringLiteral("parent's")},
        {"a value named as .reg files write the default value", kPathKey, QStringLiteral("@"),
         QStringLiteral("at")},
        {"a name with QSettings' separators", nubaro, QStringLiteral("a/b\\c"),
         QStringLiteral("separators")},
        {"a name spelling the first one's escape", nubaro, QStringLiteral("a%2Fb\\c"),
         QStringLiteral("escape")},
        {"a value of the root", QStringLiteral("\\"), QStringLiteral("top"),
         QStringLiteral("root")},
    };
    // Every value is written before any is read, so no two of them may share a place.
    for (const TValueCase& c : cases)
        WriteRegString(c.key, c.name, c.value);
    // Reading only after all the writes also proves no later write disturbed an earlier one.
    for (const TValueCase& c : cases)
        EXPECT_EQ(ReadRegString(c.key, c.name), c.value) << c.what;

    // The values are stored in config/zelpa/hklm.ini under the temporary root, the same file the
    // blocking test below puts something in the way of.
    EXPECT_TRUE(QFileInfo(Root() + QStringLiteral("/config/zelpa/hklm.ini")).isFile());
    // The backslashes around a key path are optional.
    EXPECT_EQ(ReadRegString(QStringLiteral("Software\\nubaro\\jamkey"), QStringLiteral("path")),
              QStringLiteral("/home/学習者/zelpa/jamkey"));
}

// A missing file, key or name, a key asked for as a value, and ini entries holding a list or bytes
// all give a null QString.
TEST_F(Registry, ReadsThatFindNoStringGiveEmptyText) {
    EXPECT_EQ(ReadRegString(kPathKey, QStringLiteral("path")), QString()) << "no registry file";

    // A registry file as a hand could have written it.
    QDir().mkpath(Root() + QStringLiteral("/config/zelpa"));
    // Written in QSettings' ini syntax, with Software as the group and the rest of the key path
    // inside each entry's name; @ByteArray(...) marks bytes, not a string.
    WriteFileWhole(FilePath(RegistryFilePath()),
                   "[Software]\n"
                   "nubaro\\jamkey\\path=/opt/zelpa/jamkey\n"
                   "nubaro\\jamkey\\list=a, b\n"
                   "nubaro\\jamkey\\bytes=@ByteArray(Yes)\n");
    // The {} values are null QStrings, the same as the QString() a failed read gives.
    const TValueCase cases[] = {
        {"a plain string reads", kPathKey, QStringLiteral("path"),
         QStringLiteral("/opt/zelpa/jamkey")},
        {"no such key", QStringLiteral("\\Software\\nubaro\\sorvel\\"), QStringLiteral("path"), {}},
        {"names are case-sensitive", kPathKey, QStringLiteral("Path"), {}},
        {"a key is no value", QStringLiteral("\\Software\\nubaro\\"), QStringLiteral("jamkey"), {}},
        {"a list", kPathKey, QStringLiteral("list"), {}},
        {"bytes", kPathKey, QStringLiteral("bytes"), {}},
    };
    for (const TValueCase& c : cases)
        EXPECT_EQ(ReadRegString(c.key, c.name), c.value) << c.what;
}

// Deleting a key must take its values, its default value and its sub-keys' values. It must leave
// keys whose names only share a prefix with it or are shorter, its parent's value of the same
// name, and other keys.
TEST_F(Registry, DeletingAKeyTakesItsValuesAndSubKeysAndNothingElse) {
    const struct {
        TValueCase value;
        bool stays;
    } cases[] = {
        {{"a value", kPathKey, QStringLiteral("path"), QStringLiteral("/a")}, false},
        {{"the default value", kPathKey, QString(), QStringLiteral("default")}, false},
        {{"a value of a sub-key", kPathKey + QStringLiteral("sub\\"), QStringLiteral("x"),
          QStringLiteral("1")},
         false},
        {{"a key whose name starts the same", QStringLiteral("\\Software\\nubaro\\jamkey2\\"),
          QStringLiteral("path"), QStringLiteral("/b")},
         true},
        {{"a shorter sibling", QStringLiteral("\\Software\\nubaro\\jam\\"), QStringLiteral("path"),
          QStringLiteral("/c")},
         true},
        {{"a value of the parent", QStringLiteral("\\Software\\nubaro\\"), QStringLiteral("jamkey"),
          QStringLiteral("d")},
         true},
        {{"another key", kButtonKey, QStringLiteral("Default Visible"), QStringLiteral("Yes")},
         true},
    };
    for (const auto& c : cases)
        WriteRegString(c.value.key, c.value.name, c.value.value);

    // Only kPathKey is deleted here; the two calls below must have no effect.
    DeleteRegKey(kPathKey);
    // Neither a missing key nor the root can be deleted.
    DeleteRegKey(QStringLiteral("\\Software\\nobody\\"));
    DeleteRegKey(QStringLiteral("\\"));

    // stays picks either the written value or null text as the expectation.
    for (const auto& c : cases)
        EXPECT_EQ(ReadRegString(c.value.key, c.value.name), c.stays ? c.value.value : QString())
            << c.value.what;
}

// Each case puts something where the registry needs room: a plain file where its folder goes, or a
// folder where its file goes. Writes and deletions must then return without an exception, reads
// must find nothing, and no desktop entry may appear.
TEST_F(Registry, WritesAndDeletionsThatCannotBeDoneAreSilent) {
    const struct {
        const char* what;
        QString blocker;
        bool folder;
    } cases[] = {
        {"the registry's folder is a file", QStringLiteral("/config/zelpa"), false},
        {"the registry file is a folder", QStringLiteral("/config/zelpa/hklm.ini"), true},
    };
    for (const auto& c : cases) {
        // A root and XDG scope of their own per case, overriding the fixture's for this pass, so
        // that one case's blocker cannot affect the other.
        const TTempFolder root;
        const TXdgFoldersScope scope(QString::fromStdString(root.Path().string()));
        const QString blocker = QString::fromStdString(root.Path().string()) + c.blocker;
        // For a file blocker only its parent folder is made; the empty file is written next.
        QDir().mkpath(c.folder ? blocker : QFileInfo(blocker).absolutePath());
        if (!c.folder)
            WriteFileWhole(FilePath(blocker), "");

        RegisterButton(QStringLiteral("/opt/zelpa/"));
        WriteRegString(kPathKey, QStringLiteral("path"), QStringLiteral("/opt/zelpa/jamkey"));
        // The write could not be stored, so the read finds nothing.
        EXPECT_EQ(ReadRegString(kPathKey, QStringLiteral("path")), QString()) << c.what;
        DeleteRegKey(kPathKey);
        // RegisterButton wrote every value the entry needs, but none was kept, so no entry may be
        // made.
        EXPECT_TRUE(Entries().isEmpty()) << c.what;
    }
}

// The desktop entry of the toolbar button, in a folder whose name the Exec line must quote.
class ToolbarButtonEntry : public Registry {
  protected:
    // Every test here starts with the stub program in programFolder.
    void SetUp() override { MakeProgram(PathBytes(programFolder)); }

    // A program in the folder `bytes` that only leaves a mark that it was started.
    static void MakeProgram(const std::string& bytes) {
        // bytes goes to std::filesystem as it is, so a folder name that is not UTF-8 is created
        // byte for byte; it ends with a slash, so the names appended below fall inside it.
        std::filesystem::create_directories(bytes);
        // The script finds its own folder from $0, so the mark lands beside it whatever the folder
        // is called.
        WriteFileWhole(bytes + "jamkey", "#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
        // owner_all makes the script executable, and only for its owner.
        std::filesystem::permissions(bytes + "jamkey", std::filesystem::perms::owner_all);
    }

    // desktop-file-validate's complaints about the entry: none when it is valid.
    static std::string Complaints() {
        QProcess validator;
        // Output and errors come back together, so any message at all counts as a complaint.
        validator.setProcessChannelMode(QProcess::MergedChannels);
        validator.start(QStringLiteral("desktop-file-validate"),
                        {DesktopEntriesFolder() + kButtonEntry});
        // waitForFinished is also false when the program cannot start, so a missing validator
        // gives a complaint, not a pass.
        if (!validator.waitForFinished())
            return "desktop-file-validate (desktop-file-utils) does not run";
        // "failed" is appended on a non-zero exit, so a failure with no output still differs from
        // "".
        return validator.readAll().toStdString() + (validator.exitCode() == 0 ? "" : "failed");
    }

    // Starts the entry as the desktop does and waits for the mark of the program in the folder
    // `bytes`; true when it came. Without gio the test is skipped.
    static bool StartedFromTheDesktop(const std::string& bytes) {
        QProcess launcher;
        launcher.setProcessChannelMode(QProcess::MergedChannels);
        // findExecutable gives empty text when gio is missing; both callers check HaveGio before
        // calling this.
        launcher.start(QStandardPaths::findExecutable(QStringLiteral("gio")),
                       {QStringLiteral("launch"), DesktopEntriesFolder() + kButtonEntry});
        EXPECT_TRUE(launcher.waitForFinished());
        EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAll().toStdString();
        // The launched program runs on its own: wait for its mark.
        for (int i = 0; i < 200 && !std::filesystem::exists(bytes + "started"); ++i)
            QThread::msleep(50);
        // The loop above polls up to 200 times at 50 ms, about ten seconds, and this final check
        // decides, so a mark that arrives during the last wait still counts.
        return std::filesystem::exists(bytes + "started");
    }

    static bool HaveGio() {
        return !QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty();
    }

    // The characters after the Japanese word are ones a shell or an unquoted Exec line would treat
    // specially.
    const QString programFolder =
        Root() + QStringLiteral("/プログラム \"Zelpa\" $HOME `id` 'a' b\\c (1) & ~;#/");
};

// Exactly one entry, named after the key's GUID, accepted by desktop-file-validate, with the
// button text as its Name.
TEST_F(ToolbarButtonEntry, IsAValidDesktopEntryNamedAfterTheButton) {
    RegisterButton(programFolder);
    // ASSERT, because the reads that follow need this file.
    ASSERT_EQ(Entries(), QStringList{kButtonEntry});
    EXPECT_EQ(Complaints(), "") << EntryText().toStdString();

    // Split into lines, so whole lines are matched rather than substrings.
    const QStringList lines = EntryText().split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Name=Zelpaキーボード")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Type=Application")));
}

// Icon was registered as ripso.ico, yet the entry is expected to name ripso.png in the same
// folder.
TEST_F(ToolbarButtonEntry, ShowsThePngBesideTheProgram) {
    const QString plainFolder = Root() + QStringLiteral("/zelpa/");
    RegisterButton(plainFolder);
    EXPECT_TRUE(EntryText()
                    .split(QLatin1Char('\n'))
                    .contains(QStringLiteral("Icon=") + plainFolder + QStringLiteral("ripso.png")))
        << EntryText().toStdString();
}

// The button's entry is expected to gain NoDisplay=true once a launcher in the root's
// system/applications folder runs the same program, and the entry file must remain.
TEST_F(ToolbarButtonEntry, StaysOutOfTheMenuWhenAnInstalledLauncherStartsTheProgram) {
    const QString installed = Root() + QStringLiteral("/usr/bin/");
    // installed is plain ASCII, so toStdString gives the same bytes PathBytes would.
    MakeProgram(installed.toStdString());
    const auto hidden = [] {
        return EntryText().split(QLatin1Char('\n')).contains(QStringLiteral("NoDisplay=true"));
    };
    RegisterButton(installed);
    EXPECT_FALSE(hidden()) << "without a launcher of its own the button's entry is the one";

    ASSERT_TRUE(QDir().mkpath(Root() + QStringLiteral("/system/applications")));
    WriteFileWhole(
        FilePath(Root() + QStringLiteral("/system/applications/jamkey.desktop")),
        ("[Desktop Entry]\nType=Application\nName=jamkey\nExec=" + installed + "jamkey\n")
            .toStdString());
    // Registering again, now that the launcher exists, is what the entry is expected to reflect.
    RegisterButton(installed);
    EXPECT_TRUE(hidden()) << EntryText().toStdString();
    EXPECT_EQ(Entries(), QStringList{kButtonEntry}) << "the registration itself is kept";
}

// Skipped without gio; otherwise launching the entry must make the stub leave its mark.
TEST_F(ToolbarButtonEntry, StartsTheProgramFromTheDesktop) {
    if (!HaveGio())
        GTEST_SKIP() << "gio (Debian libglib2.0-bin) launches desktop entries as the desktop does";
    RegisterButton(programFolder);
    EXPECT_TRUE(StartedFromTheDesktop(PathBytes(programFolder))) << EntryText().toStdString();
}

// The folder's bytes go into the registry as text through PathText, and must come back unchanged
// through Exec, the entry and the launch.
TEST_F(ToolbarButtonEntry, HoldsAndStartsAProgramWhoseFolderNameIsNotUtf8) {
    // 教材 in EUC-JP, and a quote: bytes no UTF-8 text gives.
    const std::string bytes = folder.Path().string() + "/\xB6\xB3\xBA\xE0 'x'/";
    MakeProgram(bytes);
    RegisterButton(PathText(bytes));
    // Read back through PathBytes, the stored Exec must equal the original bytes plus the program
    // name.
    EXPECT_EQ(PathBytes(ReadRegString(kButtonKey, QStringLiteral("Exec"))), bytes + "jamkey");
    ASSERT_EQ(Entries(), QStringList{kButtonEntry});
    EXPECT_EQ(Complaints(), "") << EntryText().toStdString();
    if (!HaveGio())
        GTEST_SKIP() << "gio (Debian libglib2.0-bin) launches desktop entries as the desktop does";
    EXPECT_TRUE(StartedFromTheDesktop(bytes)) << EntryText().toStdString();
}

// Each step changes one value or key and then checks whether the entry exists; the steps build on
// each other, so their order matters. "Default Visible" is compared case-sensitively and the CLSID
// is not.
TEST_F(ToolbarButtonEntry, ExistsExactlyWhileTheButtonIsRegistered) {
    const QString folder = DesktopEntriesFolder();
    const QString stranger = folder + QStringLiteral("org.example.editor.desktop");
    const QString oldButton = folder + QStringLiteral("zelpa-ie-gone.desktop");
    // Both pointers are captured by value; they point to string literals, which last for the whole
    // run.
    const auto set = [](const char* name, const char* value) {
        return
            [=] { WriteRegString(kButtonKey, QString::fromUtf8(name), QString::fromUtf8(value)); };
    };
    const struct {
        const char* what;
        std::function<void()> change;
        bool shown;
    } steps[] = {
        {"registered up to its icons, no program yet",
         [] {
             RegisterButton(QStringLiteral("/opt/zelpa/"));
             // An empty Exec means there is no program yet, so no entry is expected.
             WriteRegString(kButtonKey, QStringLiteral("Exec"), QString());
         },
         false},
        {"the program named", set("Exec", "/opt/zelpa/jamkey"), true},
        {"\"yes\" in lower case is not registered", set("Default Visible", "yes"), false},
        {"\"Yes\" again", set("Default Visible", "Yes"), true},
        {"a button of another class", set("CLSID", "{00000000-0000-0000-0000-000000000000}"),
         false},
        {"the class in lower case", set("CLSID", "{1fba04ee-3024-11d2-8f1f-0000f87abd16}"), true},
        {"the button's key deleted", [] { DeleteRegKey(kButtonKey); }, false},
        {"registered again", [] { RegisterButton(QStringLiteral("/opt/zelpa/")); }, true},
        {"a key above it deleted", [] { DeleteRegKey(QStringLiteral("\\Software\\Microsoft\\")); },
         false},
    };
    // Two other .desktop files are placed first: another program's, which must stay, and one with
    // the button prefix that no key registers, which must be gone by the end.
    QDir().mkpath(folder);
    WriteFileWhole(FilePath(stranger), "[Desktop Entry]\n");
    WriteFileWhole(FilePath(oldButton), "[Desktop Entry]\n");
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(QFile::exists(folder + kButtonEntry), step.shown) << step.what;
    }
    EXPECT_TRUE(QFile::exists(stranger)) << "another program's entry is never touched";
    EXPECT_FALSE(QFile::exists(oldButton)) << "an entry of a button no longer registered goes";
}

}  // namespace
}  // namespace platform
