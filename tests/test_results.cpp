/*
 * Checks the scoring helpers that read a TRirekiList: Percent of a TRunScore, the summary of the
 * last finished run beside the one before it, MissedWords, RunInProgress and RunPercents.
 * Histories come from HistoryOf, which drives StartRun, RecordAnswer and FinishRun in that order,
 * so each helper sees the state a real quiz leaves behind. A few tests then set Order or open a
 * new run by hand to reach damaged or unfinished states.
 */
#include "trainer/Results.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zelpa {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A history whose runs went over `wordCount` words in material order, each run given as its
// answers by word index (1 right, -1 wrong, 0 left unanswered).
TRirekiList HistoryOf(std::int32_t wordCount, const std::vector<std::vector<std::int32_t>>& runs) {
    TRirekiList history;
    for (const std::vector<std::int32_t>& answers : runs) {
        // Unshuffled and over every word, so the asking order equals the word index and each
        // position of `answers` names its word directly.
        history.StartRun(wordCount, wordCount, false, false);
        for (std::size_t w = 0; w < answers.size(); ++w) {
            // A 0 records nothing, so that word is still pending when FinishRun closes the run.
            if (answers[w] != 0) {
                history.RecordAnswer(static_cast<std::int32_t>(w), answers[w] == 1);
            }
        }
        history.FinishRun();
    }
    return history;
}

// The table fixes Percent as right out of asked, rounded half up: 2 of 3 is 66.7 and gives 67.
// Zero asked gives 0, and counts outside 0..asked come out clamped to 0 or 100.
TEST(RunScore, PercentIsRoundedHalfUpAndBounded) {
    const struct {
        TRunScore score;
        std::int32_t percent;
    } cases[] = {
        {{2, 4}, 50},  {{1, 3}, 33},  {{2, 3}, 67}, {{1, 8}, 13},  // 12.5 rounds up
        {{0, 5}, 0},   {{5, 5}, 100}, {{0, 0}, 0},                 // a run of no word
        {{7, 5}, 100}, {{-1, 5}, 0},                               // a damaged record
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.score.Percent(), c.percent) << c.score.right << "/" << c.score.asked;
}

TEST(RunSummary, TheLastRunBesideTheOneBefore) {
    // The first run has 3 of 4 right (75%) and the last 2 of 4 (50%), so the text reports 25
    // points down. The missed words are the -1 entries of the last run, words 1 and 3.
    const TRirekiList history = HistoryOf(4, {{1, 1, 1, -1}, {1, -1, 1, -1}});
    const std::optional<TRunSummary> summary = SummarizeLastRun(history, 4);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->score, (TRunScore{2, 4}));
    EXPECT_EQ(summary->previous, (TRunScore{3, 4}));
    EXPECT_THAT(summary->missed, ElementsAre(1, 3));
    EXPECT_EQ(ComparisonText(*summary), "前回（75%）より 25 ポイント下がりました");
}

// One run alone has no previous score. 0% then 50% is up 50 points, and 50% then 50% counts as the
// same even though a different word was missed.
TEST(RunSummary, ComparisonSaysUpSameOrFirst) {
    const struct {
        std::vector<std::vector<std::int32_t>> runs;
        const char* text;
    } cases[] = {
        {{{1, -1}}, "前回の記録はありません"},
        {{{-1, -1}, {1, -1}}, "前回（0%）より 50 ポイント上がりました"},
        {{{-1, 1}, {1, -1}}, "前回（50%）と同じです"},
    };
    for (const auto& c : cases) {
        const std::optional<TRunSummary> summary = SummarizeLastRun(HistoryOf(2, c.runs), 2);
        ASSERT_TRUE(summary);
        EXPECT_EQ(ComparisonText(*summary), c.text);
    }
}

TEST(RunSummary, NoneWhileARunIsOpenOrBeforeTheFirstEnds) {
    TRirekiList history;
    EXPECT_FALSE(SummarizeLastRun(history, 3));
    history = HistoryOf(3, {{1, -1, 1}});
    // Once a new run is open, no summary is given and MissedWords is empty, even though the
    // finished run before it missed word 1.
    history.StartRun(3, 3, false, false);
    EXPECT_FALSE(SummarizeLastRun(history, 3));
    EXPECT_THAT(MissedWords(history, 3), IsEmpty());
}

TEST(MissedWords, InTheOrderAskedAndOnlyWordsTheMaterialStillHas) {
    TRirekiList history;
    history.StartRun(4, 4, false, false);
    // With the asking order 3, 0, 2, 1, words 3 and 0 are wrong, so they come back in that order
    // rather than by index.
    history.Order = {3, 0, 2, 1};
    history.RecordAnswer(0, false);
    history.RecordAnswer(1, true);
    history.RecordAnswer(3, false);
    history.FinishRun();
    EXPECT_THAT(MissedWords(history, 4), ElementsAre(3, 0));
    EXPECT_THAT(MissedWords(history, 3), ElementsAre(0));  // word 3 is gone
    // A damaged order naming a word twice or a word beyond the results.
    history.Order = {0, 0, 7, -2};
    // The second 0 adds nothing, and 7 and -2 name no result, so word 0 alone is left.
    EXPECT_THAT(MissedWords(history, 4), ElementsAre(0));
}

TEST(MissedWords, TheRetryRunAsksExactlyThemAndNothingWhenNoneWasMissed) {
    TRirekiList history = HistoryOf(4, {{1, -1, 1, -1}});
    ASSERT_THAT(MissedWords(history, 4), ElementsAre(1, 3));
    // Shuffled and limited to missed words: only words 1 and 3 are pending (0), the others are
    // kept out, and the run has 2 words.
    history.StartRun(4, 4, true, true);
    EXPECT_EQ(history.RunSize, 2);
    EXPECT_THAT(history.Results, ElementsAre(TRirekiList::kNotInRun, 0, TRirekiList::kNotInRun, 0));

    const TRirekiList perfect = HistoryOf(4, {{1, 1, 1, 1}});
    EXPECT_THAT(MissedWords(perfect, 4), IsEmpty());  // so no retry is offered
}

TEST(RunProgress, AnsweredAndRightSoFar) {
    TRirekiList history = HistoryOf(5, {{1, 1, 1, 1, 1}});
    EXPECT_FALSE(RunInProgress(history));
    history.StartRun(5, 5, false, false);
    history.RecordAnswer(0, true);
    history.RecordAnswer(2, false);
    history.RecordAnswer(4, true);
    // The fields read as run size 5, three answered and two of them right; before this run opened,
    // with the earlier one finished, RunInProgress gave an empty result.
    EXPECT_EQ(RunInProgress(history), (TRunProgress{5, 3, 2}));
}

TEST(RunPercents, OneForEachFinishedRunOldestFirst) {
    // Runs with 3, 2 and 4 right out of 4 give 75, 50 and 100, in the order they were finished.
    EXPECT_THAT(RunPercents(HistoryOf(4, {{1, 1, 1, -1}, {1, -1, 1, -1}, {1, 1, 1, 1}})),
                ElementsAre(75, 50, 100));
    EXPECT_THAT(RunPercents(TRirekiList{}), IsEmpty());
}

}  // namespace
}  // namespace zelpa
