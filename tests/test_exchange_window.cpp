// The keyboard window's clipboard exchange, reference files and pattern dialog, on an in-memory
// clipboard and with scripted dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>

#include "keyboard/Fkeybord.h"
#include "keyboard/Fptndlg.h"
#include "platform/Application.h"
#include "platform/Clipboard.h"
#include "platform/FileDialogs.h"
#include "platform/Modal.h"
#include "support/KeyboardWindowTest.h"
#include "support/QStringPrinter.h"
#include "support/TestFolder.h"

namespace zelpa {
namespace {

using Codes = std::vector<std::int32_t>;
// 46020 is 0xB3C4, which is why the copies below write it as "&#46020;" in the decimal form and
// "&#xb3c4;" in the hex form.
constexpr std::int32_t kDo = 46020;  // 도
constexpr std::int32_t kBi = 48708;  // 비
constexpr std::int32_t kGa = 44032;  // 가

// The fixture supplies the keyboard window, the in-memory clipboard, the message recorder, the
// test folder and Text(), which returns the window's codes.
class Exchange : public TKeyboardWindowTest {
  protected:
    // Each character is upper-cased because Qt's key codes for letters are the upper-case ASCII
    // values; a space passes through unchanged as Qt::Key_Space.
    void Type(const char* keys) {
        for (const char* c = keys; *c; ++c)
            window.FormKeyDown(std::toupper(*c), Qt::NoModifier);
    }
    void UsePatterns(std::int32_t copy, std::int32_t paste) {
        window.Settings.CopyPattern = copy;
        window.Settings.PastePattern = paste;
    }
    // The file-save dialog answers `answer` from now on.
    void AnswerSaveDialog(platform::SaveFileAnswer answer) {
        saveAnswer.reset();
        saveAnswer.emplace(std::move(answer));
    }

