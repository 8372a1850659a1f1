/*
 * Tests the keyboard program's desktop ties. ToggleToolbarButton, PrepareUninstall and
 * RegisterInstallPath change registry values and switch the caption and tag of the action passed
 * in. OpenHomePage hands a file to the shell, and StartJamkeyDesktopTies sets both actions up at
 * start. The fixture points the XDG folders at a temporary root and records message boxes and
 * shell calls. The last test checks files the build puts in the program folder.
 */
#include "keyboard/DesktopTies.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QUrl>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "keyboard/Fkeybord.h"
#include "platform/Modal.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/SafeFile.h"
#include "platform/Shell.h"
#include "support/TempFolder.h"
#include "support/TestFolder.h"

namespace zelpa {
namespace {

// Registry values are checked under these two keys: the toolbar button's values, and the recorded
// program path under the value "path".
const QString kToolbarKey = QStringLiteral(
    "\\Software\\Microsoft\\Internet Explorer\\Extensions\\"
    "{5b7e2a10-93c4-4d1e-a6f2-0c8d417e9b35}\\");
const QString kPathKey = QStringLiteral("\\Software\\nubaro\\jamkey\\");
const char* const kToolbarValues[] = {"Default Visible", "ButtonText", "CLSID", "Icon",
                                      "HotIcon",         "Exec"};

const QString kAddCaption = QStringLiteral("IEへの登録(&R)");
const QString kRemoveCaption = QStringLiteral("IEのツールバーから削除(&R)");
const QString kUninstallCaption = QStringLiteral("ｱﾝｲﾝｽﾄｰﾙの準備(&U)");

// The messages of the desktop ties, as "caption|text|buttons" (all carry the information icon).
const std::string kAdded = "IEに登録|Internet Explorerのツールバーに登録しました。|OK";
const std::string kRemoved = "IEから削除|Internet Explorerのツールバーから削除しました。|OK";
const std::string kQuestion = "ツールバー登録|IEのツールバーに登録しますか？|Yes/No";
const std::string kUninstallReady =
    "ｱﾝｲﾝｽﾄｰﾙの準備|ｱﾝｲﾝｽﾄｰﾙの準備が出来ました。\nこのプログラムを終了してフォルダごと削除して"
    "ください。|OK";
const std::string kRegisteredAgain = "ﾚｼﾞｽﾄﾘ登録|ﾚｼﾞｽﾄﾘに登録しなおしました。|OK";

using Registry = std::map<std::string, std::string>;

// The menu entries of a keyboard window as its form makes them, a temporary program folder and
// registry, and message boxes and the shell recorded.
class DesktopTies : public testing::Test {
  protected:
    // The path the ties are expected to record for the program: the temporary program folder
    // followed by the name of this test program.
    QString Program() const { return folder.File(QStringLiteral("test_desktop_ties")); }

    // The messages shown since the last call.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        // Every message must carry the information icon. Clearing the list afterwards makes each
        // call return only newer messages.
        for (const platform::TRecordedMessage& m : messages.messages) {
            EXPECT_EQ(m.icon, platform::TMsgIcon::Information) << m.text.toStdString();
            shown.push_back((m.caption + QLatin1Char('|') + m.text).toStdString() +
                            (m.buttons == platform::TMsgButtons::Ok ? "|OK" : "|Yes/No"));
        }
        messages.messages.clear();
        return shown;
    }

    // The toolbar key's values, those that are set.
    static Registry ToolbarValues() {
        Registry values;
        for (const char* name : kToolbarValues) {
            const QString value = platform::ReadRegString(kToolbarKey, QString::fromUtf8(name));
            // An empty read counts as unset, so a value stored as an empty string is not listed
            // either.
            if (!value.isEmpty())
                values[name] = value.toStdString();
        }
        return values;
    }

    static std::string RecordedPath() {
        return platform::ReadRegString(kPathKey, QStringLiteral("path")).toStdString();
    }

    static QStringList DesktopEntries() {
        return QDir(platform::DesktopEntriesFolder())
            .entryList({QStringLiteral("*.desktop")}, QDir::Files);
    }

