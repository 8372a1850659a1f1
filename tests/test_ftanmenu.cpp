// The menu window on the offscreen platform: material discovery, the remembered material, the
// material choice and help.
#include "trainer/Ftanmenu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "keyboard/Fkeybord.h"
#include "keyboard/Fptndlg.h"
#include "platform/Help.h"
#include "platform/Modal.h"
#include "support/SorvelWindows.h"
#include "support/TempFolder.h"
#include "support/TestFolder.h"
#include "trainer/Fktgstmi.h"
#include "trainer/Flearn.h"
#include "trainer/Frmelcd.h"
#include "trainer/Fskyzi.h"
#include "vocabulary/Lesson.h"

namespace zelpa {
namespace {

using ::testing::ElementsAre;

// Reads the file as raw bytes; a missing file yields an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes materials and config.dat under `folder`. Start rebuilds the windows, so each start reads
// the files anew, and destroying the menu writes config.dat.
class Menu : public ::testing::Test, protected TSorvelTestWindows {
  protected:
    // A material file with one word, its title code page 932 bytes.
    std::string Material(const std::string& relative, const std::string& title) {
        const std::filesystem::path path = folder / relative;
        // Creates any missing folders, so nested relative paths such as "deep/er/c.ktg.bak" can be
        // written.
        std::filesystem::create_directories(path.parent_path());
        TTangoList material;
        material.Title = title;
        TTango& word = material.AddNewWord();
        word.Japan = "a";
        word.Hangul = {0xAC00};
        material.SaveToFile(path);
        // The path is returned as a string, in the form that KyozaiPath and KyozaiList are
        // compared against.
        return path.string();
    }
    void Remember(const std::string& content) {
        // Replaces config.dat with `content` verbatim; no line ending is added.
        std::ofstream(folder / "config.dat", std::ios::binary) << content;
    }
    std::string Config() const { return ReadAll(folder / "config.dat"); }

    // Creates the windows as the program does.
    void Start() {
        // The study window is released before its parent menu is replaced. If the menu went first,
        // it would destroy the child that this unique_ptr still holds.
        learn.reset();
        menu = std::make_unique<TfrmTanMenu>();
        HandOverWindows();
    }
    // Creates the windows besides the menu and hands them over.
    void HandOverWindows() {
        learn = std::make_unique<TfrmLearn>(menu.get());
        // Both windows borrow the same lent set, so they share the learning windows.
        const TLearningWindows windows = Lent(*menu, *learn);
        menu->Borrow(windows);
        learn->Borrow(windows);
    }
    // Chooses entry `index` in the material choice and answers `result`.
    void ChooseWith(int index, int result) {
        // Ends the previous driver scope before the next one starts, so only one driver answers
        // displays.
        driver.reset();
        // The driver expects the material choice. It records every title the combo box lists,
        // selects `index` (-1 selects none) and returns `result` as the dialog's answer.
        driver.emplace([this, index, result](QDialog& form) {
            EXPECT_EQ(&form, &select);
            shownTitles.clear();
            for (int i = 0; i < select.cbKyozai->count(); ++i)
                shownTitles.push_back(select.cbKyozai->itemText(i).toStdString());
            select.cbKyozai->setCurrentIndex(index);
            return result;
        });
        menu->btSelectClick();
    }