    // Keeping the scope in an optional holds the scripted answer for the rest of the test and lets
    // a later call swap in another answer.
    std::optional<platform::TSaveFileAnswerScope> saveAnswer;
};

// What a copy in one pattern places on the clipboard.
struct TCopyCase {
    std::int32_t pattern;
    std::optional<std::string> text;
    std::optional<std::u16string> unicodeText;
};

TEST_F(Exchange, CopyPlacesTheFormsOfItsPatternAndMinimizes) {
    const TCopyCase cases[] = {
        {tpUnicode, "\xB5\xB5\xBA\xF1", u"도비"},
        {tpEucKr, "\xB5\xB5\xBA\xF1", std::nullopt},
        {tpDecimalRef, "&#46020;&#48708;", std::nullopt},
        {tpHexRef, "&#xb3c4;&#xbe44;", std::nullopt},
    };
    // The EUC-KR forms depend on the Uni2Euc table, so without it the byte expectations would fail
    // for an unrelated reason.
    ASSERT_TRUE(window.Uni2Euc.IsLoaded());
    for (const auto& c : cases) {
        // Each case clears the text and shows the window again, because the previous copy
        // minimized it.
        window.btClearClick();
        window.show();
        Type("ehql");  // 도비, with 비 still under composition
        UsePatterns(c.pattern, tpUnicode);
        window.btCopyClick();
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(clipboard.Text(), c.text);
        EXPECT_EQ(clipboard.UnicodeText(), c.unicodeText);
        // There is no trailing 0 after the codes, so 비 is still under composition: the copy reads
        // the composing syllable but does not commit it.
        EXPECT_EQ(Text(), (Codes{kDo, kBi}));  // a copy leaves the text as it was
        EXPECT_TRUE(window.isMinimized());
    }
}

// With patterns 7 and 9 outside the known set, the copy leaves the clipboard untouched yet still
// clears and minimizes, and the paste adds nothing.
TEST_F(Exchange, AnUnknownPatternTouchesNothingButStillClearsAndMinimizes) {
    clipboard.Set({std::string("before"), std::nullopt});
    Type("rk");
    window.show();
    UsePatterns(7, 9);
    window.Settings.ClearOnCopy = 1;
    window.btCopyClick();
    EXPECT_EQ(clipboard.Text(), "before");
    // The single 0 is an empty, committed text, showing that ClearOnCopy = 1 acted even though
    // nothing was copied.
    EXPECT_EQ(Text(), Codes{0});
    EXPECT_TRUE(window.isMinimized());
    Type("rk");
    window.btPasteClick();
    // The 가 typed afterwards is still composing (no trailing 0), because the unknown paste pattern
    // leaves the text exactly as it was.
    EXPECT_EQ(Text(), Codes{kGa});
}

TEST_F(Exchange, EveryPatternRoundTripsThroughTheClipboard) {
    for (std::int32_t pattern : {tpUnicode, tpEucKr, tpDecimalRef, tpHexRef}) {
        window.btClearClick();
        Type("ehql rk");
        // The codes are taken before the copy, while 가 is still under composition, which is why
        // they have no trailing 0.
        const Codes typed = Text();
        UsePatterns(pattern, pattern);
        window.btCopyClick();
        window.btClearClick();
        window.btPasteClick();
        SCOPED_TRACE(pattern);
        // Pasted text is committed: the final 0 marks that nothing is under composition.
        EXPECT_EQ(Text(), (Codes{kDo, kBi, 32, kGa, 0}));
        // The text as typed matches the pasted one apart from the commit mark, which shows that
        // each pattern carries the space through unchanged.
        EXPECT_EQ(typed, (Codes{kDo, kBi, 32, kGa}));
    }
}

// The paste first commits the composing 가, then inserts the pasted 도; the later s key starts a new
// syllable, so its lone jamo 0x1102 follows 도.
TEST_F(Exchange, PasteCommitsTheSyllableUnderCompositionFirst) {
    clipboard.Set({std::string("&#46020;"), std::nullopt});
    UsePatterns(tpUnicode, tpDecimalRef);
    Type("rk");
    window.btPasteClick();
    Type("s");
    EXPECT_EQ(Text(), (Codes{kGa, kDo, 0x1102}));
}

// Only the value 1 clears. With 1, the copy leaves {0} and the paste clears first, giving {가, 0};
// with 0 or 2, the copy keeps {가}, and the paste commits the typed 가 and then adds the pasted one,
// giving {가, 가, 0}.
TEST_F(Exchange, ClearSettingsActOnlyWhenExactlyOne) {
    struct {
        std::int32_t clear;
        Codes afterCopy;
        Codes afterPaste;
    } const cases[] = {{1, {0}, {kGa, 0}}, {0, {kGa}, {kGa, kGa, 0}}, {2, {kGa}, {kGa, kGa, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clear);
        window.Settings.ClearOnCopy = c.clear;
        window.Settings.ClearOnPaste = c.clear;
        window.btClearClick();
        Type("rk");
        window.btCopyClick();
        EXPECT_EQ(Text(), c.afterCopy);
        window.btClearClick();
        Type("rk");
        window.btPasteClick();
        EXPECT_EQ(Text(), c.afterPaste);
    }
}

// The clipboard holds nothing here, yet ClearOnPaste = 1 still empties the window, so clearing
// does not depend on a paste succeeding.
TEST_F(Exchange, ClearBeforePasteEmptiesTheWindowEvenWhenTheClipboardIsEmpty) {
    Type("rk");
    window.Settings.ClearOnPaste = 1;
    window.btPasteClick();
    EXPECT_EQ(Text(), Codes{0});
}

struct TSaveCase {
    const char* keys;
    bool hex;
    std::string content;
    const char* caption;
};

// Each save ends with CR LF, keeps the typed spaces between the references, and confirms with a
// caption that names the base; an empty text writes an empty file but is still confirmed.
TEST_F(Exchange, SaveWritesTheReferencesAndConfirms) {
    const TSaveCase cases[] = {
        {"ehql", false, "&#46020;&#48708;\r\n", "10進で保存"},
        {"ehql", true, "&#xb3c4;&#xbe44;\r\n", "16進で保存"},
        {"eh ql ", false, "&#46020; &#48708; \r\n", "10進で保存"},
        {"", true, "", "16進で保存"},
    };
    const QString path = folder.File(QStringLiteral("refs.txt"));
    // The scripted answer receives the filter in "description|pattern" form and always names the
    // same path, so each case overwrites the file from the case before.
    AnswerSaveDialog([&](const QString& filter) {
        EXPECT_EQ(filter, QStringLiteral("テキストファイル(*.txt)|*.txt"));
        return std::optional<QString>(path);
    });
    for (const TSaveCase& c : cases) {
        window.btClearClick();
        Type(c.keys);
        messages.messages.clear();
        // The two menu handlers differ only in the base they write, chosen here by the case's hex
        // flag.
        c.hex ? window.mmSave16Click() : window.mmSave10Click();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), c.content);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, QStringLiteral("保存しました"));
        EXPECT_EQ(messages.messages[0].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(messages.messages[0].icon, platform::TMsgIcon::Information);
    }
}

// Runs `work` on the modal window that the next call opens, once it is shown: Qt's real dialogs
// run their own loop.
void WhenModalShown(std::function<void(QWidget&)> work) {
    // Polling is needed because the next call blocks in the real dialog's own event loop; the
    // timer lives on the heap so that it can keep firing inside that loop.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, work] {
        QWidget* modal = QApplication::activeModalWidget();
        // Ticks that come before the modal widget exists, or before it is visible, do nothing and
        // wait for the next 10 ms tick.
        if (!modal || !modal->isVisible())
            return;
        // The timer is stopped before `work` runs, since `work` closes the dialog and a further
        // tick must not run it a second time.
        poll->stop();
        poll->deleteLater();
        work(*modal);
    });
    poll->start();
}

