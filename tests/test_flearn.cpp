// The study and quiz window on the offscreen platform, with the modal loop driven by the test.
#include "trainer/Flearn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "keyboard/Fkeybord.h"
#include "keyboard/Fptndlg.h"
#include "platform/Help.h"
#include "platform/Modal.h"
#include "support/SorvelWindows.h"
#include "support/TestFolder.h"
#include "trainer/Fdiff.h"
#include "trainer/Fktgstmi.h"
#include "trainer/Frmelcd.h"
#include "trainer/Fskyzi.h"
#include "trainer/Ftanmenu.h"

namespace zelpa {
namespace {

using ::testing::ElementsAre;
using Codes = std::vector<std::int32_t>;
constexpr std::int32_t kHan = 0xD55C;   // 한
constexpr std::int32_t kGeul = 0xAE00;  // 글
constexpr std::int32_t kMal = 0xB9D0;   // 말

class StudyWindow : public ::testing::Test, protected TSorvelTestWindows {
  protected:
    StudyWindow() {
        // Lends the windows made from the menu and the study window back to the study window
        // before any display, so every Show below finds them in place.
        learn.Borrow(Lent(menu, learn));
        // Word 0 alone has an explanation. Words 0 and 1 share their Japanese but differ in
        // Korean. Words 0 and 2 share their Korean. So word 0 in K2J accepts both its own Japanese
        // and "ab", and word 1 in J2K accepts both Korean texts.
        Add("\x82\xA9", {kHan, kGeul}, "expl", "");  // か
        Add("\x82\xA9", {kMal});
        Add("ab", {kHan, kGeul});
        material.Title = "\x90\x94";  // 数
    }
    // Appends a word to the material and returns it, so a caller can change it further; the Korean
    // is given as code points.
    TTango& Add(const std::string& japan, Codes hangul, std::string setsumei = "",
                std::string url = "") {
        TTango& word = material.AddNewWord();
        word.Japan = japan;
        word.Hangul = std::move(hangul);
        word.Setsumei = std::move(setsumei);
        word.Url = std::move(url);
        return word;
    }
    // Shows word `index` in `mode`; `work` plays the learner while the window is up, and the
    // explanation dialogs it opens are counted.
    int Show(TLearnMode mode, int index, const std::function<void()>& work,
             TAnswerStep::TRecorder recorder = {}) {
        // While this scope lives it answers every modal display. The explanation dialog is
        // answered at once with mrOk after its label text is noted. Any other form is the study
        // window: it is shown, `work` plays the learner, and its own result goes back to ShowWord.
        const platform::TModalDriverScope driver([&](QDialog& form) {
            if (&form == &setsumei) {
                explanations.push_back(setsumei.lbSetsumei->text().toStdString());
                return static_cast<int>(platform::mrOk);
            }
            form.show();
            work();
            form.hide();
            return form.result();
        });
        // Clears the result left by the previous display, so each Show reports only what this
        // display set.
        learn.setResult(platform::mrNone);
        // The step judges against the whole material, not only word `index`; `recorder` receives
        // each judgement as a bool, once per verdict.
        TAnswerStep step(material, *material.Objects(index), std::move(recorder));
        return learn.ShowWord(mode, step);
    }
    // Two-set keys, '\b' standing for BackSpace.
    void TypeWithBackSpace(const char* keys) {
        // Each key reaches the on-screen keyboard as its uppercase letter with no modifier. For
        // example "ak" sends A then K.
        for (const char* k = keys; *k; ++k) {
            if (*k == '\b')
                keyboard.btBackClick();
            else
                keyboard.FormKeyDown(std::toupper(*k), Qt::NoModifier);
        }
    }
    // The mark colour is read from the WindowText role of lbHantei's palette.
    QColor MarkColour() const { return learn.lbHantei->palette().color(QPalette::WindowText); }
    static bool HasColour(const QImage& picture, QRgb colour) {
        // Converting to RGB32 makes pixel() return values that compare exactly with qRgb.
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x)
                if (rgb.pixel(x, y) == colour)
                    return true;
        return false;
    }

