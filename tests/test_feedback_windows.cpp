// The summary at the end of a quiz run, the results window and the menu's 成績 button, on the
// offscreen platform with the modal loop driven by the test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <functional>

#include "keyboard/Fkeybord.h"
#include "keyboard/Fptndlg.h"
#include "platform/Modal.h"
#include "platform/Widgets.h"
#include "support/SorvelWindows.h"
#include "support/TestFolder.h"
#include "trainer/Fdiff.h"
#include "trainer/Fktgstmi.h"
#include "trainer/Flearn.h"
#include "trainer/Fresults.h"
#include "trainer/Frmelcd.h"
#include "trainer/Fskyzi.h"
#include "trainer/Fsummary.h"
#include "trainer/Ftanmenu.h"

namespace zelpa {
namespace {

using ::testing::ElementsAre;

// The Korean texts (as screen readers read them) and Japanese texts of a word list, row by row.
std::vector<std::string> Rows(QScrollArea* list) {
    std::vector<std::string> rows;
    for (QObject* child : list->widget()->children()) {
        if (const auto* picture = dynamic_cast<platform::TImage*>(child))
            rows.push_back(picture->accessibleName().toStdString());
        else if (const auto* label = dynamic_cast<QLabel*>(child))
            rows.back() += " " + label->text().toStdString();
    }
    return rows;
}

class FeedbackWindows : public ::testing::Test, protected TSorvelTestWindows {
  protected:
    FeedbackWindows() {
        menu.Borrow(Lent(menu, learn));
        learn.Borrow(Lent(menu, learn));
        material.Title = "T";
        for (const auto& [japan, hangul] :
             std::vector<std::pair<std::string, std::vector<std::int32_t>>>{
                 {"a", {0xD55C}}, {"b", {0xB9D0}}, {"c", {0xAC00, 0xAC00}}, {"d", {0xAE00}}}) {
            TTango& word = material.AddNewWord();
            word.Japan = japan;
            word.Hangul = hangul;
        }
    }
    // Runs `work` while `form` is shown modally and answers with the form's result.
    template <class Form>
    platform::TModalDriverScope Driving(Form& form, std::function<void()> work) {
        return platform::TModalDriverScope([&form, work](QDialog& shown) {
            EXPECT_EQ(&shown, &form);
            form.show();
            work();
            form.hide();
            return form.result();
        });
    }
    // A finished run over the four words in order with `answers` (1 right, -1 wrong).
    static void FinishRun(TRirekiList& history, const std::vector<int>& answers) {
        history.StartRun(4, 4, false, false);
        for (std::size_t w = 0; w < answers.size(); ++w)
            history.RecordAnswer(static_cast<std::int32_t>(w), answers[w] == 1);
        history.FinishRun();
    }