// No save answer is scripted here, so Qt's own file dialog opens; the "description|pattern" filter
// must appear as one entry, and the labels must be in Japanese.
TEST_F(Exchange, TheSaveDialogSpeaksJapaneseAndShowsItsFilterOnce) {
    Type("ehql");
    QStringList shownFilters;
    QStringList patterns;
    QStringList labels;
    WhenModalShown([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        // These children are found by the object name and type used inside Qt's widget-based
        // dialog; if they are absent, the lists stay empty and the expectations fail.
        if (const auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                shownFilters << types->itemText(i);
        if (const auto* files = dialog->findChild<QFileSystemModel*>())
            patterns = files->nameFilters();
        labels = {dialog->windowTitle(), dialog->labelText(QFileDialog::FileName),
                  dialog->labelText(QFileDialog::Accept), dialog->labelText(QFileDialog::Reject)};
        // Rejecting the dialog counts as a cancelled save, so no confirmation may follow.
        dialog->reject();
    });
    window.mmSave10Click();
    EXPECT_EQ(shownFilters, QStringList{QStringLiteral("テキストファイル(*.txt)")});
    EXPECT_EQ(patterns, QStringList{QStringLiteral("*.txt")});  // and the pattern still filters
    EXPECT_EQ(labels,
              (QStringList{QStringLiteral("名前を付けて保存"), QStringLiteral("ファイル名(&N):"),
                           QStringLiteral("保存(&S)"), QStringLiteral("キャンセル")}));
    EXPECT_TRUE(messages.messages.empty());  // cancelled
}

// A Yes/No box from platform::MessageBox uses Qt's standard buttons, whose texts must come out in
// Japanese; clicking No must map to mrNo.
TEST(QtsOwnTexts, AYesNoQuestionAnswersWithJapaneseButtons) {
    QStringList buttons;
    WhenModalShown([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        buttons = {box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text()};
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(platform::MessageBox(QStringLiteral("IEのツールバーに登録しますか？"),
                                   QStringLiteral("ツールバー登録"), platform::TMsgButtons::YesNo,
                                   platform::TMsgIcon::Information),
              platform::mrNo);
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)")}));
}

// The copy is checked on both MIME types: EUC-KR bytes under their own type, and the full text as
// plain text.
TEST(DesktopClipboard, AUnicodeCopyLeavesBothHalves) {
    // The desktop's clipboard, as other programs read it: the EUC-KR bytes under their own type,
    // the Unicode text as plain text.
    TTestProgramFolder folder;
    platform::TMessageBoxRecorder messages;
    TfrmKeyboard window("jamkey.dat");
    struct {
        const char* what;
        Codes text;
        QByteArray eucKr;
        QString plain;
    } const cases[] = {
        {"ASCII bytes beside other text", {'c', 'a', 'f', 0xE9, 0}, "caf", QStringLiteral("café")},
        {"spaces", {32, 32, 0}, "  ", QStringLiteral("  ")},
        {"Hangul", {kDo, kBi}, "\xB5\xB5\xBA\xF1", QStringLiteral("도비")},
        {"a lone jamo", {0x1100}, "\xA4\xA1", QStringLiteral("ㄱ")},
    };
    window.Settings.CopyPattern = tpUnicode;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window.Keyboard.Clear();
        // The codes are set directly on Committed, bypassing the typing, so that a character the
        // keyboard cannot type can also be tested.
        window.Keyboard.Committed = c.text;
        window.btCopyClick();
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        ASSERT_NE(mime, nullptr);
        EXPECT_EQ(mime->data(QStringLiteral("text/plain;charset=EUC-KR")), c.eucKr);
        EXPECT_EQ(mime->text(), c.plain);
        // Reading the clipboard back through platform::Clipboard returns the same two halves, so
        // the program's own paste sees what other programs see.
        EXPECT_EQ(platform::Clipboard().Text(), c.eucKr.toStdString());
        EXPECT_EQ(platform::Clipboard().UnicodeText(), c.plain.toStdU16String());
    }
}

// Lone jamo are written as compatibility jamo, so that other programs do not join them; 12593 is
// 0x3131, as the decimal and hex cases show.
TEST_F(Exchange, CopiesWriteLoneJamoAsCompatibilityJamoAndPastesDrawThem) {
    const TCopyCase cases[] = {
        {tpUnicode, "\xA4\xA1\xA4\xBF", u"ㄱㅏ"},
        {tpEucKr, "\xA4\xA1\xA4\xBF", std::nullopt},
        {tpDecimalRef, "&#12593;&#12623;", std::nullopt},
        {tpHexRef, "&#x3131;&#x314f;", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        window.btClearClick();
        // ㄱ and ㅏ typed apart, which other programs would join into 가.
        Type("r");
        // Flushing ends the composition of ㄱ, so the k typed next becomes a separate ㅏ rather than
        // completing 가.
        window.Keyboard.FlushComposing();
        Type("k");
        UsePatterns(c.pattern, c.pattern);
        window.btCopyClick();
        EXPECT_EQ(clipboard.Text(), c.text);
        EXPECT_EQ(clipboard.UnicodeText(), c.unicodeText);
        window.btClearClick();
        window.btPasteClick();
        // The paste turns the compatibility jamo back into the codes the keyboard uses, 0x1100 and
        // 0x1161, and keeps them apart.
        EXPECT_EQ(Text(), (Codes{0x1100, 0x1161, 0}));
    }
}

// A pasted compatibility ㅋ must become the same code, 0x110F, as a typed one, so that the drawn
// picture is identical pixel for pixel.
TEST_F(Exchange, PastedCompatibilityJamoAreDrawnLikeTypedOnes) {
    Type("zz");  // ㅋ ㅋ typed: each a lone jamo
    const QImage typed = window.imMoji->Picture();
    window.btClearClick();
    clipboard.Set({std::nullopt, u"ㅋㅋ"});
    UsePatterns(tpUnicode, tpUnicode);
    window.btPasteClick();
    EXPECT_EQ(Text(), (Codes{0x110F, 0x110F, 0}));
    EXPECT_EQ(window.imMoji->Picture(), typed);
}

TEST_F(Exchange, AnEucKrPasteTakesASCIIAsItIs) {
    // In EUC-KR mode, bytes below 0x80 stand for themselves; the other bytes are taken two at a
    // time as one character.
    clipboard.Set({std::string("1\xB0\xA1\xB3\xAA a"), std::nullopt});
    UsePatterns(tpUnicode, tpEucKr);
    window.btPasteClick();
    EXPECT_EQ(Text(), (Codes{'1', kGa, 45208, 32, 'a', 0}));  // 1가나 a
}

TEST_F(Exchange, ACancelledOrFailedSaveWritesNothingAndDoesNotConfirm) {
    Type("ehql");
    // The scripted answer returns no path, as a cancel does, so neither a file nor a confirmation
    // may appear.
    AnswerSaveDialog([](const QString&) { return std::nullopt; });
    window.mmSave10Click();
    EXPECT_TRUE(messages.messages.empty());

    // The parent folder does not exist, so opening the file fails and the save has to report an
    // error instead of confirming.
    const QString unwritable = folder.File(QStringLiteral("no-such-folder/refs.txt"));
    AnswerSaveDialog([&](const QString&) { return std::optional(unwritable); });
    platform::SetApplicationTitle(QStringLiteral("Zelpaキーボード"));
    // RunGuarded turns the failure into a Stop message box captioned with the application title
    // set just above.
    platform::RunGuarded([&] { window.mmSave10Click(); });
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].icon, platform::TMsgIcon::Stop);
    EXPECT_EQ(messages.messages[0].caption, QStringLiteral("Zelpaキーボード"));
    EXPECT_NE(messages.messages[0].text, QStringLiteral("保存しました"));
    EXPECT_FALSE(QFile::exists(unwritable));
}