    platform::TMessageBoxRecorder messages;
    TfrmTanMenu menu;
    // Declared after the menu, so it is destroyed first; the menu is its parent.
    TfrmLearn learn{&menu};
    TTangoList material;
    // Label text of each explanation dialog the driver answered, in order of display.
    std::vector<std::string> explanations;
};

// In J2K the two rows trade places: Label1 and the picture move from 40 and 56 to 88 and 102, and
// the answer row moves up to 40 and 56.
TEST_F(StudyWindow, EachModeShowsAndPlacesItsComponents) {
    const struct {
        TLearnMode mode;
        bool edJapan, lbJapan, btZelpa, btHantei, btNext;
        int label1, imMoji, label2, answer;
        bool keyboardOpen;
    } cases[] = {
        {lmStudy, false, true, false, false, true, 40, 56, 88, 102, false},
        {lmK2J, true, false, false, true, false, 40, 56, 88, 102, false},
        {lmJ2K, false, true, true, true, false, 88, 102, 40, 56, true},
    };
    for (const auto& c : cases) {
        Show(c.mode, 0, [&] {
            EXPECT_EQ(learn.edJapan->isVisible(), c.edJapan);
            EXPECT_EQ(learn.lbJapan->isVisible(), c.lbJapan);
            EXPECT_EQ(learn.btZelpa->isVisible(), c.btZelpa);
            EXPECT_EQ(learn.btHantei->isVisible(), c.btHantei);
            EXPECT_EQ(learn.btNext->isVisible(), c.btNext);
            EXPECT_FALSE(learn.btAns->isVisible());
            EXPECT_EQ(learn.Label1->y(), c.label1);
            EXPECT_EQ(learn.imMoji->y(), c.imMoji);
            EXPECT_EQ(learn.Label2->y(), c.label2);
            // The answer row is the edit box when it is shown and the label otherwise, so the
            // expected y is read from whichever one the case makes visible.
            EXPECT_EQ((c.edJapan ? static_cast<QWidget*>(learn.edJapan) : learn.lbJapan)->y(),
                      c.answer);
            EXPECT_EQ(keyboard.isVisible(), c.keyboardOpen);
            EXPECT_EQ(learn.lbTanName->text(), QStringLiteral("数"));
        });
        // Checked after Show returns: in every mode the keyboard is hidden again once the display
        // ends.
        EXPECT_FALSE(keyboard.isVisible()) << "the keyboard goes with the display";
    }
    EXPECT_EQ(learn.size().width(), 477);
    EXPECT_EQ(learn.edJapan->accessibleName(), QStringLiteral("日本語"));
}

TEST_F(StudyWindow, TheKoreanIsDrawnIntoTheWindowAndTypingGoesThere) {
    Show(lmStudy, 0, [&] {
        // The keyboard draws into the study window's own picture, so study mode shows the word's
        // Korean there in black.
        EXPECT_EQ(&keyboard.TargetImage(), learn.imMoji);
        EXPECT_TRUE(HasColour(learn.imMoji->Picture(), qRgb(0, 0, 0)));
    });
    Show(lmJ2K, 1, [&] {
        // The J2K picture starts blank because the Korean is the question; black strokes appear
        // only once the learner types.
        EXPECT_FALSE(HasColour(learn.imMoji->Picture(), qRgb(0, 0, 0)));  // asked, not shown
        EXPECT_EQ(keyboard.windowOpacity(), 1.0);
        // QRect::bottom() is the last row inside the frame, so the keyboard's top sits on the
        // first row below the study window.
        EXPECT_EQ(keyboard.y(), learn.frameGeometry().bottom() + 1);
        TypeWithBackSpace("ak");
        EXPECT_TRUE(HasColour(learn.imMoji->Picture(), qRgb(0, 0, 0)));
    });
}

// The window reads the answer, the answer step judges it; the window shows the verdict.
TEST_F(StudyWindow, AJudgedAnswerShowsItsMarkAndOnAWrongOneTheExplanation) {
    const struct {
        TLearnMode mode;
        int word;
        const char* typed;  // Japanese for K2J, two-set keys for J2K
        bool right;
    } cases[] = {
        {lmK2J, 2, "ab", true},
        {lmK2J, 0, "한", false},     // no code page 932 form
        {lmJ2K, 2, "gksrmf", true},  // 한글 with 글 still composing
        {lmJ2K, 0, "gks", false},    // word 0 has an explanation
    };
    // Each case must record exactly one judgement and open the explanation dialog only when the
    // answer is wrong.
    for (const auto& c : cases) {
        explanations.clear();
        std::vector<bool> recorded;
        Show(
            c.mode, c.word,
            [&] {
                // K2J answers go into edJapan as UTF-8 text; J2K answers go through the keyboard
                // as key letters.
                if (c.mode == lmK2J)
                    learn.edJapan->setText(QString::fromUtf8(c.typed));
                else
                    TypeWithBackSpace(c.typed);
                // After judging, the mark is ○ in blue or × in red, the judge button gives way to
                // Next, and the answer button appears only for a wrong answer.
                learn.btHantei->click();
                EXPECT_EQ(learn.lbHantei->text(),
                          c.right ? QStringLiteral("○") : QStringLiteral("×"));
                EXPECT_EQ(MarkColour(), c.right ? QColor(0, 0, 255) : QColor(255, 0, 0));
                EXPECT_FALSE(learn.btHantei->isVisible());
                EXPECT_TRUE(learn.btNext->isVisible());
                EXPECT_EQ(learn.btAns->isVisible(), !c.right);
                learn.btNext->click();
            },
            [&](bool right) { recorded.push_back(right); });
        EXPECT_THAT(recorded, ElementsAre(c.right)) << c.typed;
        // Both wrong cases use word 0, the only word with an explanation, so each opens the dialog
        // exactly once; right answers open none.
        EXPECT_EQ(explanations.size(), c.right ? 0u : 1u) << c.typed;
    }
}

TEST_F(StudyWindow, AWrongAnswerCanBeOverruledAndAWrongKoreanShowsWhereItWentWrong) {
    std::vector<bool> recorded;
    Show(
        lmJ2K, 2,
        [&] {
            // One key differs from the right answer "gksrmf", so a single final differs and the
            // diff window has one note.
            TypeWithBackSpace("gkdrmf");  // 항글 for 한글
            learn.btHantei->click();
            ASSERT_TRUE(learn.btOverrule->isVisible());
            EXPECT_EQ(learn.btOverrule->text(), QStringLiteral("正解にする"));
            const TfrmKoreanDiff& diff = learn.KoreanDiff();
            EXPECT_TRUE(diff.isVisible());
            EXPECT_THAT(diff.NoteTexts(), ElementsAre(QStringLiteral("パッチム ㅇ → ㄴ")));
            // Overruling turns the mark into a blue ○ and hides both the overrule button and the
            // diff window.
            learn.btOverrule->click();
            EXPECT_EQ(learn.lbHantei->text(), QStringLiteral("○"));
            EXPECT_EQ(MarkColour(), QColor(0, 0, 255));
            EXPECT_FALSE(learn.btOverrule->isVisible());
            EXPECT_FALSE(diff.isVisible());
            learn.btNext->click();
        },
        [&](bool right) { recorded.push_back(right); });
    // The overrule sends a second judgement, so the recorder sees the wrong verdict first and then
    // the right one.
    EXPECT_THAT(recorded, ElementsAre(false, true));

    // A wrong Japanese answer can be overruled too; a right one cannot.
    for (const char* typed : {"x", "ab"}) {
        Show(lmK2J, 2, [&] {
            learn.edJapan->setText(QString::fromUtf8(typed));
            learn.btHantei->click();
            // Only "x" is wrong for word 2, so only it offers the overrule; K2J never opens the
            // Korean diff.
            EXPECT_EQ(learn.btOverrule->isVisible(), typed[0] == 'x') << typed;
            EXPECT_FALSE(learn.KoreanDiff().isVisible());
            learn.btNext->click();
        });
    }
}

TEST_F(StudyWindow, TheAnswerButtonShowsEveryAcceptedAnswerInRed) {
    Show(lmK2J, 0, [&] {
        // "?" matches no accepted answer, so the answer button is offered.
        learn.edJapan->setText(QStringLiteral("?"));
        learn.btHantei->click();
        learn.btAns->click();
        // Word 0's Korean is also word 2's, so both Japanese forms are accepted answers; they are
        // listed in material order and joined by a comma.
        EXPECT_EQ(learn.edJapan->text(), QStringLiteral("か,ab"));
        EXPECT_EQ(learn.edJapan->cursorPosition(), 0);  // shown from the first answer
        EXPECT_EQ(learn.edJapan->palette().color(QPalette::Text), QColor(255, 0, 0));
    });
    Show(lmJ2K, 1, [&] {
        TypeWithBackSpace("r");
        learn.btHantei->click();
        learn.btAns->click();
        // Picture taken after the answer button, before the DrawCodes call below replaces it with
        // a reference drawing.
        const QImage shown = learn.imMoji->Picture().convertToFormat(QImage::Format_RGB32);
        Codes typed;
        keyboard.Keyboard.GetCodes(typed);
        EXPECT_EQ(typed, (Codes{0x1100}));  // the learner's own text stays
        // Both Korean texts meaning か, in material order with a space between them: exactly
        // their black strokes turned red, everything else as it was drawn.
        const Codes answers{kHan, kGeul, ' ', kMal};
        // Draws the expected answer text into the same picture, giving a reference. Every pixel
        // that is black in the reference must be red in the shown picture, and every other pixel
        // must match.
        keyboard.DrawCodes(&answers);
        const QImage drawn = learn.imMoji->Picture().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), drawn.size());
        int red = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const bool stroke = drawn.pixel(x, y) == qRgb(0, 0, 0);
                EXPECT_EQ(shown.pixel(x, y), stroke ? qRgb(255, 0, 0) : drawn.pixel(x, y));
                red += stroke ? 1 : 0;
            }
        // At least one stroke must exist, so that an empty drawing cannot pass the pixel loop.
        EXPECT_GT(red, 0);
    });
}