    platform::TMessageBoxRecorder messages;
    TfrmTanMenu menu;
    TfrmLearn learn{&menu};
    TTangoList material;
};

TEST_F(FeedbackWindows, TheSummaryShowsTheScoreTheChangeAndTheMissedWords) {
    TfrmRunSummary& summary = menu.RunSummaryWindow();
    const TRunSummary figures{{2, 4}, TRunScore{1, 4}, {3, 1}};
    bool retry = false;
    {
        const auto driver = Driving(summary, [&] {
            EXPECT_EQ(summary.windowTitle(), QStringLiteral("結果"));
            EXPECT_EQ(summary.lbDirection->text(), QStringLiteral("日本語->韓国語"));
            EXPECT_EQ(summary.lbScore->text(), QStringLiteral("4 問中 2 問正解（50%）"));
            EXPECT_EQ(summary.lbCompare->text(),
                      QStringLiteral("前回（25%）より 25 ポイント上がりました"));
            // The Korean is a picture drawn from the glyph sheets, named by its text.
            EXPECT_THAT(Rows(summary.sbMissed), ElementsAre("글 d", "말 b"));
            EXPECT_TRUE(summary.btRetry->isVisible());
            EXPECT_EQ(summary.btRetry->text(), QStringLiteral("間違えた単語だけもう一度"));
            EXPECT_EQ(summary.focusWidget(), summary.btClose);
            summary.btRetry->click();
        });
        retry = summary.Show(lmJ2K, material, figures);
    }
    EXPECT_TRUE(retry);

    const auto driver = Driving(summary, [&] {
        EXPECT_FALSE(summary.btRetry->isVisible());
        EXPECT_FALSE(summary.sbMissed->isVisible());
        EXPECT_EQ(summary.lbMissed->text(), QStringLiteral("間違えた単語はありません"));
        EXPECT_EQ(summary.lbCompare->text(), QStringLiteral("前回の記録はありません"));
        summary.btClose->click();
    });
    EXPECT_FALSE(summary.Show(lmK2J, material, {{4, 4}, std::nullopt, {}}));
}

TEST_F(FeedbackWindows, TheResultsShowEachDirectionsRunsProgressAndMisses) {
    FinishRun(material.RirekiK2J, {1, 1, 1, -1});
    FinishRun(material.RirekiK2J, {1, -1, 1, -1});
    material.RirekiJ2K.StartRun(4, 4, false, false);
    material.RirekiJ2K.RecordAnswer(0, true);
    material.RirekiJ2K.RecordAnswer(2, false);
    TfrmResults& results = menu.ResultsWindow();
    results.Fill(material);
    const TfrmResults::TColumn& k2j = results.Columns[0];
    const TfrmResults::TColumn& j2k = results.Columns[1];
    EXPECT_EQ(k2j.lbDirection->text(), QStringLiteral("韓国語->日本語"));
    EXPECT_EQ(k2j.chart->accessibleDescription(), QStringLiteral("2 回、最新 50%"));
    EXPECT_EQ(k2j.lbRuns->text(), QStringLiteral("2 回、前回 4 問中 2 問正解（50%）"));
    EXPECT_EQ(k2j.lbProgress->text(), QStringLiteral("出題中の回はありません"));
    EXPECT_THAT(Rows(k2j.sbMissed), ElementsAre("말 b", "글 d"));
    EXPECT_FALSE(k2j.btRetry->isHidden());
    EXPECT_EQ(j2k.chart->accessibleDescription(), QStringLiteral("記録はありません"));
    EXPECT_EQ(j2k.lbProgress->text(), QStringLiteral("出題中: 4 問中 2 問解答、1 問正解"));
    EXPECT_TRUE(j2k.btRetry->isHidden());  // a run is open: nothing to retry
    EXPECT_EQ(j2k.btRetry->accessibleName(),
              QStringLiteral("日本語->韓国語の間違えた単語だけもう一度"));

    const auto driver = Driving(results, [&] { results.btRetryK2J->click(); });
    EXPECT_EQ(results.Show(material), lmK2J);
}

TEST_F(FeedbackWindows, TheResultsButtonCoversNoControlOfTheMenu) {
    EXPECT_EQ(menu.btResults->text(), QStringLiteral("成績"));
    for (QPushButton* other : {menu.btSelect, menu.btView, menu.btK2J, menu.btJ2K, menu.btMelMag,
                               menu.btHelp, menu.btClose})
        EXPECT_FALSE(menu.btResults->geometry().intersects(other->geometry()))
            << other->text().toStdString();
    EXPECT_TRUE(menu.rect().contains(menu.btResults->geometry()));
    EXPECT_FALSE(menu.lbTitle1->geometry().intersects(menu.btResults->geometry()));
}

// Whether any pixel of cell `cell` (24 pixels wide) of `picture` is red.
bool CellIsRed(const QImage& picture, int cell) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = cell * 24; x < (cell + 1) * 24; ++x)
            if (picture.pixel(x, y) == qRgb(255, 0, 0))
                return true;
    return false;
}

TEST_F(FeedbackWindows, TheKoreanDifferenceNamesTheJamoAndMarksTheLetters) {
    TfrmKoreanDiff diff(&learn, keyboard);
    // 안녕 typed (the last syllable still composing) for 앙녕; 인경 is the farther candidate.
    diff.ShowDiff({0xC548, 0xB155, 0}, {{0xC778, 0xACBD}, {0xC559, 0xB155}});
    EXPECT_EQ(diff.windowTitle(), QStringLiteral("違い"));
    EXPECT_THAT(diff.NoteTexts(), ElementsAre(QStringLiteral("パッチム ㄴ → ㅇ")));
    EXPECT_EQ(diff.imTyped->accessibleName(), QStringLiteral("안녕"));
    EXPECT_EQ(diff.imAccepted->accessibleName(), QStringLiteral("앙녕"));
    for (const platform::TImage* line : {diff.imTyped, diff.imAccepted}) {
        EXPECT_TRUE(CellIsRed(line->Picture(), 0));
        EXPECT_FALSE(CellIsRed(line->Picture(), 1));
    }
    // The jamo of a note are drawn too, named by their text.
    // TImage has no meta-object of its own, so the widgets are told apart by their type.
    std::vector<const platform::TImage*> jamo;
    for (const QWidget* widget : diff.pnNotes->findChildren<QWidget*>())
        if (const auto* picture = dynamic_cast<const platform::TImage*>(widget))
            jamo.push_back(picture);
    ASSERT_EQ(jamo.size(), 2u);
    EXPECT_EQ(jamo[0]->accessibleName(), QStringLiteral("ㄴ"));
    EXPECT_EQ(jamo[1]->accessibleName(), QStringLiteral("ㅇ"));

    diff.ShowDiff({0xC5B4}, {{0xC624}});  // 어 for 오
    EXPECT_THAT(diff.NoteTexts(), ElementsAre(QStringLiteral("母音 ㅓ → ㅗ")));
    EXPECT_FALSE(diff.testAttribute(Qt::WA_WState_Hidden));
}

}  // namespace
}  // namespace zelpa
