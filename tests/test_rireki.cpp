/*
 * Tests TRirekiList, the answer history of one quiz direction, through its whole cycle. A run is
 * started, which picks the words that take part and their order. It is then stepped through with
 * NextPending and RecordAnswer and closed by FinishRun into a TRireki record. The history is
 * written and read as a little-endian block, and its indices are kept aligned when words are
 * removed or renumbered. Results holds one value per word index (0 pending, -1 wrong, 1 right, or
 * kNotInRun), Order lists word indices in asking order, and Position indexes into Order. Many
 * cases feed damaged lists to pin down that no index outside the lists is used.
 */
#include "vocabulary/Rireki.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/LittleEndianBytes.h"
#include "vocabulary/Random.h"

namespace zelpa {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAre;

// A short name, so the expected Results vectors below line up.
constexpr std::int32_t X = TRirekiList::kNotInRun;
// The int32 minimum, used to show that RemoveWords leaves such a position, run size or order entry
// unchanged rather than shifting it.
constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();

// Builds the expected bytes of a block from int32 values in little-endian form, the layout WriteTo
// emits, so blocks can be compared byte for byte.
std::string Words(std::initializer_list<std::int32_t> words) {
    TLittleEndianBytes bytes;
    for (const std::int32_t word : words) {
        bytes.Int32(word);
    }
    return bytes.Bytes();
}

std::string Written(const TRirekiList& history) {
    std::ostringstream out;
    history.WriteTo(out);
    return out.str();
}

class RirekiTest : public ::testing::Test {
  protected:
    // Created first: creating a history reseeds from the clock.
    TRirekiList history;
    // Runs after the member is built, so this fixed seed replaces the clock seed and shuffled
    // orders repeat from one test run to the next.
    void SetUp() override { SeedRandom(12345); }
};

TEST_F(RirekiTest, NewHistoryIsEmptyAndNotRunning) {
    EXPECT_FALSE(history.Running);
    EXPECT_EQ(history.RunSize, 0);
    EXPECT_EQ(history.Position, 0);
    EXPECT_TRUE(history.Results.empty());
    EXPECT_TRUE(history.Order.empty());
    EXPECT_TRUE(history.Records.empty());
    // An empty history writes six int32 fields: the running flag (1, not running), the run size,
    // the position, and the counts of Results, Order and Records.
    EXPECT_EQ(Written(history), Words({1, 0, 0, 0, 0, 0}));
}

TEST_F(RirekiTest, StartRunOverAllWordsShuffled) {
    history.StartRun(5, 5, true, false);
    EXPECT_TRUE(history.Running);
    EXPECT_EQ(history.RunSize, 5);
    EXPECT_EQ(history.Position, 0);
    EXPECT_THAT(history.Results, ElementsAre(0, 0, 0, 0, 0));
    // Shuffling keeps every word exactly once, and each word starts pending (0) because every word
    // is in the run.
    EXPECT_THAT(history.Order, UnorderedElementsAre(0, 1, 2, 3, 4));
}

// `previous` is Results before StartRun, `n` is the word count and `target` is the run size asked
// for. The last two fields hold the Results and RunSize expected.
struct TSelectionCase {
    const char* name;
    std::vector<std::int32_t> previous;
    std::int32_t n;
    std::int32_t target;
    bool onlyMissed;
    std::vector<std::int32_t> results;
    std::int32_t runSize;
};

class RirekiSelectionTest : public ::testing::TestWithParam<TSelectionCase> {};

TEST_P(RirekiSelectionTest, SelectsWordsInOrder) {
    const TSelectionCase& c = GetParam();
    TRirekiList history;
    history.Results = c.previous;
    history.StartRun(c.n, c.target, false, c.onlyMissed);
    EXPECT_THAT(history.Results, ElementsAreArray(c.results));
    EXPECT_EQ(history.RunSize, c.runSize);
    // Unshuffled, Order lists all n words by index even when some are kept out of the run; a
    // negative n gives an empty order.
    std::vector<std::int32_t> identity(static_cast<std::size_t>(std::max(c.n, 0)));
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(history.Order, identity);
    EXPECT_TRUE(history.Running);
}

// Missed means -1 in the previous results, so 0 and -99 are not missed, and a case without any
// missed word falls back to every word. Words beyond the previous results count as not missed. The
// target keeps the lowest indices: three missed words with a target of 2 give words 0 and 1, and
// four words with a target of 3 give words 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RirekiSelectionTest,
    ::testing::Values(
        TSelectionCase{"OnlyMissedTakesWrongAnswers", {1, -1, 0, -1}, 4, 4, true, {X, 0, X, 0}, 2},
        TSelectionCase{"OnlyMissedFallsBackToAll", {1, 1, 0, -99}, 4, 4, true, {0, 0, 0, 0}, 4},
        TSelectionCase{"MissedWordBeyondPreviousRun", {-1}, 3, 3, true, {0, X, X}, 1},
        TSelectionCase{"TargetLimitsSelection", {}, 5, 2, false, {0, 0, X, X, X}, 2},
        TSelectionCase{"TargetLimitsMissed", {-1, -1, -1}, 3, 2, true, {0, 0, X}, 2},
        TSelectionCase{"FallbackTakesTarget", {}, 4, 3, true, {0, 0, 0, X}, 3},
        TSelectionCase{"EmptyRun", {}, 0, 0, false, {}, 0},
        TSelectionCase{"TargetAboveCountIsClamped", {}, 2, 9, false, {0, 0}, 2},
        TSelectionCase{"NegativeCountIsEmpty", {}, -3, 1, false, {}, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(RirekiTest, EmptyRunFinishesWithZeroRecord) {
    history.StartRun(0, 0, true, false);
    std::int32_t position = 0;
    // An empty run has no pending word, so NextPending returns -1 at once, and FinishRun still
    // logs a record of zero asked and zero right.
    EXPECT_EQ(history.NextPending(position, false), -1);
    history.FinishRun();
    EXPECT_THAT(history.Records, ElementsAre(TRireki{0, 0}));
    EXPECT_FALSE(history.Running);
}

TEST_F(RirekiTest, QuizSequenceAsTheStudyWindowRunsIt) {
    history.StartRun(3, 3, false, false);
    // A fixed order replaces the identity so each step can be traced. The test sets p to the next
    // order index, as the study window does, and NextPending gives the word at that index while it
    // is pending.
    history.Order = {2, 0, 1};
    std::int32_t p = 0;
    EXPECT_EQ(history.NextPending(p, false), 2);
    history.RecordAnswer(2, true);
    p = 1;
    EXPECT_EQ(history.NextPending(p, false), 0);
    history.RecordAnswer(0, false);
    p = 2;
    EXPECT_EQ(history.NextPending(p, false), 1);
    history.RecordAnswer(1, true);
    p = 3;
    EXPECT_EQ(history.NextPending(p, false), -1);
    EXPECT_EQ(history.Position, 3);
    history.FinishRun();
    // Three asked and two right. Results stays indexed by word, so word 0, answered wrong second,
    // is the -1 at index 0, and FinishRun does not reset Position.
    EXPECT_THAT(history.Records, ElementsAre(TRireki{3, 2}));
    EXPECT_THAT(history.Results, ElementsAre(-1, 1, 1));
    EXPECT_EQ(history.Position, 3);
}

TEST_F(RirekiTest, NextPendingSkipsAnsweredAndStoresPosition) {
    history.Order = {0, 1, 2};
    history.Results = {1, 0, -1};
    std::int32_t p = 0;
    // Word 0, at order index 0, is answered, so NextPending moves p to 1, returns word 1 and
    // stores 1 in Position.
    EXPECT_EQ(history.NextPending(p, false), 1);
    EXPECT_EQ(p, 1);
    EXPECT_EQ(history.Position, 1);
    p = 2;
    // With the second argument true, the entry at p is returned even though word 2 is already
    // answered wrong.
    EXPECT_EQ(history.NextPending(p, true), 2);
    EXPECT_EQ(history.Position, 2);
}

TEST_F(RirekiTest, NextPendingNeverIndexesOutsideDamagedLists) {
    history.Order = {7, -4, 1};
    history.Results = {0, 0};
    std::int32_t p = 0;
    // Entries 7 and -4 name no result in a two-entry Results, so both are passed over and word 1,
    // at order index 2, is returned.
    EXPECT_EQ(history.NextPending(p, false), 1);
    EXPECT_EQ(p, 2);
    p = -5;
    EXPECT_EQ(history.NextPending(p, false), -1);
}

TEST_F(RirekiTest, RecordAnswerIgnoresWordsOutsideTheRun) {
    history.StartRun(2, 2, false, false);
    // Words 2 and -1 fall outside the two results, so neither call changes them.
    history.RecordAnswer(2, true);
    history.RecordAnswer(-1, true);
    EXPECT_THAT(history.Results, ElementsAre(0, 0));
    history.RecordAnswer(1, false);
    EXPECT_THAT(history.Results, ElementsAre(0, -1));
}

TEST_F(RirekiTest, ShuffleOfOneWordKeepsIt) {
    history.Order = {0};
    history.Shuffle();
    EXPECT_THAT(history.Order, ElementsAre(0));
}

TEST_F(RirekiTest, ShuffleDrawsTwoHundredTimesPerWordAndPermutesTheOrder) {
    SeedRandom(99);
    for (int i = 0; i < 4 * 200; ++i) {
        // Draws 800 numbers, 200 for each of four words, to learn what the generator yields next
        // after a shuffle of four words.
        NextRandom();
    }
    const std::int32_t afterEightHundred = NextRandom();
    SeedRandom(99);
    history.Order = {0, 1, 2, 3};
    history.Shuffle();
    // Equal values mean that Shuffle took exactly 800 draws from the shared generator.
    EXPECT_EQ(NextRandom(), afterEightHundred);

    std::set<std::vector<std::int32_t>> orders;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        history.Order = {0, 1, 2, 3};
        history.Shuffle();
        EXPECT_THAT(history.Order, UnorderedElementsAre(0, 1, 2, 3));
        orders.insert(history.Order);
    }
    EXPECT_GT(orders.size(), 10u);  // of the 24 orders, 20 seeds give many
}

TEST_F(RirekiTest, BlockRoundTripsAndReplacesRecords) {
    history.StartRun(3, 3, true, false);
    history.RecordAnswer(history.Order[0], true);
    // Position is set by hand before FinishRun so the block carries a nonzero position.
    history.Position = 1;
    history.FinishRun();
    // Reopened so the block starts with the stored 0 that means running.
    history.Running = true;
    const std::string block = Written(history);
    EXPECT_EQ(block.substr(0, 4), Words({0}));

    TRirekiList copy;
    // Three old records, which ReadFrom must replace rather than append to.
    copy.Records = {{9, 9}, {8, 8}, {7, 7}};
    std::istringstream in(block);
    ASSERT_TRUE(copy.ReadFrom(in));
    EXPECT_TRUE(copy.Running);
    EXPECT_EQ(copy.RunSize, history.RunSize);
    EXPECT_EQ(copy.Position, 1);
    EXPECT_EQ(copy.Results, history.Results);
    EXPECT_EQ(copy.Order, history.Order);
    EXPECT_EQ(copy.Records, history.Records);
    // Writing the read copy gives the same bytes, so a round trip loses or reorders nothing.
    EXPECT_EQ(Written(copy), block);
}

TEST_F(RirekiTest, RunningIsSetOnlyByStoredZero) {
    for (const std::int32_t stored : {0, 1, 2, -1}) {
        std::istringstream in(Words({stored, 0, 0, 0, 0, 0}));
        ASSERT_TRUE(history.ReadFrom(in));
        EXPECT_EQ(history.Running, stored == 0) << stored;
    }
}

TEST_F(RirekiTest, NegativeListLengthsReadAsEmpty) {
    // Lengths of -5, -1 and -7 are read as empty lists, and the read still succeeds because no
    // items follow.
    std::istringstream in(Words({1, 2, 3, -5, -1, -7}));
    ASSERT_TRUE(history.ReadFrom(in));
    EXPECT_TRUE(history.Results.empty());
    EXPECT_TRUE(history.Order.empty());
    EXPECT_TRUE(history.Records.empty());
}

TEST_F(RirekiTest, ShortBlockLeavesHistoryAsItWas) {
    history.StartRun(2, 2, false, false);
    history.FinishRun();
    // The bytes before each failed read, used to show that nothing of a partial block was taken
    // in.
    const std::string before = Written(history);
    const std::string cases[] = {
        "",
        Words({0, 1}),
        Words({0, 1, 0, 2, 0}),                     // results cut short
        Words({0, 1, 0, 0x7fffffff}),               // huge length, nothing follows
        Words({0, 1, 0, 0, 0, 1, 3}),               // record cut short
        Words({0, 1, 0, 0, 0, 0x40000000}) + "ab",  // record count far beyond the data
    };
    for (const std::string& bytes : cases) {
        std::istringstream in(bytes);
        EXPECT_FALSE(history.ReadFrom(in));
        EXPECT_EQ(Written(history), before);
    }
}

TEST_F(RirekiTest, ClearRecordsKeepsRunState) {
    history.StartRun(2, 2, false, false);
    history.FinishRun();
    history.ClearRecords();
    // Only the log goes; the Results and RunSize of the finished run remain.
    EXPECT_TRUE(history.Records.empty());
    EXPECT_EQ(history.Results.size(), 2u);
    EXPECT_EQ(history.RunSize, 2);
}

// The state RemoveWords starts from, followed by the Results, Order, Position and RunSize expected
// after it.
struct TRemovalCase {
    const char* name;
    std::vector<std::int32_t> removed;
    std::vector<std::int32_t> results;
    std::vector<std::int32_t> order;
    std::int32_t position;
    std::int32_t runSize;
    std::vector<std::int32_t> resultsAfter;
    std::vector<std::int32_t> orderAfter;
    std::int32_t positionAfter;
    std::int32_t runSizeAfter;
};

class RirekiRemovalTest : public ::testing::TestWithParam<TRemovalCase> {};

TEST_P(RirekiRemovalTest, EveryOtherIndexStillNamesItsWord) {
    const TRemovalCase& c = GetParam();
    TRirekiList history;
    history.Running = true;
    history.Results = c.results;
    history.Order = c.order;
    history.Position = c.position;
    history.RunSize = c.runSize;
    // A record that RemoveWords must leave alone, as it leaves Running.
    history.Records = {{4, 3}};
    history.RemoveWords(c.removed);
    EXPECT_THAT(history.Results, ElementsAreArray(c.resultsAfter));
    EXPECT_THAT(history.Order, ElementsAreArray(c.orderAfter));
    EXPECT_EQ(history.Position, c.positionAfter);
    EXPECT_EQ(history.RunSize, c.runSizeAfter);
    EXPECT_TRUE(history.Running);
    EXPECT_THAT(history.Records, ElementsAre(TRireki{4, 3}));
}

// ShuffledOrder traced. Removing word 0 drops Results[0], giving 0, 1, 1. In Order, 2 becomes 1, 0
// is dropped, 3 becomes 2 and 1 becomes 0. The dropped entry sat at index 1, before Position 2, so
// Position becomes 1, and RunSize falls from 4 to 3. In SeveralWords both removed words are in the
// run, so RunSize falls by 2, and only word 2 sits before Position 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, RirekiRemovalTest,
    ::testing::Values(
        TRemovalCase{"NothingRemoved", {}, {1, 0, 0}, {2, 0, 1}, 1, 3, {1, 0, 0}, {2, 0, 1}, 1, 3},
        // The answered word 1 goes; word 2, still pending, becomes word 1.
        TRemovalCase{
            "AnsweredWordInTheMiddle", {1}, {1, 1, 0}, {0, 1, 2}, 2, 3, {1, 0}, {0, 1}, 1, 2},
        // Only the entry asked before the position moves it back.
        TRemovalCase{
            "ShuffledOrder", {0}, {0, 0, 1, 1}, {2, 0, 3, 1}, 2, 4, {0, 1, 1}, {1, 2, 0}, 1, 3},
        TRemovalCase{"EntryAtThePositionLeavesItOnTheNext",
                     {1},
                     {1, 0, 0},
                     {0, 1, 2},
                     1,
                     3,
                     {1, 0},
                     {0, 1},
                     1,
                     2},
        TRemovalCase{"SeveralWords",
                     {0, 2},
                     {1, 0, -1, 0, X},
                     {4, 3, 2, 1, 0},
                     3,
                     4,
                     {0, 0, X},
                     {2, 1, 0},
                     2,
                     2},
        TRemovalCase{"WordOutsideTheRunKeepsTheRunSize",
                     {1},
                     {0, X, 0},
                     {0, 1, 2},
                     0,
                     2,
                     {0, 0},
                     {0, 1},
                     0,
                     2},
        // Added after the run started: no entry of the run names it.
        TRemovalCase{"WordNewerThanTheRun", {2}, {0, 0}, {1, 0}, 1, 2, {0, 0}, {1, 0}, 1, 2},
        TRemovalCase{"EveryWordAnswered", {0}, {1, -1}, {0, 1}, 2, 2, {-1}, {0}, 1, 1},
        // A damaged history of a material of 3 words: indices beyond the words, a negative one,
        // a value that is no answer, a position past the end and a run size too small.
        TRemovalCase{"DamagedHistory",
                     {0, 1},
                     {0, 7, 0, 0},
                     {-4, 7, 1, 2, 0},
                     9,
                     1,
                     {0, 0},
                     {-4, 5, 0},
                     7,
                     0},
        TRemovalCase{"NegativePositionAndRunSize", {0}, {0, 0}, {0, 1}, -1, -3, {0}, {0}, -1, -3},
        TRemovalCase{"LowestValues",
                     {0},
                     {0, 0},
                     {kLowest, 1},
                     kLowest,
                     kLowest,
                     {0},
                     {kLowest, 0},
                     kLowest,
                     kLowest}),
    [](const auto& info) { return info.param.name; });

TEST_F(RirekiTest, RunLogCountsOnlyTheWordsLeft) {
    history.StartRun(3, 3, false, false);
    history.RecordAnswer(0, true);
    history.RecordAnswer(1, true);
    // Word 1 was answered right and then removed, so the record counts only words 0 and 2.
    history.RemoveWords(std::vector<std::int32_t>{1});
    std::int32_t position = history.Position;
    for (std::int32_t word = history.NextPending(position, false); word >= 0;
         word = history.NextPending(position, false)) {
        history.RecordAnswer(word, true);
    }
    history.FinishRun();
    EXPECT_THAT(history.Records, ElementsAre(TRireki{2, 2}));
}

// `newIndex` gives each old word its new index, or -1 for a removed word, and `newCount` is the
// new word count. The rest is the state expected after Renumber.
struct TRenumberCase {
    const char* name;
    std::vector<std::int32_t> newIndex;
    std::int32_t newCount;
    std::vector<std::int32_t> resultsAfter;
    std::vector<std::int32_t> orderAfter;
    std::int32_t positionAfter;
    std::int32_t runSizeAfter;
};

class RirekiRenumberTest : public ::testing::TestWithParam<TRenumberCase> {};

// A run over words 0..3 asked in the order 2, 0, 3, 1: 2 right, 0 wrong, 3 being asked, 1
// pending; 7 names no word (a damaged entry).
TEST_P(RirekiRenumberTest, EachIndexFollowsItsWord) {
    const TRenumberCase& c = GetParam();
    TRirekiList history;
    history.Running = true;
    history.RunSize = 4;
    history.Results = {TRirekiList::kWrong, TRirekiList::kPending, TRirekiList::kCorrect,
                       TRirekiList::kPending};
    // Entry 7 names no word. As the cases show, Renumber moves such an entry by the change in word
    // count: to 9 with two words added, to 8 with one added, and to 6 with one removed.
    history.Order = {2, 0, 3, 1, 7};
    history.Position = 2;
    history.Records = {{4, 3}};
    history.Renumber(c.newIndex, c.newCount);
    EXPECT_THAT(history.Results, ElementsAreArray(c.resultsAfter));
    EXPECT_THAT(history.Order, ElementsAreArray(c.orderAfter));
    EXPECT_EQ(history.Position, c.positionAfter);
    EXPECT_EQ(history.RunSize, c.runSizeAfter);
    EXPECT_TRUE(history.Running);
    EXPECT_THAT(history.Records, ElementsAre(TRireki{4, 3}));
}

// Short names, so the expected Results read like the setup above.
constexpr std::int32_t W = TRirekiList::kWrong;
constexpr std::int32_t P = TRirekiList::kPending;
constexpr std::int32_t C = TRirekiList::kCorrect;

// AnsweredWordGone traced. Old words 1, 2 and 3 become 0, 1 and 2, so Results become P, C, P.
// Order 2, 0, 3, 1 becomes 1, 2, 0 once word 0's entry is dropped. That entry sat before Position
// 2, so Position becomes 1 and RunSize becomes 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, RirekiRenumberTest,
    ::testing::Values(
        TRenumberCase{"Same", {0, 1, 2, 3}, 4, {W, P, C, P}, {2, 0, 3, 1, 7}, 2, 4},
        // Two words added at the end take no part; the damaged entry still names no word.
        TRenumberCase{"Appended", {0, 1, 2, 3}, 6, {W, P, C, P, X, X}, {2, 0, 3, 1, 9}, 2, 4},
        TRenumberCase{"Reordered", {3, 2, 1, 0}, 4, {P, C, P, W}, {1, 3, 0, 2, 7}, 2, 4},
        // Word 0, answered wrong, is gone: the position moves back over it.
        TRenumberCase{"AnsweredWordGone", {-1, 0, 1, 2}, 3, {P, C, P}, {1, 2, 0, 6}, 1, 3},
        // A word put in front of the others moves every index up.
        TRenumberCase{"Inserted", {1, 2, 3, 4}, 5, {X, W, P, C, P}, {3, 1, 4, 2, 8}, 2, 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelpa
