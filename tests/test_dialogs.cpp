// The material choice, explanation and lesson-code dialogs on the offscreen platform.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "keyboard/Fkeybord.h"
#include "platform/Clipboard.h"
#include "platform/Help.h"
#include "platform/Modal.h"
#include "platform/Shell.h"
#include "support/TestFolder.h"
#include "trainer/Fktgstmi.h"
#include "trainer/Frmelcd.h"
#include "trainer/Fskyzi.h"
#include "vocabulary/Tango.h"

namespace zelpa {
namespace {

using ::testing::ElementsAre;

// The material choice and the keyboard that draws the Korean of the word lists it brings in.
struct TMaterialChoice {
    // The keyboard member is declared before select because members are built in declaration
    // order, and select's constructor takes a reference to the keyboard, which must already exist.
    TfrmKeyboard keyboard{"sorvel.dat"};
    TfrmSelectKyozai select{keyboard};
};

// Shows `form` through the modal driver, runs `work` on it and returns the result it closed with.
int RunModal(QDialog& form, const std::function<void()>& work) {
    // While this scope lives, ShowModal hands the shown dialog to the lambda instead of blocking,
    // and the lambda's return value becomes the modal result; here that is whatever result `work`
    // left on the form.
    const platform::TModalDriverScope driver([&](QDialog& shown) {
        work();
        return shown.result();
    });
    // Forms are reused across the cases of a loop, so the result is reset first; without it a form
    // closed with mrOk in one case could report mrOk again in the next.
    form.setResult(platform::mrNone);
    return platform::ShowModal(form);
}

// Each dialog is checked against its caption and client size, then shown and closed as the close
// box would close it, which must turn into mrCancel.
TEST(Dialogs, HaveTheirCaptionsAndSizesAndTheCloseBoxCancels) {
    TMaterialChoice choice;
    TfrmSelectKyozai& select = choice.select;
    TfrmKTGSetsumei setsumei;
    TfrmRMelCode melCode;
    const struct {
        QDialog* form;
        const char* caption;
        QSize size;
    } cases[] = {
        {&select, "教材の選択", {241, 130}},
        {&setsumei, "解説", {402, 214}},
        {&melCode, "メルマガコード入力", {459, 199}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.form->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.form->size(), c.size);
        EXPECT_EQ(RunModal(*c.form,
                           [&] {
                               c.form->show();
                               c.form->close();
                           }),
                  platform::mrCancel)
            << c.caption;
    }
}

// Choose fills the combo box from the paths but selects nothing, and OK is still accepted with
// mrOk, so a caller has to read currentIndex and handle -1.
TEST(MaterialChoice, OkWithoutAChoiceGivesIndexMinusOne) {
    TMaterialChoice choice;
    TfrmSelectKyozai& select = choice.select;
    const platform::TModalDriverScope driver([&](QDialog&) {
        select.btOk->click();
        return select.result();
    });
    // Neither path exists, yet Choose still adds one entry per path, so the combo count matches
    // the number of paths given.
    EXPECT_EQ(select.Choose({"/nowhere/a.ktg", "/nowhere/b.ktg"}), platform::mrOk);
    EXPECT_EQ(select.cbKyozai->count(), 2);
    EXPECT_EQ(select.cbKyozai->currentIndex(), -1);
    EXPECT_EQ(select.cbKyozai->itemText(0), QString());  // a missing file: an empty entry
}

// Return must press whichever button has the focus, not a fixed default: on the same material
// form, a focused Cancel gives mrCancel and a focused OK gives mrOk.
TEST(Dialogs, ReturnPressesTheFocusedButton) {
    TMaterialChoice choice;
    TfrmSelectKyozai& select = choice.select;
    TfrmRMelCode melCode;
    const struct {
        QDialog* form;
        QPushButton* button;
        int result;
    } cases[] = {
        {&select, select.btCancel, platform::mrCancel},
        {&select, select.btOk, platform::mrOk},
        {&melCode, melCode.btCancel, platform::mrCancel},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunModal(*c.form,
                           [&] {
                               c.form->show();
                               c.button->setFocus();
                               // The key goes straight to the focused button, so the result shows
                               // which button the dialog treated as pressed.
                               QTest::keyClick(c.button, Qt::Key_Return);
                           }),
                  c.result)
            << c.button->objectName().toStdString();
    }
}

// Two hundred saved materials, the first with a 600-character title, check that the drop-down
// stays bounded in height and width and scrolls instead of growing.
TEST(MaterialChoice, ManyMaterialsAndLongTitlesStayInASmallScrollingList) {
    const TTestProgramFolder folder(false);
    std::vector<std::string> paths;
    for (int i = 0; i < 200; ++i) {
        TTangoList material;
        material.Title =
            i == 0 ? std::string(600, 'L') : std::string("T").append(std::to_string(i));
        paths.push_back(folder.Path() + "m" + std::to_string(i) + ".ktg");
        material.SaveToFile(paths.back());
    }
    TMaterialChoice choice;
    TfrmSelectKyozai& select = choice.select;
    // The checks run while the form is inside its modal call, because the popup can only be opened
    // and measured then.
    const platform::TModalDriverScope driver([&](QDialog& form) {
        select.cbKyozai->showPopup();
        QWidget* popup = select.cbKyozai->view()->window();
        // The height bound allows 16 text rows plus 40 pixels; with a 15-pixel font that is 16 ×
        // 15 + 40 = 280 pixels.
        EXPECT_LE(popup->height(), 16 * select.cbKyozai->fontMetrics().height() + 40);
        EXPECT_LE(popup->width(), 480);
        EXPECT_TRUE(select.cbKyozai->view()->verticalScrollBar()->isVisible());
        // The popup is closed again before the driver returns, so the form ends its modal call
        // with no popup left open.
        select.cbKyozai->hidePopup();
        return static_cast<int>(form.result());
    });
    select.Choose(paths);
    EXPECT_EQ(select.cbKyozai->count(), 200);
    // The visible entry for the long title is shortened, but the tooltip role keeps all 600
    // characters, so the full title can still be read.
    EXPECT_EQ(select.cbKyozai->itemData(0, Qt::ToolTipRole).toString(), QString(600, 'L'));
    EXPECT_TRUE(select.cbKyozai->itemText(0).endsWith(QChar(0x2026)));
    EXPECT_EQ(select.cbKyozai->itemText(1), QStringLiteral("T1"));
}

// Screen readers get a name for the combo box and the memo, set as accessible names rather than
// read from any label.
TEST(Accessibility, AnswerFieldsAndTheChoiceHaveNames) {
    TMaterialChoice choice;
    TfrmSelectKyozai& select = choice.select;
    TfrmRMelCode melCode;
    EXPECT_EQ(select.cbKyozai->accessibleName(), QStringLiteral("教材"));
    EXPECT_EQ(melCode.mmCode->accessibleName(), QStringLiteral("メルマガコード"));
}

TEST(MaterialChoice, F1OpensTopicFive) {
    // The recorder collects the topic numbers that would be opened, so the test can check them
    // without a help viewer.
    const platform::THelpRecorder help;
    TMaterialChoice choice;
    TfrmSelectKyozai& select = choice.select;
    select.show();
    select.activateWindow();
    // The F1 key press only reaches a window that is active, so the test stops here if the
    // offscreen platform never activates it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&select));
    QTest::keyClick(&select, Qt::Key_F1);
    EXPECT_THAT(help.topics, ElementsAre(5));
}

TEST(Explanation, OpensOnlyWebAndMailLinksAndShowsTextsAsTheyAre) {
    TfrmKTGSetsumei setsumei;
    const struct {
        const char* link;
        const char* opened;  // nullptr: refused with a notice; "": nothing happens
    } cases[] = {
        {"http://example.com/a?b=c", "http://example.com/a?b=c"},
        {"https://example.com", "https://example.com"},
        {"  HTTPS://example.com/x  ", "https://example.com/x"},
        {"mailto:teacher@example.com", "mailto:teacher@example.com"},
        {"www.example.com/kr", "http://www.example.com/kr"},
        {"http://example.com/my page", "http://example.com/my%20page"},
        {"", ""},
        {"file:///etc/passwd", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"C:\\Windows\\system32\\calc.exe", nullptr},
        {"javascript:alert(1)", nullptr},
        {"http:", nullptr},
        {"mailto:", nullptr},
        {"ftp://example.com", nullptr},
        {"example.com", nullptr},
    };
    for (const auto& c : cases) {
        // Both recorders are created inside the loop, so each case starts with no opened links and
        // no messages.
        const platform::TShellRecorder shell;
        const platform::TMessageBoxRecorder messages;
        setsumei.lbUrl->setText(QString::fromUtf8(c.link));
        // Clicking the link label is what starts the check-and-open path; no separate button is
        // involved.
        QTest::mouseClick(setsumei.lbUrl, Qt::LeftButton);
        if (c.opened && *c.opened) {
            EXPECT_THAT(shell.opened, ElementsAre(QString::fromUtf8(c.opened))) << c.link;
        } else {
            EXPECT_TRUE(shell.opened.empty()) << c.link;
        }
        // A refused link shows exactly one notice, while an opened link or an empty one shows
        // none.
        EXPECT_EQ(messages.messages.size(), c.opened ? 0u : 1u) << c.link;
        // The check on the empty list guards the index, since a failed count check does not stop
        // the loop.
        if (!c.opened && !messages.messages.empty()) {
            EXPECT_EQ(messages.messages[0].caption, QStringLiteral("解説"));
        }
    }
    // Text is put into the explanation label as plain text, so markup such as bold tags is shown
    // literally rather than rendered.
    setsumei.lbSetsumei->setText(QStringLiteral("<b>x</b>"));
    EXPECT_EQ(setsumei.lbSetsumei->textFormat(), Qt::PlainText);
    EXPECT_EQ(RunModal(setsumei, [&] { setsumei.btClose->click(); }), platform::mrOk);
}

// The clipboard and message recorders are declared before the dialog, so they are in place when it
// is built and are torn down only after it.
class LessonCode : public ::testing::Test {
  protected:
    platform::TMemoryClipboard clipboard;
    platform::TMessageBoxRecorder messages;
    TfrmRMelCode dialog;
};

TEST_F(LessonCode, OkRefusesOnlyAnEmptyMemo) {
    // Only a truly empty memo is refused; a single space or blank lines count as entered text and
    // OK closes with mrOk.
    const struct {
        const char* text;
        int result;
        bool message;
    } cases[] = {
        {"", platform::mrNone, true},
        {" ", platform::mrOk, false},
        {"\n\n", platform::mrOk, false},
        {"code", platform::mrOk, false},
    };
    for (const auto& c : cases) {
        // The fixture lives across all cases, so the recorder is emptied before each one to count
        // only that case's messages.
        messages.messages.clear();
        dialog.mmCode->setPlainText(QString::fromUtf8(c.text));
        // A refused OK leaves the result at the mrNone that RunModal set, which keeps the dialog
        // open for another try.
        EXPECT_EQ(RunModal(dialog, [&] { dialog.btOk->click(); }), c.result) << c.text;
        // ASSERT rather than EXPECT, because the lines below index the first message.
        ASSERT_EQ(messages.messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messages.messages[0].text,
                      QStringLiteral("メルマガコードを入力してください"));
            EXPECT_EQ(messages.messages[0].caption, QStringLiteral("メルマガコード入力"));
            EXPECT_EQ(messages.messages[0].icon, platform::TMsgIcon::Stop);
        }
    }
}

