/*
 * Drives the keyboard window with simulated keys and clicks, after the fixture has shown and
 * activated it. The tests cover how keys map to jamo and compose through Text(), which button
 * takes focus and shows the keyboard focus mark, and the tab order. They also check how syllables
 * and jamo are drawn from glyph sheets into imMoji or into another line given to ShowCodes, and
 * what screen readers and the status bar are told. The remaining tests check control geometry,
 * menu captions, and the desktop actions behind the tools and help entries.
 */
#include "keyboard/Fkeybord.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyleOption>
#include <QTest>

#include "keyboard/GlyphData.h"
#include "platform/Clipboard.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "support/KeyboardWindowTest.h"
#include "support/QStringPrinter.h"
#include "support/TempFolder.h"
#include "support/TestFolder.h"

namespace zelpa {
namespace {

using Codes = std::vector<std::int32_t>;

constexpr std::int32_t kGa = 0xAC00;
constexpr std::int32_t kGan = 0xAC04;
constexpr std::int32_t kKka = 0xAE4C;
constexpr std::int32_t kHan = 0xD55C;
constexpr std::int32_t kDalg = 0xB2ED;

class KeyboardWindow : public TKeyboardWindowTest {
  protected:
    // Keys only reach the window once it is active, so the test stops here if it never becomes
    // active.
    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // A key press goes where a real one goes: to the focused control, else to the window.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // focusWidget() is null when nothing has focus, so the window itself takes the key.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, key, modifiers);
    }

    // Qt's letter keys use the uppercase character codes, so 'g' becomes Key_G pressed without
    // Shift.
    void Type(const char* letters) {
        for (const char* c = letters; *c; ++c)
            Press(static_cast<Qt::Key>(std::toupper(*c)));
    }

    // Treats colour index 0 as blank; any other index anywhere in the picture counts as drawn.
    static bool AllWhite(const QImage& picture) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelIndex(x, y) != 0)
                    return false;
        return true;
    }
};

// keys are pressed in order, and text is the whole Text() expected afterwards.
struct TKeyCase {
    const char* what;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    Codes text;
};

TEST_F(KeyboardWindow, KeyMapFollowsTheTwoSetLayout) {
    const auto plain = Qt::NoModifier;
    const auto shift = Qt::ShiftModifier;
    const auto ctrl = Qt::ControlModifier;
    const TKeyCase cases[] = {
        {"r k s", {{Qt::Key_R, plain}, {Qt::Key_K, plain}, {Qt::Key_S, plain}}, {kGan}},
        {"Shift+R k", {{Qt::Key_R, shift}, {Qt::Key_K, plain}}, {kKka}},
        {"Shift+K has no shifted jamo", {{Qt::Key_K, shift}}, {0x1161, 0}},
        {"Shift+O, Shift+P", {{Qt::Key_O, shift}, {Qt::Key_P, shift}}, {0x1164, 0x1168, 0}},
        {"Ctrl+A enters its jamo", {{Qt::Key_A, ctrl}}, {0x1106}},
        {"Ctrl+V with Shift still pastes", {{Qt::Key_V, ctrl | shift}}, {0}},
        {"space ends the syllable",
         {{Qt::Key_R, plain}, {Qt::Key_K, plain}, {Qt::Key_Space, plain}, {Qt::Key_R, plain}},
         {kGa, 32, 0x1100}},
        {"backspace",
         {{Qt::Key_R, plain}, {Qt::Key_K, plain}, {Qt::Key_Backspace, plain}},
         {0x1100}},
        {"backspace on nothing", {{Qt::Key_Backspace, plain}}, {0}},
        {"digits, Enter and arrows do nothing",
         {{Qt::Key_1, plain}, {Qt::Key_Return, plain}, {Qt::Key_Left, plain}},
         {0}},
    };
    for (const TKeyCase& c : cases) {
        // Clearing first keeps each case independent of whatever the previous case left composing.
        window.btClearClick();
        for (const auto& [key, modifiers] : c.keys)
            Press(key, modifiers);
        EXPECT_EQ(Text(), c.text) << c.what;
    }
}