    TTestProgramFolder folder{false};
    TTempFolder xdgRoot;
    // Members are built in order, so the program folder and XDG root exist before the scope
    // redirects into them. The scope also ends before the root is deleted.
    platform::TXdgFoldersScope xdg{QString::fromStdString(xdgRoot.Path().string())};
    platform::TMessageBoxRecorder messages;
    platform::TShellRecorder shell;
    // These actions are made with the captions the form gives its two menu entries; the ties read
    // and change their text and data.
    QAction IER1{kAddCaption};
    QAction U1{kUninstallCaption};
};

TEST_F(DesktopTies, ToolbarButtonAlternatesBetweenAddedAndRemoved) {
    const Registry added = {
        {"Default Visible", "Yes"},
        {"ButtonText", "Zelpaキーボード"},
        {"CLSID", "{1FBA04EE-3024-11d2-8F1F-0000F87ABD16}"},
        {"Icon", folder.Path() + "ripso.ico"},
        {"HotIcon", folder.Path() + "ripso2.ico"},
        {"Exec", Program().toStdString()},
    };
    // The first toggle writes all six values, with both icons taken from the program folder. It
    // also shows kAdded, switches the caption to removal and adds one desktop entry. The second
    // toggle undoes every part of it.
    ToggleToolbarButton(IER1);
    EXPECT_EQ(ToolbarValues(), added);
    EXPECT_EQ(Shown(), std::vector{kAdded});
    EXPECT_EQ(IER1.text(), kRemoveCaption);
    EXPECT_EQ(DesktopEntries().size(), 1) << "the program is in the desktop's menu";

    ToggleToolbarButton(IER1);
    EXPECT_EQ(ToolbarValues(), Registry{});
    EXPECT_EQ(Shown(), std::vector{kRemoved});
    EXPECT_EQ(IER1.text(), kAddCaption);
    EXPECT_EQ(DesktopEntries(), QStringList{});
}

TEST_F(DesktopTies, APathThatIsNotUtf8IsRecordedWhole) {
    // The folder name's bytes are not UTF-8. PathBytes turns each stored string back into bytes,
    // so the comparisons show that the values keep the path byte for byte.
    const std::string notUtf8 = xdgRoot.Path().string() + "/\xB6\xB3\xBA\xE0/";
    const platform::TProgramFolderScope programFolder(notUtf8);
    ToggleToolbarButton(IER1);
    RegisterInstallPath(U1, true);
    const auto recorded = [](const QString& key, const char* name) {
        return platform::PathBytes(platform::ReadRegString(key, QString::fromUtf8(name)));
    };
    EXPECT_EQ(recorded(kToolbarKey, "Exec"), notUtf8 + "test_desktop_ties");
    EXPECT_EQ(recorded(kToolbarKey, "Icon"), notUtf8 + "ripso.ico");
    EXPECT_EQ(recorded(kPathKey, "path"), notUtf8 + "test_desktop_ties");
}

TEST_F(DesktopTies, ToolbarButtonCountsAsRegisteredOnlyByAnExactYes) {
    // Only the exact value Yes counts as registered. Lower-case yes leaves the button
    // unregistered, so the toggle adds it and overwrites the stale ButtonText and Exec.
    platform::WriteRegString(kToolbarKey, QStringLiteral("Default Visible"), QStringLiteral("yes"));
    platform::WriteRegString(kToolbarKey, QStringLiteral("ButtonText"), QStringLiteral("old"));
    platform::WriteRegString(kToolbarKey, QStringLiteral("Exec"),
                             QStringLiteral("/elsewhere/jamkey"));
    EXPECT_FALSE(ToolbarButtonRegistered());

    ToggleToolbarButton(IER1);
    EXPECT_EQ(Shown(), std::vector{kAdded});
    EXPECT_EQ(ToolbarValues().at("Default Visible"), "Yes");
    EXPECT_EQ(ToolbarValues().at("ButtonText"), "Zelpaキーボード");
    EXPECT_EQ(ToolbarValues().at("Exec"), Program().toStdString());
    EXPECT_TRUE(ToolbarButtonRegistered());
}

TEST_F(DesktopTies, UninstallPreparationSwitchesBetweenItsTwoModes) {
    const std::string elsewhere = "/elsewhere/jamkey";
    const struct {
        const char* what;
        std::string pathBefore;
        int tagBefore;
        std::string pathAfter;
        QString caption;
        int tag;
        std::string message;
    } cases[] = {
        {"nothing recorded: nothing changes", "", 0, "", kUninstallCaption, 0, kUninstallReady},
        {"a recorded path goes, whatever place it names", elsewhere, 0, "",
         QStringLiteral("ﾚｼﾞｽﾄﾘ登録(&U)"), 1, kUninstallReady},
        {"registering again records the running program", "", 1, Program().toStdString(),
         QStringLiteral("ｱﾝｲﾝｽﾄｰﾙ準備(&U)"), 0, kRegisteredAgain},
        {"registering again keeps a path recorded meanwhile", elsewhere, 1, elsewhere,
         QStringLiteral("ﾚｼﾞｽﾄﾘ登録(&U)"), 1, kRegisteredAgain},
    };
    // U1's tag selects the mode. Tag 0 deletes the whole path key and switches to re-registering
    // with tag 1, but only when a path was there. Tag 1 records the running program only when no
    // path is recorded, then returns to tag 0; if a path was recorded meanwhile, it is kept and
    // the action stays at tag 1.
    for (const auto& c : cases) {
        platform::DeleteRegKey(kPathKey);
        if (!c.pathBefore.empty()) {
            platform::WriteRegString(kPathKey, QStringLiteral("path"),
                                     QString::fromStdString(c.pathBefore));
            // A value under a sub-key shows whether deleting the path key removes its sub-keys
            // too.
            platform::WriteRegString(kPathKey + QStringLiteral("sub\\"), QStringLiteral("x"),
                                     QStringLiteral("1"));
        }
        platform::WriteRegString(kToolbarKey, QStringLiteral("Default Visible"),
                                 QStringLiteral("Yes"));
        U1.setText(c.tagBefore == 1 ? QStringLiteral("ﾚｼﾞｽﾄﾘ登録(&U)") : kUninstallCaption);
        U1.setData(c.tagBefore);

        PrepareUninstall(U1);
        EXPECT_EQ(RecordedPath(), c.pathAfter) << c.what;
        EXPECT_EQ(U1.text(), c.caption) << c.what;
        EXPECT_EQ(Tag(U1), c.tag) << c.what;
        EXPECT_EQ(Shown(), std::vector{c.message}) << c.what;
        EXPECT_TRUE(ToolbarButtonRegistered()) << c.what << ": the toolbar key is not touched";
        if (c.pathAfter.empty()) {
            EXPECT_EQ(
                platform::ReadRegString(kPathKey + QStringLiteral("sub\\"), QStringLiteral("x")),
                QString())
                << c.what << ": the whole key goes";
        }
    }
}

TEST_F(DesktopTies, AnUnwritableRegistryChangesNoMessageAndNoCaption) {
    // A plain file at config/zelpa inside the XDG root keeps the registry from being written.
    // Messages and IER1's caption change as they do on success, but nothing is stored, so each
    // click adds and prepares again and U1 keeps tag 0.
    QDir().mkpath(QString::fromStdString(xdgRoot.Path().string()) + QStringLiteral("/config"));
    platform::WriteFileWhole(xdgRoot / "config/zelpa", "");

    // Nothing is ever registered, so every click adds and prepares again.
    for (int click = 0; click < 2; ++click) {
        ToggleToolbarButton(IER1);
        PrepareUninstall(U1);
        EXPECT_EQ(Shown(), (std::vector{kAdded, kUninstallReady}));
        EXPECT_EQ(IER1.text(), kRemoveCaption);
        EXPECT_EQ(Tag(U1), 0);
    }
    // RegisterInstallPath records nothing here, yet U1 still takes the caption it gets after
    // recording.
    RegisterInstallPath(U1, true);
    EXPECT_EQ(RecordedPath(), "");
    EXPECT_EQ(U1.text(), QStringLiteral("ｱﾝｲﾝｽﾄｰﾙ準備(&U)"));
}

TEST_F(DesktopTies, HomePageIsTheFileBesideTheProgram) {
    // The page is opened as a file URL for info.html in the program folder. The temporary folder
    // holds no such file, and still no message is shown.
    OpenHomePage();
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(QUrl(shell.opened[0]).toLocalFile(), folder.File(QStringLiteral("info.html")));
    EXPECT_EQ(Shown(), std::vector<std::string>{}) << "a missing home page is not reported";
}

TEST_F(DesktopTies, JamkeyStartUpRecordsThePathAndOffersTheButtonOnTheFirstRunOnly) {
    const std::string elsewhere = "/elsewhere/jamkey";
    const struct {
        const char* what;
        bool settingsFileFound;
        bool registered;
        std::string pathBefore;
        std::deque<int> answers;
        std::vector<std::string> shown;
        QString caption;
        bool registeredAfter;
        std::string pathAfter;
    } cases[] = {
        {"first run, answered Yes",
         false,
         false,
         "",
         {platform::mrYes},
         {kQuestion, kAdded},
         kRemoveCaption,
         true,
         Program().toStdString()},
        {"first run, answered No",
         false,
         false,
         "",
         {platform::mrNo},
         {kQuestion},
         kAddCaption,
         false,
         Program().toStdString()},
        {"a later run", true, false, "", {}, {}, kAddCaption, false, Program().toStdString()},
        {"first run with the button registered",
         false,
         true,
         "",
         {},
         {},
         kRemoveCaption,
         true,
         Program().toStdString()},
        {"a later run with the button registered",
         true,
         true,
         elsewhere,
         {},
         {},
         kRemoveCaption,
         true,
         elsewhere},
    };
    // The program path is recorded only when none is already recorded. The question is asked only
    // on a first run (no settings file) while the button is unregistered, and Yes adds the button.
    // IER1's caption then matches the registration. U1 takes "ｱﾝｲﾝｽﾄｰﾙ準備(&U)" only when the path
    // was recorded just now, and its tag stays 0.
    for (const auto& c : cases) {
        platform::DeleteRegKey(kPathKey);
        platform::DeleteRegKey(kToolbarKey);
        if (c.registered)
            platform::WriteRegString(kToolbarKey, QStringLiteral("Default Visible"),
                                     QStringLiteral("Yes"));
        if (!c.pathBefore.empty())
            platform::WriteRegString(kPathKey, QStringLiteral("path"),
                                     QString::fromStdString(c.pathBefore));
        messages.answers = c.answers;
        // The caption is set in every case, whatever it read before.
        IER1.setText(QStringLiteral("?"));
        U1.setText(kUninstallCaption);

        StartJamkeyDesktopTies(IER1, U1, c.settingsFileFound);
        EXPECT_EQ(Shown(), c.shown) << c.what;
        EXPECT_EQ(IER1.text(), c.caption) << c.what;
        EXPECT_EQ(ToolbarButtonRegistered(), c.registeredAfter) << c.what;
        EXPECT_EQ(RecordedPath(), c.pathAfter) << c.what;
        EXPECT_EQ(U1.text(),
                  c.pathBefore.empty() ? QStringLiteral("ｱﾝｲﾝｽﾄｰﾙ準備(&U)") : kUninstallCaption)
            << c.what;
        EXPECT_EQ(Tag(U1), 0) << c.what;
    }
}

TEST(JamkeyStartUp, AsksOnlyUntilTheSettingsFileExists) {
    TTestProgramFolder folder;
    const TTempFolder xdgRoot;
    const platform::TXdgFoldersScope xdg(QString::fromStdString(xdgRoot.Path().string()));
    platform::TMessageBoxRecorder messages;
    // The first window finds no jamkey.dat in the temporary program folder, so it asks. Destroying
    // it at the end of the pass writes the file, so the second start asks nothing. The answer No
    // leaves the button unregistered.
    for (const bool asked : {true, false}) {
        messages.messages.clear();
        messages.answers = {platform::mrNo};
        // A start of jamkey: its window loads the settings, closing it writes them.
        TfrmKeyboard window("jamkey.dat");
        StartJamkeyDesktopTies(*window.IER1, *window.U1, window.SettingsFileFound);
        EXPECT_EQ(messages.messages.size(), asked ? 1u : 0u);
        EXPECT_EQ(window.IER1->text(), QStringLiteral("IEへの登録(&R)"));
    }
}

// The files that the toolbar values and the home page name, in the built program folder.
TEST(ProgramFolderFiles, IconsHoldEverySizeAndTheHotOneIsBrighter) {
    // Computes the mean lightness weighted by alpha over all pixels. A fully transparent pixel
    // adds 0, so only visible pixels can make the hot icon count as brighter.
    const auto brightness = [](const QImage& image) {
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                sum += pixel.lightnessF() * pixel.alphaF();
            }
        return sum / (image.width() * image.height());
    };
    // Collects every image in the icon file, keyed by width. Each image must be square, and a
    // later image of a width already seen replaces the earlier one.
    const auto images = [](const char* name) {
        QImageReader reader(QStringLiteral(ZELPA_BIN_DIR "/") + QString::fromUtf8(name), "ico");
        std::map<int, QImage> bySize;
        for (int i = 0; i < reader.imageCount(); ++i) {
            reader.jumpToImage(i);
            const QImage image = reader.read();
            EXPECT_EQ(image.width(), image.height()) << name;
            bySize[image.width()] = image;
        }
        return bySize;
    };
    const std::map<int, QImage> normal = images("ripso.ico");
    const std::map<int, QImage> hot = images("ripso2.ico");
    // Both icons need 16, 32 and 48 pixel images, and the hot one must be brighter at each size.
    for (const int size : {16, 32, 48}) {
        ASSERT_TRUE(normal.contains(size) && hot.contains(size)) << size << " px";
        EXPECT_GT(brightness(hot.at(size)), brightness(normal.at(size))) << size << " px";
    }
    // The picture must be square and at least 48 pixels wide, and the home page file must exist.
    const QImage png(QStringLiteral(ZELPA_BIN_DIR "/ripso.png"));
    EXPECT_GE(png.width(), 48);
    EXPECT_EQ(png.width(), png.height());
    EXPECT_TRUE(QFile::exists(QStringLiteral(ZELPA_BIN_DIR "/info.html")));
}

}  // namespace
}  // namespace zelpa