TEST_F(LessonCode, PasteReplacesTheMemoOrSaysThereIsNoText) {
    dialog.mmCode->setPlainText(QStringLiteral("old"));
    // Only the Unicode half of the clipboard holds text here, and the paste replaces the old memo
    // text rather than appending to it.
    clipboard.Set({std::nullopt, u"line 1\nline 2"});
    dialog.btPaste->click();
    EXPECT_EQ(dialog.mmCode->toPlainText(), QStringLiteral("line 1\nline 2"));
    EXPECT_TRUE(messages.messages.empty());

    clipboard.Set({});  // a picture, or nothing at all: no text
    dialog.btPaste->click();
    // A paste with no text leaves the memo as it was and only shows the notice below.
    EXPECT_EQ(dialog.mmCode->toPlainText(), QStringLiteral("line 1\nline 2"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("メルマガのメルマガコードをコピーしてください"));
    EXPECT_EQ(messages.messages[0].caption, QStringLiteral("メルマガコード貼り付け"));
}

// This test uses the real desktop clipboard through QGuiApplication rather than the in-memory one,
// to check that an image alone is treated as having no text.
TEST(LessonCodeAndTheDesktopClipboard, APictureAloneGivesThePasteMessage) {
    const platform::TMessageBoxRecorder messages;
    TfrmRMelCode dialog;
    dialog.mmCode->setPlainText(QStringLiteral("old"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
    dialog.btPaste->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].caption, QStringLiteral("メルマガコード貼り付け"));
    EXPECT_EQ(dialog.mmCode->toPlainText(), QStringLiteral("old"));

    // Once plain text is on the desktop clipboard, the paste takes it, and the message count stays
    // at one, so no second notice appears.
    QGuiApplication::clipboard()->setText(QStringLiteral("$001"));
    dialog.btPaste->click();
    EXPECT_EQ(dialog.mmCode->toPlainText(), QStringLiteral("$001"));
    EXPECT_EQ(messages.messages.size(), 1u);
}

// The Help button and the F1 key each record topic 21 in order, which gives two entries.
TEST_F(LessonCode, HelpOpensTopicTwentyOneAlsoByF1) {
    const platform::THelpRecorder help;
    dialog.btHelp->click();
    dialog.show();
    dialog.activateWindow();
    // The dialog must be active before F1 can reach it, just as in the F1 test for the material
    // choice.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_THAT(help.topics, ElementsAre(21, 21));
}

}  // namespace
}  // namespace zelpa