TEST_F(KeyboardWindow, ALetterFocusesItsJamoButton) {
    Press(Qt::Key_E, Qt::ShiftModifier);
    // Shift+E is expected to focus the button with tag 5, not to leave focus where it was.
    EXPECT_EQ(QApplication::focusWidget(), window.JamoButton(5));  // ㄸ
}

// Whether the style draws the control's focus mark: it needs the focus, moved by keyboard.
bool ShowsFocusMark(const QWidget& control) {
    // initFrom copies the widget's focus state. The mark needs both flags, so focus that came from
    // a mouse click gives HasFocus without KeyboardFocusChange, and this returns false.
    QStyleOption option;
    option.initFrom(&control);
    const QStyle::State mark = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    return (option.state & mark) == mark;
}

TEST_F(KeyboardWindow, EachKeyShowsTheFocusMarkOnItsButton) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* button;
    } cases[] = {
        {Qt::Key_E, Qt::ShiftModifier, window.JamoButton(5)},  // ㄸ
        {Qt::Key_K, Qt::NoModifier, window.JamoButton(50)},    // ㅏ
        {Qt::Key_K, Qt::NoModifier, window.JamoButton(50)},    // the same button again
        {Qt::Key_Space, Qt::NoModifier, window.btSpace},
        {Qt::Key_Backspace, Qt::NoModifier, window.btBack},
        {Qt::Key_R, Qt::NoModifier, window.JamoButton(1)},  // ㄱ
    };
    // A click moves the focus as a mouse does, without the mark.
    QTest::mouseClick(window.JamoButton(3), Qt::LeftButton);
    // The key for the same button is pressed twice in a row, so the mark must stay on a button
    // that already has focus.
    for (const auto& c : cases) {
        Press(c.key, c.modifiers);
        EXPECT_TRUE(c.button->hasFocus()) << c.button->objectName().toStdString();
        EXPECT_TRUE(ShowsFocusMark(*c.button)) << c.button->objectName().toStdString();
    }
}

TEST_F(KeyboardWindow, KeysActOnceAlsoWhileAnotherWindowIsActive) {
    // As after the pattern dialog, or beside the study window: the keyboard window still gets the
    // keys, but the application's focus lies elsewhere.
    window.JamoButton(1)->setFocus(Qt::MouseFocusReason);
    QWidget other;
    auto* edit = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);

    // Keys go straight to the keyboard window's handle and bypass the application focus, which
    // lies in the line edit.
    for (const Qt::Key key : {Qt::Key_R, Qt::Key_K, Qt::Key_Space, Qt::Key_S, Qt::Key_Backspace,
                              Qt::Key_Space, Qt::Key_Z})
        QTest::keyClick(window.windowHandle(), key);
    // R and K compose 가, and Space ends it. S adds a lone jamo that Backspace removes again. The
    // second Space and the Z that follows give the rest of the list.
    EXPECT_EQ(Text(), (Codes{kGa, 32, 32, 0x110F}));  // 가, two spaces, ㅋ
    // Focus follows the last key, Z, to its button.
    EXPECT_EQ(window.focusWidget(), window.JamoButton(16));
    EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange));
    // The line edit stays empty, so no key was handled by both windows.
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(KeyboardWindow, TabFollowsTheRowsOnScreen) {
    QWidget* control = window.JamoButton(1);
    std::vector<QString> order;
    // 46 stops cover the 40 jamo buttons and the 6 command buttons. The focus chain wraps around,
    // and widgets without tab focus, such as imMoji, are skipped.
    for (int i = 0; i < 46; ++i) {
        order.push_back(control->objectName());
        control = control->nextInFocusChain();
        while (!(control->focusPolicy() & Qt::TabFocus))
            control = control->nextInFocusChain();
    }
    // Each row left to right: the consonants, the double consonants, both vowel rows.
    const std::vector<QString> expected{
        "bbG",    "bbN",     "bbD",    "bbL",     "bbM",     "bbB",    "bbS",    "bbNG",
        "bbJ",    "bbCH",    "bbKH",   "bbTH",    "bbPH",    "bbH",    "bbGG",   "bbDD",
        "bbBB",   "bbSS",    "bbJJ",   "bbA",     "bbYA",    "bbO1",   "bbYO1",  "bbO2",
        "bbYO2",  "bbU1",    "bbYU",   "bbU2",    "bbI",     "bbAE1",  "bbYAE1", "bbOE1",
        "bbYOE1", "bbOA",    "bbOAE",  "bbOI",    "bbUO",    "bbUOI",  "bbUI",   "bbUI2",
        "btBack", "btClear", "btCopy", "btPaste", "btSpace", "btClose"};
    EXPECT_EQ(order, expected);
}

// A focused push button would normally click on Space as well. The two spaces alone in Text() show
// that the window consumed the key.
TEST_F(KeyboardWindow, SpaceIsConsumedAndNeverAlsoPressesTheFocusedButton) {
    window.JamoButton(1)->setFocus();
    Press(Qt::Key_Space);
    Press(Qt::Key_Space);
    EXPECT_EQ(Text(), (Codes{32, 32, 0}));
    EXPECT_EQ(QApplication::focusWidget(), window.btSpace);
}

TEST_F(KeyboardWindow, JamoButtonsComposeThroughTheirTags) {
    // Tags 4, 50, 6 and 1 compose the single syllable kDalg. The later Space and Backspace cancel
    // each other and leave the syllable in place.
    for (int code : {4, 50, 6, 1})
        QTest::mouseClick(window.JamoButton(code), Qt::LeftButton);
    EXPECT_EQ(Text(), (Codes{kDalg}));
    window.btSpaceClick();
    window.btBackClick();
    EXPECT_EQ(Text(), (Codes{kDalg, 0}));
}

TEST_F(KeyboardWindow, TheLineShowsTheSyllableFromItsGlyphSheet) {
    Type("gks");  // 한
    const QImage line = window.imMoji->Picture();
    // The 18 by 18 top-left cell of the line must match sheet 18 from column 112 onward. Every
    // other pixel across the 545 by 24 line must be index 0.
    const QImage& sheet = window.GlyphSheets[18];
    ASSERT_FALSE(sheet.isNull());
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 545; ++x) {
            const bool inCell = x < 18 && y < 18;
            const int expected = inCell ? sheet.pixelIndex(112 + x, y) : 0;
            ASSERT_EQ(line.pixelIndex(x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(Text(), (Codes{kHan}));
}

TEST_F(KeyboardWindow, ClearBlanksTheLineAtOnceAlsoMidSyllable) {
    Type("rk");
    ASSERT_FALSE(AllWhite(window.imMoji->Picture()));
    window.btClearClick();
    EXPECT_TRUE(AllWhite(window.imMoji->Picture()));
    EXPECT_EQ(Text(), (Codes{0}));
}

// After ShowCodes, typing goes on in the given image and appends to its codes, while imMoji stays
// blank.
TEST_F(KeyboardWindow, ShowCodesLoadsTheListIntoAnotherImageAndTypingContinuesAfterIt) {
    platform::TImage studyLine;
    studyLine.resize(456, 24);
    const Codes word{kHan, kGa};
    window.ShowCodes(studyLine, &word);
    Type("r");
    EXPECT_EQ(Text(), (Codes{kHan, kGa, 0x1100}));
    EXPECT_EQ(&window.TargetImage(), &studyLine);
    EXPECT_EQ(studyLine.Picture().size(), QSize(456, 24));
    // The lone ㄱ is the top-left 16 × 16 of the bbG picture, at (4, 2) of cell 2.
    const QImage& glyph = window.JamoButton(1)->Glyph();
    // Cell 2 begins at x = 2 × 24 = 48, and the glyph sits 4 right and 2 down inside it.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(studyLine.Picture().pixelIndex(48 + 4 + x, 2 + y), glyph.pixelIndex(x, y));
    EXPECT_TRUE(AllWhite(window.imMoji->Picture()));

    // A null list empties both the codes and the picture of the target line.
    window.ShowCodes(studyLine, nullptr);
    EXPECT_EQ(Text(), (Codes{0}));
    EXPECT_TRUE(AllWhite(studyLine.Picture()));
}

QString AccessibleName(QWidget& control) {
    return QAccessible::queryAccessibleInterface(&control)->text(QAccessible::Name);
}

// Consonant buttons use tags 1 to 19 and vowel buttons use tags 50 to 70, so both ranges are
// sampled at their ends.
TEST_F(KeyboardWindow, EachJamoButtonIsNamedByItsJamoForScreenReaders) {
    const struct {
        int code;
        QString name;
    } cases[] = {
        {1, QStringLiteral("ㄱ")},  {2, QStringLiteral("ㄲ")},  {3, QStringLiteral("ㄴ")},
        {4, QStringLiteral("ㄷ")},  {7, QStringLiteral("ㅁ")},  {10, QStringLiteral("ㅅ")},
        {19, QStringLiteral("ㅎ")}, {50, QStringLiteral("ㅏ")}, {59, QStringLiteral("ㅘ")},
        {69, QStringLiteral("ㅢ")}, {70, QStringLiteral("ㅣ")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccessibleName(*window.JamoButton(c.code)), c.name) << c.code;
}

TEST_F(KeyboardWindow, TheTextLineIsNamedByItsTextAfterEveryEdit) {
    platform::TImage studyLine;
    studyLine.resize(456, 24);
    const Codes word{kHan, kGa};
    const struct {
        const char* what;
        std::function<void()> edit;
        QWidget* line;
        QString name;
    } steps[] = {
        {"typed", [&] { Type("gks"); }, window.imMoji, QStringLiteral("한")},
        {"a lone jamo", [&] { Type("r"); }, window.imMoji, QStringLiteral("한ㄱ")},
        {"a space", [&] { Press(Qt::Key_Space); }, window.imMoji, QStringLiteral("한ㄱ ")},
        {"backspace", [&] { Press(Qt::Key_Backspace); }, window.imMoji, QStringLiteral("한ㄱ")},
        {"cleared", [&] { window.btClearClick(); }, window.imMoji, QString()},
        {"another line", [&] { window.ShowCodes(studyLine, &word); }, &studyLine,
         QStringLiteral("한가")},
        {"typed there", [&] { Type("k"); }, &studyLine, QStringLiteral("한가ㅏ")},
        {"an answer shown", [&] { window.DrawCodes(&word); }, &studyLine, QStringLiteral("한가")},
        {"emptied", [&] { window.ShowCodes(studyLine, nullptr); }, &studyLine, QString()},
    };
    // The steps share state and must run in order. Each name is the full text of its line after
    // that step, and DrawCodes replaces the typed codes with the shown answer.
    for (const auto& step : steps) {
        step.edit();
        EXPECT_EQ(AccessibleName(*step.line), step.name) << step.what;
    }
    // Read as text, not as a picture.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.imMoji)->role(),
              QAccessible::StaticText);
}

TEST_F(KeyboardWindow, ComponentsStandWhereTheyBelong) {
    struct {
        const char* name;
        QRect geometry;
    } const cases[] = {
        {"imMoji", {8, 6, 545, 24}},     {"bbG", {8, 56, 32, 32}},
        {"bbH", {528, 56, 32, 32}},      {"bbGG", {8, 96, 32, 32}},
        {"bbJJ", {328, 96, 32, 32}},     {"bbI", {368, 168, 32, 32}},
        {"bbUI2", {408, 208, 32, 32}},   {"btBack", {488, 104, 32, 32}},
        {"btPaste", {528, 139, 32, 32}}, {"btClose", {488, 216, 75, 25}},
    };
    // Positions are relative to the central widget, so the menu bar does not move them.
    for (const auto& c : cases) {
        const auto* widget =
            window.centralWidget()->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
    }
    EXPECT_EQ(window.width(), 573);
    // The menu bar's height is subtracted so the client height can be compared on its own.
    EXPECT_EQ(window.height() - window.menuBar()->height(), 282);
    EXPECT_EQ(window.statusBar()->height(), 19);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zelpaキーボード"));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    ASSERT_EQ(window.JamoButtons.size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(window.JamoButtons[i]->Tag(), i < 19 ? i + 1 : i + 31) << i;
}

TEST_F(KeyboardWindow, HintsReachTheStatusBarFromControlsAndMenuItems) {
    struct {
        QObject* control;
        QString hint;
        bool toolTip = true;
    } const cases[] = {
        {window.JamoButton(1), QStringLiteral("読み：k・g か行・が行 キー：r")},
        {window.JamoButton(53), QStringLiteral("読み：ye いぇ段 キー：SHIFT + o")},
        {window.JamoButton(59), QString()},                     // compound vowels have no hint
        {window.btClose, QStringLiteral("終了します"), false},  // only in the status bar
        {window.btPaste,
         QStringLiteral("指定された文字コードでコピーされた韓国語を貼り付けます。")},
        {window.mmSave16, QStringLiteral("&#x12ad・・の形式でファイルに保存します")},
    };
    for (const auto& c : cases) {
        const auto* widget = qobject_cast<QWidget*>(c.control);
        const QString tip =
            widget ? widget->statusTip() : qobject_cast<QAction*>(c.control)->statusTip();
        EXPECT_EQ(tip, c.hint);
        if (widget) {
            EXPECT_EQ(widget->toolTip(), c.toolTip ? c.hint : QString()) << c.hint.toStdString();
        }
        // A placeholder message goes in first, so a hint left from the previous case cannot pass.
        // An empty hint must clear the bar.
        window.statusBar()->showMessage(QStringLiteral("-"));
        QStatusTipEvent event(tip);
        // Menu actions have no widget of their own, so their tip event goes to the menu bar.
        QApplication::sendEvent(widget ? const_cast<QWidget*>(widget) : window.menuBar(), &event);
        EXPECT_EQ(window.statusBar()->currentMessage(), c.hint);
    }
}

TEST_F(KeyboardWindow, MenuEntriesCarryTheirCaptions) {
    QStringList titles;
    for (QAction* menu : window.menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("ﾌｧｲﾙ(&F)"), QStringLiteral("編集(&E)"),
                                   QStringLiteral("ﾂｰﾙ(&T)"), QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"),
                                   QStringLiteral("ﾍﾙﾌﾟ(&H)")}));
    EXPECT_EQ(window.IER1->text(), QStringLiteral("IEへの登録(&R)"));
    EXPECT_EQ(window.mmProp->text(), QStringLiteral("設定(&P)"));
    EXPECT_FALSE(window.mmField->isEnabled());
}