TEST_F(StudyWindow, NextCloseAndTheCloseBoxGiveTheirResults) {
    // Study mode's Next gives mrYes. Word 0's explanation is shown during its display, and word 1
    // has none, so the count stays at one.
    EXPECT_EQ(Show(lmStudy, 0, [&] { learn.btNext->click(); }), platform::mrYes);
    EXPECT_THAT(explanations, ElementsAre("expl"));  // study shows the explanation before Next
    EXPECT_EQ(Show(lmStudy, 1, [&] { learn.btNext->click(); }), platform::mrYes);
    EXPECT_EQ(explanations.size(), 1u);
    // The close button and the C1 action both give mrOk; the window's close box gives mrCancel.
    EXPECT_EQ(Show(lmK2J, 0, [&] { learn.btClose->click(); }), platform::mrOk);
    EXPECT_EQ(Show(lmK2J, 0, [&] { learn.C1->trigger(); }), platform::mrOk);
    EXPECT_EQ(Show(lmJ2K, 0, [&] { learn.close(); }), platform::mrCancel);
}

TEST_F(StudyWindow, InTheJ2KQuizTheStudyWindowTakesTheTypingAndEnterJudges) {
    Show(lmJ2K, 1, [&] {
        // The judge button starts with the focus, yet the keys below must reach the composer and
        // not press it.
        ASSERT_EQ(learn.focusWidget(), learn.btHantei);
        // 말, a space and BackSpace: all reach the composer, none presses the focused button.
        QTest::keyClicks(learn.btHantei, "akf");
        QTest::keyClick(learn.btHantei, Qt::Key_Space);
        QTest::keyClick(learn.btHantei, Qt::Key_Backspace);
        // Ctrl and Alt keep their meaning in the study window.
        QTest::keyClick(learn.btHantei, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(learn.btHantei, Qt::Key_F, Qt::AltModifier);
        Codes typed;
        keyboard.Keyboard.GetCodes(typed);
        // Ctrl+A and Alt+F added nothing to the composed text.
        EXPECT_EQ(typed, (Codes{kMal, 0}));
        // Nothing is judged until Return.
        EXPECT_TRUE(learn.lbHantei->text().isEmpty());
        QTest::keyClick(learn.btHantei, Qt::Key_Return);
        EXPECT_EQ(learn.lbHantei->text(), QStringLiteral("○"));
        // Judged: the keys are the study window's own again.
        QTest::keyClick(learn.btNext, Qt::Key_R);
        keyboard.Keyboard.GetCodes(typed);
        EXPECT_EQ(typed, (Codes{kMal, 0}));
    });
    // Shift gives the double consonant; in the other modes the keys stay in the study window.
    Show(lmJ2K, 0, [&] {
        QTest::keyClick(learn.btHantei, Qt::Key_R, Qt::ShiftModifier);
        Codes typed;
        keyboard.Keyboard.GetCodes(typed);
        // Shift+R gives 0x1101, where "r" alone gave 0x1100 above.
        EXPECT_EQ(typed, (Codes{0x1101}));
    });
    Show(lmK2J, 2, [&] {
        // In K2J the keys go into edJapan as plain text, and Return judges the answer there too.
        QTest::keyClicks(learn.edJapan, "ab");
        EXPECT_EQ(learn.edJapan->text(), QStringLiteral("ab"));
        QTest::keyClick(learn.edJapan, Qt::Key_Return);  // judges there too
        EXPECT_EQ(learn.lbHantei->text(), QStringLiteral("○"));
    });
}

TEST_F(StudyWindow, TheKeyboardComesBackNormalAfterTheApplicationWasMinimised) {
    Show(lmJ2K, 0, [&] {
        // Minimised during the first display; the assertion after Show shows it stays minimised.
        // The next J2K display must bring it back visible and not minimised.
        keyboard.showMinimized();
        learn.btClose->click();
    });
    ASSERT_TRUE(keyboard.isMinimized());
    Show(lmJ2K, 0, [&] {
        EXPECT_TRUE(keyboard.isVisible());
        EXPECT_FALSE(keyboard.isMinimized());
    });
}

TEST_F(StudyWindow, TheTitleShowsItsFirstLinesWholeAndOnOneLineEach) {
    // Sixty copies of one two-byte character, far more than the title label holds.
    std::string long_title;
    for (int i = 0; i < 60; ++i)
        long_title += "\x82\xA0";  // あ
    const struct {
        std::string title;
        QString shown;  // empty: the first lines of the title, whole characters
    } cases[] = {
        {"Lesson\r\n1", QStringLiteral("Lesson  1")},
        {"", QString()},
        {long_title, QString()},
    };
    // CR LF shows as two spaces, and an empty title shows nothing. The long title is checked
    // against limits rather than an exact text.
    for (const auto& c : cases) {
        material.Title = c.title;
        Show(lmStudy, 0, [] {});
        const QString shown = learn.lbTanName->text();
        if (!c.shown.isEmpty() || c.title.empty()) {
            EXPECT_EQ(shown, c.shown);
            continue;
        }
        const QStringList lines = shown.split(QLatin1Char('\n'));
        // With the line breaks removed, the shown text must be a prefix of the sixty characters,
        // so no character is cut or altered.
        EXPECT_TRUE(QString(60, QChar(0x3042)).startsWith(QString(shown).remove('\n')));
        // Fewer characters than the full title plus its breaks, so the title was shortened.
        EXPECT_LT(shown.size(), 60 + lines.size() - 1);
        const QFontMetrics metrics(learn.lbTanName->font());
        // All lines must fit 29 pixels of height, with half a line of slack, and each line must
        // fit 257 pixels of width.
        EXPECT_LE(lines.size() * metrics.height(), 29 + metrics.height() / 2);
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), 257);
    }
}

TEST_F(StudyWindow, HelpOpensTheTopicOfTheMode) {
    const platform::THelpRecorder help;
    for (const TLearnMode mode : {lmStudy, lmK2J, lmJ2K})
        Show(mode, 0, [&] { learn.H1->trigger(); });
    // One topic per mode in loop order: 9 for study, 13 for K2J and 18 for J2K.
    EXPECT_THAT(help.topics, ElementsAre(9, 13, 18));
}

}  // namespace
}  // namespace zelpa