    platform::TMessageBoxRecorder messages;
    platform::THelpRecorder help;
    // Optional, so a test can replace the driver part way through, or run with none.
    std::optional<platform::TModalDriverScope> driver;
    std::vector<std::string> shownTitles;
    std::unique_ptr<TfrmTanMenu> menu;
    // A child of the menu window: it goes first.
    std::unique_ptr<TfrmLearn> learn;
};

TEST_F(Menu, HasItsCaptionSizeAndButtonColumn) {
    Start();
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Vestra"));
    EXPECT_EQ(menu->size(), QSize(349, 363));
    EXPECT_EQ(menu->lbTitle1->text(), QStringLiteral("Vestra"));
    // lbTitle2 is the same title offset by (2, 3) from lbTitle1, drawn as its shadow.
    EXPECT_EQ(menu->lbTitle2->geometry().topLeft(),
              menu->lbTitle1->geometry().topLeft() + QPoint(2, 3));
    const std::vector<std::pair<QPushButton*, const char*>> column{
        {menu->btSelect, "教材選択"},
        {menu->btView, "基本学習"},
        {menu->btK2J, "韓国語->日本語"},
        {menu->btJ2K, "日本語->韓国語"},
        {menu->btMelMag, "メルマガコード入力"},
        {menu->btHelp, "ヘルプ"},
        {menu->btClose, "閉じる"}};
    // Seven buttons of equal size on one left edge, each lower than the one before.
    for (std::size_t i = 0; i < column.size(); ++i) {
        QPushButton* button = column[i].first;
        EXPECT_EQ(button->text(), QString::fromUtf8(column[i].second));
        EXPECT_EQ(button->size(), QSize(121, 25));
        if (i > 0) {
            EXPECT_GT(button->y(), column[i - 1].first->y());
        }
        EXPECT_EQ(button->x(), menu->btSelect->x());
    }
}

TEST_F(Menu, ShowsTheChoiceOnlyWithTwoOrMoreMaterials) {
    const struct {
        std::vector<std::string> materials;
        bool shown;
    } cases[] = {{{}, false},
                 {{"a.ktg"}, false},
                 {{"a.ktg", "b.ktg"}, true},
                 {{"a.ktg", "b.ktg", "c.ktg"}, true}};
    // Files are not deleted between cases. Each case rewrites the earlier names and adds one, so
    // the files on disk always match the case's list.
    for (const auto& c : cases) {
        for (const std::string& name : c.materials)
            Material(name, "T");
        Start();
        EXPECT_EQ(menu->KyozaiList().size(), c.materials.size());
        // isVisibleTo is used because the menu itself is never shown here.
        EXPECT_EQ(menu->btSelect->isVisibleTo(menu.get()), c.shown) << c.materials.size();
    }
}

TEST_F(Menu, FindsMaterialsInSubFoldersSortedIgnoringCase) {
    const std::string b = Material("sub/B.KTG", "b");
    const std::string a = Material("a.ktg", "a");
    const std::string c = Material("deep/er/c.ktg.bak", "c");
    Start();
    // Whole paths are compared ignoring case: "a.ktg" before "deep/…" before "sub/…". A ".ktg.bak"
    // name is found too.
    EXPECT_THAT(menu->KyozaiList(), ElementsAre(a, c, b));  // by the whole path
}

TEST_F(Menu, AMaterialHandedOverAtStartIsChosenAndOneFromElsewhereCopiedOnlyWhenAsked) {
    const std::string inside = Material("sub/in.ktg", "\x93\xe0");  // 内
    Material("a.ktg", "a");
    const TTempFolder elsewhere;
    const std::string outside = (elsewhere.Path() / "out.ktg").string();
    // A byte-for-byte copy of the inside material, placed outside the program folder.
    std::filesystem::copy_file(inside, outside);
    Start();

    menu->OpenKyozaiFile(inside);
    EXPECT_EQ(menu->KyozaiPath(), inside);
    EXPECT_TRUE(messages.messages.empty()) << "a material of the program folder is not copied";

    // Answering mrNo to the copy question keeps the current material and copies nothing.
    messages.answers = {platform::mrNo};
    menu->OpenKyozaiFile(outside);
    EXPECT_EQ(menu->KyozaiPath(), inside);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.ktg"));

    messages.answers = {platform::mrYes};
    menu->OpenKyozaiFile(outside);
    // With mrYes, the file is copied into the program folder under its own name, chosen, and
    // listed as a third material.
    EXPECT_EQ(menu->KyozaiPath(), folder.Path() + "out.ktg");
    EXPECT_EQ(ReadAll(folder / "out.ktg"), ReadAll(outside));
    EXPECT_EQ(menu->KyozaiList().size(), 3u);

    // A material of that name in the program folder is never written over.
    messages.messages.clear();
    messages.answers = {platform::mrYes};
    // Appending makes the outside file differ from the copy already made, so an overwrite would
    // show. Two messages are expected: the copy question and the refusal.
    std::ofstream(outside, std::ios::app) << "more";
    menu->OpenKyozaiFile(outside);
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_TRUE(
        messages.messages[1].text.startsWith(QStringLiteral("同じ名前の教材がすでにあります")));
    EXPECT_NE(ReadAll(folder / "out.ktg"), ReadAll(outside));
}

TEST_F(Menu, LoadsTheRememberedMaterialElseTheFirst) {
    const std::string first = Material("a.ktg", "first");
    const std::string odd = Material("\xFF\xFE/odd.ktg", "odd");  // a folder name that is no text
    const std::string second = Material("b.ktg", "second");
    const struct {
        std::optional<std::string> config;
        std::string selected;
    } cases[] = {
        {std::nullopt, first},
        {"", first},
        {"\r\n", first},
        {folder.Path() + "B.KTG\r\n", second},
        {folder.Path() + "gone.ktg\r\n", first},
        {odd + "\r\n", odd},
        {second, second},
    };
    // Each case starts from a removed config.dat. Missing, empty, blank or vanished-file configs
    // fall back to the first sorted material. Names match ignoring case, a line ending is
    // optional, and the path is written back with CR LF when the windows are destroyed.
    for (const auto& c : cases) {
        std::filesystem::remove(folder / "config.dat");
        if (c.config)
            Remember(*c.config);
        Start();
        EXPECT_EQ(menu->KyozaiPath(), c.selected) << c.config.value_or("(none)");
        EXPECT_EQ(menu->TangoList().Count(), 1);
        // Destroying the windows is what writes config.dat.
        learn.reset();
        menu.reset();
        EXPECT_EQ(Config(), c.selected + "\r\n");
    }
}

TEST_F(Menu, WithoutMaterialsRemembersAnEmptyLine) {
    Remember("/somewhere/x.ktg\r\n");
    Start();
    EXPECT_EQ(menu->KyozaiPath(), "");
    EXPECT_EQ(menu->TangoList().Count(), 0);
    learn.reset();
    menu.reset();
    // With no material loaded, the remembered path is replaced by an empty line.
    EXPECT_EQ(Config(), "\r\n");
}

TEST_F(Menu, ChoosingAMaterialShowsItsTitleAndIsRememberedAtExit) {
    const std::string a = Material("a.ktg", "\x8A\xEE\x96\x7B");  // 基本
    const std::string b = Material("b.ktg", "\x90\x94");          // 数
    Start();
    ChooseWith(1, platform::mrOk);
    // The choice lists titles converted to text, in the order of the sorted paths.
    EXPECT_THAT(shownTitles, ElementsAre("基本", "数"));
    EXPECT_EQ(menu->KyozaiPath(), b);
    // Choosing a material shows its title in both labels and in the window caption.
    for (const QString& shown :
         {menu->lbTitle1->text(), menu->lbTitle2->text(), menu->windowTitle()})
        EXPECT_EQ(shown, QStringLiteral("数"));
    learn.reset();
    menu.reset();
    EXPECT_EQ(Config(), b + "\r\n");
}

TEST_F(Menu, ALongOrBrokenTitleShowsOnOneLineInWholeWords) {
    Material("a.ktg", "a");
    Material("b.ktg", "Lesson\r\none two three four five six seven eight nine ten");
    Start();
    ChooseWith(1, platform::mrOk);
    const QString shown = menu->lbTitle1->text();
    // CR LF becomes two spaces, line breaks are dropped, and the label text is cut between words
    // to fit the label width. The caption keeps the whole title.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Lesson  one"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1Char('\n')));
    EXPECT_TRUE(QStringLiteral("Lesson  one two three four five six seven eight nine ten")
                    .startsWith(shown + QLatin1Char(' ')))
        << shown.toStdString();  // cut between words
    EXPECT_LE(QFontMetrics(menu->lbTitle1->font()).horizontalAdvance(shown),
              menu->lbTitle1->width());
    EXPECT_EQ(menu->lbTitle2->text(), shown);
    EXPECT_EQ(menu->windowTitle(),
              QStringLiteral("Lesson  one two three four five six seven eight nine ten"));
}

TEST_F(Menu, CancelNoChoiceOrAVanishedFileChangeNothing) {
    const std::string a = Material("a.ktg", "a");
    const std::string b = Material("b.ktg", "b");
    Start();
    // Cancel and a choice of no entry both leave "a" loaded and show no message.
    ChooseWith(1, platform::mrCancel);
    ChooseWith(-1, platform::mrOk);
    EXPECT_EQ(menu->KyozaiPath(), a);
    EXPECT_TRUE(messages.messages.empty());

    // The file is removed after it was listed, so choosing it shows one Stop message, keeps "a"
    // and leaves the caption at "Vestra".
    std::filesystem::remove(b);
    ChooseWith(1, platform::mrOk);
    EXPECT_EQ(menu->KyozaiPath(), a);
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Vestra"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].icon, platform::TMsgIcon::Stop);
}

TEST_F(Menu, WindowsHandedOverLaterAreMadeOnceWhenAHandlerFirstNeedsThem) {
    const std::string a = Material("a.ktg", "a");
    Material("b.ktg", "b");
    learn.reset();
    menu = std::make_unique<TfrmTanMenu>();
    int made = 0;
    // The factory is counted each time it runs; only the first choice needs the windows, and later
    // choices reuse them.
    menu->BorrowLater([&] {
        ++made;
        HandOverWindows();
    });
    EXPECT_EQ(made, 0);
    ChooseWith(1, platform::mrOk);
    ChooseWith(0, platform::mrOk);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(menu->KyozaiPath(), a);
}

TEST_F(Menu, TheChoiceShowsEqualTitlesApartAndAnUnreadableFileAsEmpty) {
    Material("a.ktg", "same");
    Material("b.ktg", "same");
    // c.ktg has no material format, so its title shows as empty. d.ktg loses four bytes at its end
    // but keeps its title. Equal titles are both listed.
    std::ofstream(folder / "c.ktg", std::ios::binary) << "damaged";
    // Damaged after its header: the title still reads.
    const std::string cut = Material("d.ktg", "cut");
    const std::string bytes = ReadAll(cut);
    std::ofstream(cut, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 4);
    Start();
    ChooseWith(-1, platform::mrCancel);
    EXPECT_THAT(shownTitles, ElementsAre("same", "same", "", "cut"));
}

TEST_F(Menu, ALessonOfTheCurrentMaterialsNameIsTakenIntoTheMenu) {
    const std::string current = Material("L.ktg", "L");
    Start();
    TTango word;
    word.Japan = "new";
    word.Hangul = {0xD55C};
    // The lesson code carries one new word and the name "L", the same name as the current material
    // file L.ktg.
    const std::string code = *WriteLessonCode({"", "L", ""}, word);
    // Fills the code dialog and answers it with mrOk; every other display is answered with mrYes.
    driver.emplace([&](QDialog& form) {
        if (&form == &melCode) {
            melCode.mmCode->setPlainText(QString::fromStdString(code));
            return static_cast<int>(platform::mrOk);
        }
        return static_cast<int>(platform::mrYes);  // every display of the study window: Next
    });
    menu->btMelMagClick();
    // The new word joins the current material, which stays selected.
    EXPECT_EQ(menu->TangoList().Count(), 2);
    EXPECT_EQ(menu->KyozaiPath(), current);
}

TEST_F(Menu, ADamagedMaterialIsNeverWrittenOver) {
    Material("a.ktg", "a");
    const std::string damaged = Material("b.ktg", "b");
    std::string bytes = ReadAll(damaged);
    bytes.resize(bytes.size() - 4);  // its last check is gone
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << bytes;
    // Remembered, so that Start loads the damaged file as the current material.
    Remember(damaged + "\r\n");
    Start();
    int displays = 0;
    driver.emplace([&](QDialog&) {
        ++displays;
        return static_cast<int>(platform::mrYes);
    });
    const struct {
        void (TfrmTanMenu::*handler)();
        const char* caption;
    } runs[] = {
        {&TfrmTanMenu::btViewClick, "学習"},
        {&TfrmTanMenu::btK2JClick, "出題(韓->日)"},
        {&TfrmTanMenu::btJ2KClick, "出題(日->韓)"},
    };
    // Each handler refuses with one Stop message that names the file and uses its mode's caption,
    // and never opens the study window.
    for (const auto& run : runs) {
        messages.messages.clear();
        (menu.get()->*run.handler)();
        ASSERT_EQ(messages.messages.size(), 1u) << run.caption;
        EXPECT_EQ(messages.messages[0].caption, QString::fromUtf8(run.caption));
        EXPECT_EQ(messages.messages[0].icon, platform::TMsgIcon::Stop);
        EXPECT_TRUE(messages.messages[0].text.contains(QString::fromStdString(damaged)));
    }
    EXPECT_EQ(displays, 0);
    // The damaged file's bytes are left exactly as they were.
    EXPECT_EQ(ReadAll(damaged), bytes);
}

TEST_F(Menu, AScreenReaderSeesAWindowNamedByItsCaptionWithoutTheTitlesShadow) {
    Start();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(menu.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Vestra"));
    bool titleSeen = false;
    for (int i = 0; i < window->childCount(); ++i) {
        // The shadow label is kept from screen readers, while lbTitle1 must be among the children;
        // every child index must round-trip through indexOfChild.
        EXPECT_NE(window->child(i)->object(), menu->lbTitle2);
        titleSeen = titleSeen || window->child(i)->object() == menu->lbTitle1;
        EXPECT_EQ(window->indexOfChild(window->child(i)), i);
    }
    EXPECT_TRUE(titleSeen);
}

TEST_F(Menu, ReturnAndEnterPressTheFocusedButton) {
    Start();
    menu->show();
    menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    menu->btHelp->setFocus();
    QTest::keyClick(menu->btHelp, Qt::Key_Return);
    QTest::keyClick(menu->btHelp, Qt::Key_Enter);
    // Return and Enter each press the focused Help button, so topic 3 opens twice.
    EXPECT_THAT(help.topics, ElementsAre(3, 3));
}

TEST_F(Menu, TheTolerantJudgeIsOffAtFirstAndKeptForTheNextStart) {
    Start();
    EXPECT_EQ(menu->cbTolerant->text(), QStringLiteral("ゆるやかな判定"));
    EXPECT_FALSE(menu->cbTolerant->isChecked());
    // sorvel.ini does not exist until the box is first clicked. Each click writes the setting, and
    // a fresh Start reads it back.
    EXPECT_FALSE(std::filesystem::exists(folder / "sorvel.ini"));
    for (const bool tolerant : {true, false}) {
        menu->cbTolerant->click();
        EXPECT_THAT(ReadAll(folder / "sorvel.ini"),
                    ::testing::HasSubstr(tolerant ? "tolerant=true" : "tolerant=false"));
        Start();
        EXPECT_EQ(menu->cbTolerant->isChecked(), tolerant);
    }
}

TEST_F(Menu, HelpOpensTopicThreeAlsoByF1) {
    Start();
    menu->btHelpClick();
    menu->show();
    menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    QTest::keyClick(menu.get(), Qt::Key_F1);
    // The Help button and F1 on the shown menu both open topic 3.
    EXPECT_THAT(help.topics, ElementsAre(3, 3));
}

}  // namespace
}  // namespace zelpa
