// The help window: the help file read as bytes, shown at the topic asked for.
#include "platform/Help.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTextBrowser>
#include <filesystem>
#include <string>

#include "platform/Modal.h"
#include "platform/SafeFile.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

// Returns the first visible top-level text browser, or null when none is shown.
QTextBrowser* ShownHelpWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* browser = qobject_cast<QTextBrowser*>(window); browser && browser->isVisible())
            return browser;
    return nullptr;
}

// Reads the help file from the source tree. Each topic number shown must appear as an anchor named
// "topicN".
TEST(Help, EveryTopicTheProgramsOpenHasItsSection) {
    const std::string html = ReadFileWhole(ZELPA_SOURCE_DIR "/data/sorvel.hlp");
    for (const int topic : {3, 5, 9, 13, 18, 21})
        EXPECT_NE(html.find("name=\"topic" + std::to_string(topic) + "\""), std::string::npos)
            << topic;
}

// The folder name is bytes that are not valid UTF-8. Opening must work from the byte path with no
// message box, and a later topic must reuse the same window.
TEST(Help, OpensAtTheTopicInAFolderWhoseNameIsNotUtf8) {
    const TTempFolder root;
    const std::filesystem::path folder = root / "\xB6\xB3\xBA\xE0";  // not UTF-8
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(ZELPA_SOURCE_DIR "/data/sorvel.hlp", folder / "sorvel.hlp");
    SetHelpFile((folder / "sorvel.hlp").string());
    const TMessageBoxRecorder messages;
    ShowHelpTopic(3);
    QTextBrowser* help = ShownHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_THAT(messages.messages, ::testing::IsEmpty());
    // The scroll position at topic 3 is the baseline. Topic 21 must scroll further down in the
    // same browser.
    const int atMenu = help->verticalScrollBar()->value();
    ShowHelpTopic(21);
    EXPECT_EQ(ShownHelpWindow(), help) << "one help window serves every topic";
    EXPECT_GT(help->verticalScrollBar()->value(), atMenu);
    // Closes the window so later tests find no visible help window.
    help->close();
}

// Covers a help file that does not exist and a folder standing where the file should be. Each must
// give exactly one Stop message and open no window.
TEST(Help, AMissingOrUnreadableHelpFileIsSaid) {
    const TTempFolder root;
    std::filesystem::create_directory(root / "folder.hlp");
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"sorvel.hlp", "ヘルプファイルが見つかりません"},
        {"folder.hlp", "を開けません。\nファイルではなくフォルダです。"},
    };
    for (const auto& c : cases) {
        SetHelpFile((root / c.name).string());
        // A fresh recorder per case, so the count of one covers only that case.
        const TMessageBoxRecorder messages;
        ShowHelpTopic(3);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_TRUE(messages.messages[0].text.contains(QString::fromUtf8(c.text)))
            << messages.messages[0].text.toStdString();
        EXPECT_EQ(messages.messages[0].icon, TMsgIcon::Stop);
        EXPECT_EQ(ShownHelpWindow(), nullptr);
    }
}

}  // namespace
}  // namespace platform