// The settings are saved when the window is destroyed at the end of the block, and the next window
// finds and loads them.
TEST(KeyboardSettingsFile, IsWrittenAtCloseAndReadAtTheNextStart) {
    TTestProgramFolder folder;
    {
        TfrmKeyboard window("sorvel.dat");
        EXPECT_FALSE(window.SettingsFileFound);
        window.Settings = {0, tpHexRef, 0, tpEucKr, 1, 77};
    }
    QFile file(folder.File(QStringLiteral("sorvel.dat")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is 24 bytes, four for each of the six values set above.
    EXPECT_EQ(file.size(), 24);
    TfrmKeyboard window("sorvel.dat");
    EXPECT_TRUE(window.SettingsFileFound);
    EXPECT_EQ(window.Settings, (TKeyboardSettings{0, tpHexRef, 0, tpEucKr, 1, 77}));
}

// Two jamkey at once on one settings file: the first closes after the learner changed a setting in
// each; the second's copy, paste, dialog and save take the first one's choice in.
TKeyboardSettings SettingsOnDisk(const TTestProgramFolder& folder) {
    TKeyboardSettings settings;
    // The values are read with TCommonSaver into default-constructed settings, which is how the
    // tests compare what the closing windows left on disk.
    TCommonSaver().Load(folder / "jamkey.dat", settings);
    return settings;
}

// folder comes first so that both keyboards are built inside the test folder; first sits in an
// optional so that CloseFirst can destroy it while second stays open.
class TwoKeyboards : public testing::Test {
  protected:
    TwoKeyboards() {
        // Borrowing the fixture's dialog makes second's mmPropClick open this TfrmPattern, which
        // OpenDialog's driver then works.
        second.Borrow({dialog});
        first->Settings.CopyPattern = tpHexRef;  // chosen in the first
    }
    // Closes the first keyboard, which saves its settings.
    void CloseFirst() {
        first.reset();
        // Closing the first window alone raises no message box, because only the second is told
        // that it had to merge.
        EXPECT_TRUE(messages.messages.empty());
    }
    // Opens the second's pattern dialog; `work` runs on it before OK.
    void OpenDialog(const std::function<void(TfrmPattern&)>& work) {
        const platform::TModalDriverScope driver([&](QDialog& form) {
            work(static_cast<TfrmPattern&>(form));
            // OK is pressed through btOkClick after `work`, so the choices made in `work` are
            // written back.
            static_cast<TfrmPattern&>(form).btOkClick();
            return form.result();
        });
        second.mmPropClick();
    }

    TTestProgramFolder folder;
    platform::TMemoryClipboard clipboard;
    platform::TMessageBoxRecorder messages;
    std::optional<TfrmKeyboard> first{std::in_place, "jamkey.dat"};
    TfrmKeyboard second{"jamkey.dat"};
    TfrmPattern dialog;
    const QString kReloaded = QStringLiteral("設定が別のjamkeyで変更されたので、読み直しました。");
};

TEST_F(TwoKeyboards, TheSecondCopiesInThePatternTheFirstSavedAndSaysSo) {
    CloseFirst();
    second.Keyboard.Committed = {kDo};
    second.btCopyClick();
    EXPECT_EQ(clipboard.Text(), "&#xb3c4;");
    // The copy reloads the file that the first window saved, uses its hex pattern, and shows the
    // reload notice in the status bar instead of a message box.
    EXPECT_EQ(second.statusBar()->currentMessage(), kReloaded);
    EXPECT_EQ(second.Settings.CopyPattern, tpHexRef);

    // Taken in once: the next copy says nothing again.
    second.statusBar()->clearMessage();
    second.btCopyClick();
    EXPECT_TRUE(second.statusBar()->currentMessage().isEmpty());
}

TEST_F(TwoKeyboards, TheSecondsOwnChoiceWinsOnlyWhereTheLearnerMadeIt) {
    // The paste pattern is changed in the second window only, so the merge has to keep it and also
    // take the first window's copy pattern.
    second.Settings.PastePattern = tpDecimalRef;  // chosen in the second
    CloseFirst();
    clipboard.Set({std::string("&#48708;"), std::nullopt});
    second.btPasteClick();
    EXPECT_EQ(second.Keyboard.Committed, (Codes{kBi}));
    // The merged record holds the first window's copy pattern next to the second window's paste
    // pattern.
    EXPECT_EQ(second.Settings, (TKeyboardSettings{0, tpHexRef, 0, tpDecimalRef, 0, 0}));
}

TEST_F(TwoKeyboards, TheDialogOpensOnTheMergedChoicesWithANotice) {
    CloseFirst();
    bool hexShown = false;
    QString notice;
    OpenDialog([&](TfrmPattern& d) {
        hexShown = d.rbCopy[tpHexRef]->isChecked();
        // isVisibleTo asks about the notice relative to the dialog, so the answer does not depend
        // on the dialog itself being on screen while it is driven.
        notice = d.lbNotice->isVisibleTo(&d) ? d.lbNotice->text() : QString();
        d.cbClear2->setChecked(true);
    });
    EXPECT_TRUE(hexShown);
    EXPECT_EQ(notice, kReloaded);

    OpenDialog([&](TfrmPattern& d) {
        notice = d.lbNotice->isVisibleTo(&d) ? d.lbNotice->text() : QString();
    });
    // The reload was already taken in by the first opening, so the second opening shows no notice.
    EXPECT_TRUE(notice.isEmpty());  // nothing new since
    EXPECT_EQ(second.Settings, (TKeyboardSettings{0, tpHexRef, 0, tpUnicode, 1, 0}));
}

struct TCloseCase {
    const char* what;
    TKeyboardSettings changedInSecond;  // the second's record when it closes
    TKeyboardSettings expectedOnDisk;
    bool told;
};

// Three cases: both windows change different fields (merged, with one message); the second changes
// nothing (the first window's choice stays, no message); or both change the same field (the
// second's value wins, no message).
TEST(TwoKeyboardsClosing, TheSecondSavesBothSidesChangesAndSaysSoOnlyWhenItMergedThem) {
    TTestProgramFolder folder;
    platform::TMessageBoxRecorder messages;
    const TCloseCase cases[] = {
        {"a choice of each",
         {1, tpUnicode, 0, tpEucKr, 1, 0},
         {1, tpHexRef, 0, tpEucKr, 1, 0},
         true},
        {"nothing changed in the second", {}, {0, tpHexRef, 0, 0, 0, 0}, false},
        {"the same field: the second's wins",
         {0, tpDecimalRef, 0, 0, 0, 0},
         {0, tpDecimalRef, 0, 0, 0, 0},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed so that each case starts from a first run with no saved settings.
        std::filesystem::remove(folder / "jamkey.dat");
        messages.messages.clear();
        std::optional<TfrmKeyboard> one(std::in_place, "jamkey.dat");
        std::optional<TfrmKeyboard> two(std::in_place, "jamkey.dat");
        one->Settings.CopyPattern = tpHexRef;
        two->Settings = c.changedInSecond;
        // The order matters: the first window saves before the second, which must then find a
        // changed file when it closes.
        one.reset();
        two.reset();
        EXPECT_EQ(SettingsOnDisk(folder), c.expectedOnDisk);
        if (c.told) {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text,
                      QStringLiteral(
                          "設定が別のjamkeyで変更されていたので、読み直してから保存しました。"));
            EXPECT_EQ(messages.messages[0].icon, platform::TMsgIcon::Information);
        } else {
            EXPECT_TRUE(messages.messages.empty());
        }
    }
}

// Each pass opens, copies and closes a window of its own, so the file it reads back is its own
// earlier save, which must not count as a change by another program.
TEST(KeyboardSettingsFile, OneKeyboardAloneSeesNoOtherProgram) {
    TTestProgramFolder folder;
    platform::TMemoryClipboard clipboard;
    platform::TMessageBoxRecorder messages;
    for (const std::int32_t pattern : {tpHexRef, tpEucKr}) {
        TfrmKeyboard window("jamkey.dat");
        window.Settings.CopyPattern = pattern;
        window.btCopyClick();
        EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());
    }
    EXPECT_TRUE(messages.messages.empty());
}

class PatternDialog : public Exchange {
  protected:
    // The window borrows the fixture's dialog, so mmPropClick opens the dialog that Drive scripts.
    PatternDialog() { window.Borrow({dialog}); }

    // Works the dialog like a user: runs `work` on it, then presses OK or Cancel.
    void Drive(std::function<void(TfrmPattern&)> work, bool ok) {
        // The old driver scope is ended before the new one is installed, so only one script is
        // active for the next opening.
        modalDriver.reset();
        modalDriver.emplace([this, work, ok](QDialog& form) {
            // The keyboard's visibility is sampled while the dialog is open, to check that the
            // keyboard hides during that time.
            keyboardShownDuringDialog = window.isVisible();
            auto& dialog = static_cast<TfrmPattern&>(form);
            work(dialog);
            ok ? dialog.btOkClick() : dialog.btCancel->click();
            return dialog.result();
        });
    }

    TfrmPattern dialog;
    std::optional<platform::TModalDriverScope> modalDriver;
    bool keyboardShownDuringDialog = true;
};

TEST_F(PatternDialog, OkWritesTheChoicesBackAndCancelLeavesThem) {
    window.show();
    Drive(
        [](TfrmPattern& d) {
            // The radio arrays are indexed by pattern value, as rbCopy[tpHexRef] elsewhere shows,
            // so index 3 becomes the tpHexRef and index 1 the tpEucKr seen in the expectation
            // below.
            d.rbCopy[3]->setChecked(true);
            d.rbPaste[1]->setChecked(true);
            d.cbClear1->setChecked(false);
            d.cbClear2->setChecked(true);
        },
        true);
    window.mmPropClick();
    EXPECT_EQ(window.Settings, (TKeyboardSettings{0, tpHexRef, 0, tpEucKr, 1, 0}));
    EXPECT_FALSE(keyboardShownDuringDialog);  // the keyboard steps aside while the dialog is open
    EXPECT_TRUE(window.isVisible());

    // The tick made before Cancel is discarded, and the next opening shows cbClear1 still
    // unticked.
    Drive([](TfrmPattern& d) { d.cbClear1->setChecked(true); }, false);
    window.mmPropClick();
    EXPECT_EQ(window.Settings, (TKeyboardSettings{0, tpHexRef, 0, tpEucKr, 1, 0}));
    bool shownTicked = true;
    Drive([&](TfrmPattern& d) { shownTicked = d.cbClear1->isChecked(); }, false);
    window.mmPropClick();
    EXPECT_FALSE(shownTicked);
}

// The app is left to quit when its last window closes: while the dialog is open the keyboard is
// hidden, so closing the dialog must not end the application.
TEST_F(PatternDialog, ClosingTheRealDialogLeavesTheProgramRunningWithTheKeyboardShown) {
    // The real modal loop inside the application's loop: while the dialog is open the keyboard is
    // hidden, so the dialog is briefly the last window.
    constexpr int kStillRunning = 7;
    window.show();
    // The outer timer defers the work until exec is running; the reject is queued before
    // mmPropClick so it fires inside the dialog's own loop, and the last timer reports 7 only if
    // the keyboard is visible again.
    QTimer::singleShot(0, [this] {
        QTimer::singleShot(0, &dialog, &QDialog::reject);
        window.mmPropClick();
        QTimer::singleShot(0, [this] {
            QApplication::exit(window.isVisible() ? kStillRunning : kStillRunning + 1);
        });
    });
    EXPECT_EQ(QApplication::exec(), kStillRunning);
}

TEST_F(PatternDialog, TheCloseBoxCancels) {
    // Rejecting the dialog, as the close box does, discards the tick on cbClear2 along with the
    // rest of the dialog's state.
    const platform::TModalDriverScope driver([](QDialog& form) {
        static_cast<TfrmPattern&>(form).cbClear2->setChecked(true);
        form.reject();
        return form.result();
    });
    TKeyboardSettings settings;
    EXPECT_EQ(dialog.Execute(settings), platform::mrCancel);
    EXPECT_EQ(settings, TKeyboardSettings{});
}

// Stored values that match no radio button leave the earlier selection in place, and OK writes
// back 2 and 3 instead of 9 and -4.
TEST_F(PatternDialog, StoredValuesOutOfRangeKeepTheSelectionAndSurviveOk) {
    TKeyboardSettings settings{0, 2, 0, 3, 0, 0};
    // The same driver script stays in force for both calls to Execute below.
    Drive([](TfrmPattern&) {}, true);
    dialog.Execute(settings);
    settings.CopyPattern = 9;
    settings.PastePattern = -4;
    dialog.Execute(settings);  // the selection still shows 2 and 3
    EXPECT_EQ(settings.CopyPattern, 2);
    EXPECT_EQ(settings.PastePattern, 3);
}

TEST_F(PatternDialog, EucKrChoicesAreDisabledWithoutThePairTable) {
    bool copyEnabled = false;
    bool pasteEnabled = false;
    Drive(
        [&](TfrmPattern& d) {
            copyEnabled = d.rbCopy[tpEucKr]->isEnabled();
            pasteEnabled = d.rbPaste[tpEucKr]->isEnabled();
        },
        true);
    window.mmPropClick();
    EXPECT_TRUE(copyEnabled && pasteEnabled);

    // A default-constructed TUni2Euc has no pair table, so when the same script opens the dialog
    // again, it must find both EUC-KR buttons disabled.
    window.Uni2Euc = TUni2Euc();
    window.mmPropClick();
    EXPECT_FALSE(copyEnabled || pasteEnabled);
}

}  // namespace
}  // namespace zelpa