// There is no expectation here. The test fails only if the destroyed window still handles tips
// sent to another widget, which would crash.
TEST(KeyboardWindowLifetime, HintsAfterTheWindowIsGoneReachNoOne) {
    TTestProgramFolder folder;
    { TfrmKeyboard window("jamkey.dat"); }
    QWidget other;
    QStatusTipEvent tip(QStringLiteral("hint"));
    QApplication::sendEvent(&other, &tip);  // must not reach the destroyed window
}

TEST_F(KeyboardWindow, TheToolsAndHelpEntriesReachTheDesktop) {
    const TTempFolder xdg;
    // The XDG scope and the shell recorder keep the desktop entries in a temporary folder and
    // record opened targets instead of launching anything.
    const platform::TXdgFoldersScope folders(QString::fromStdString(xdg.Path().string()));
    const platform::TShellRecorder shell;
    // The entry toggles between adding and removing, and its caption follows each time.
    window.IER1->trigger();
    EXPECT_EQ(window.IER1->text(), QStringLiteral("IEのツールバーから削除(&R)"));
    window.IER1->trigger();
    EXPECT_EQ(window.IER1->text(), QStringLiteral("IEへの登録(&R)"));
    window.U1->trigger();
    window.mmHome->trigger();
    // Each toggle and U1 show one message box in that order. The single recorded open comes from
    // U1 or mmHome.
    ASSERT_EQ(messages.messages.size(), 3u);
    EXPECT_EQ(messages.messages[0].caption, QStringLiteral("IEに登録"));
    EXPECT_EQ(messages.messages[1].caption, QStringLiteral("IEから削除"));
    EXPECT_EQ(messages.messages[2].caption, QStringLiteral("ｱﾝｲﾝｽﾄｰﾙの準備"));
    EXPECT_EQ(shell.opened.size(), 1u);
}

}  // namespace
}  // namespace zelpa
