// The study, quiz and lesson-import runs against a scripted front end.
#include "trainer/Runs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Cp932.h"
#include "support/TempFolder.h"
#include "vocabulary/Lesson.h"

namespace zelpa {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Reads the whole file in binary, so \r\n line ends are compared as written; a file that cannot be
// opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A front end that writes down what the runs ask of it and answers from a script: each display
// goes on to the next word (true) or is closed (false); `onShow` may answer meanwhile.
class TScriptedFrontEnd : public TLearnFrontEnd {
  public:
    // One display as the front end saw it, together with the caption that was set when the word
    // was shown.
    struct TShown {
        TLearnMode mode;
        std::string japan;
        std::string caption;
    };

    bool ShowWord(TLearnMode mode, TAnswerStep& step) override {
        // Logged before onShow runs, so the caption is the one the run set for this word.
        shown.push_back({mode, step.word.Japan, caption});
        if (onShow)
            onShow(mode, step);
        // An exhausted script always goes on, so a run with no script shows every pending word.
        if (next.empty())
            return true;
        const bool goOn = next.front();
        next.pop_front();
        return goOn;
    }
    void SetCaption(std::string_view text) override { caption = text; }
    void Notify(std::string_view text, std::string_view title, bool stop) override {
        // Joined as title|text|info or title|text|stop, so a test can match a whole notice as one
        // string.
        notices.push_back(std::string(title) + "|" + std::string(text) +
                          (stop ? "|stop" : "|info"));
    }
    // An empty optional is how the import tests give a cancelled input.
    std::optional<std::string> AskLessonCode() override { return lessonCode; }
    void ShowMenu(bool shown) override { menuShown.push_back(shown); }
    TJudging Judging() const override { return judging; }
    bool ShowRunSummary(TLearnMode direction, TTangoList&, const TRunSummary& summary) override {
        // Each summary is kept with the direction of its run. True starts the missed words again,
        // and an empty script declines.
        summaries.push_back({direction, summary});
        if (retry.empty())
            return false;
        const bool again = retry.front();
        retry.pop_front();
        return again;
    }

    // The answers of the displays, in order; see ShowWord.
    std::deque<bool> next;
    TJudging judging = TJudging::Exact;
    // Answers of the summaries: whether the learner asks for the missed words again.
    std::deque<bool> retry;
    std::vector<std::pair<TLearnMode, TRunSummary>> summaries;
    std::function<void(TLearnMode, TAnswerStep&)> onShow;
    std::optional<std::string> lessonCode;
    std::vector<TShown> shown;
    std::vector<std::string> notices;
    std::vector<bool> menuShown;
    std::string caption;
};

std::string Repeated(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// Answers the word shown in a quiz mode as a learner would, rightly or wrongly.
TVerdict Answer(TLearnMode mode, TAnswerStep& step, bool right) {
    // A quiz word is asked in the other language, so K2J expects its Japanese and J2K its Korean
    // code points. For these words, "?" and an empty list give wrong answers.
    if (mode == lmK2J)
        return step.AnswerJapanese(right ? step.word.Japan : "?");
    return step.AnswerKorean(right ? step.word.Hangul : std::vector<std::int32_t>{});
}

std::vector<std::string> Japanese(const std::vector<TScriptedFrontEnd::TShown>& shown) {
    std::vector<std::string> japan;
    for (const auto& s : shown)
        japan.push_back(s.japan);
    return japan;
}

class Runs : public ::testing::Test {
  protected:
    // Six words, a to f, each with one Korean code point made from its letter, so every word has
    // its own Korean and none answers for another.
    Runs() {
        material.Title = "T";
        for (const char* japan : {"a", "b", "c", "d", "e", "f"}) {
            TTango& word = material.AddNewWord();
            word.Japan = japan;
            word.Hangul = {0xAC00 + japan[0]};
        }
    }
    TCurrentMaterial Current() { return {material, path, loadedWhole}; }
    // An ordered run over every word, as a fresh start with the shuffle left out.
    void StartOrderedRun(TRirekiList& history) {
        history.StartRun(material.Count(), material.Count(), false, false);
    }

    // Declared before the paths built from it, because members are initialized in declaration
    // order.
    TTempFolder folder;
    TTangoList material;
    std::string path = (folder / "m.ktg").string();
    bool loadedWhole = true;
    // The file of the basic study position. No test creates it beforehand, so a test can check
    // whether a run wrote it.
    std::filesystem::path cont = folder / "cont.dat";
    TScriptedFrontEnd frontEnd;
};

TEST_F(Runs, QuizShowsEveryPendingWordWithItsPositionAndFinishesTheRun) {
    StartOrderedRun(material.RirekiJ2K);
    material.RirekiJ2K.RecordAnswer(1, true);  // b was answered in an earlier sitting
    frontEnd.onShow = [](TLearnMode mode, TAnswerStep& step) {
        Answer(mode, step, step.word.Japan != "c");
    };
    RunQuiz(frontEnd, lmJ2K, material);
    // b is skipped. c, the only wrong answer, is the second word shown, and its caption ends in
    // 3/6, its place in the order over the run size.
    EXPECT_THAT(Japanese(frontEnd.shown), ElementsAre("a", "c", "d", "e", "f"));
    EXPECT_EQ(frontEnd.shown[1].caption,
              "T\x81\x40\x81\x40"
              "3/6");
    EXPECT_FALSE(material.RirekiJ2K.Running);
    // Six asked and five right: b from before, plus a, d, e and f. The other direction's history
    // gets no record.
    EXPECT_THAT(material.RirekiJ2K.Records, ElementsAre(TRireki{6, 5}));
    EXPECT_EQ(material.RirekiK2J.Records.size(), 0u);
}

TEST_F(Runs, AQuizClosedAfterAJudgedAnswerContinuesWithTheNextWord) {
    StartOrderedRun(material.RirekiK2J);
    // The run starts at order index 3, so d is asked first and shown as 4/6.
    material.RirekiK2J.Position = 3;
    frontEnd.next = {true, false};  // d answered and Next, e answered and closed
    frontEnd.onShow = [](TLearnMode mode, TAnswerStep& step) { Answer(mode, step, true); };
    RunQuiz(frontEnd, lmK2J, material);
    EXPECT_EQ(frontEnd.shown[0].caption,
              "T\x81\x40\x81\x40"
              "4/6");
    EXPECT_TRUE(material.RirekiK2J.Running);
    // The run stays open with Position on e, the word whose display was closed.
    EXPECT_EQ(material.RirekiK2J.Position, 4);

    frontEnd.shown.clear();
    frontEnd.next = {};
    RunQuiz(frontEnd, lmK2J, material);
    // e was recorded before the window closed, so the run goes on with f.
    EXPECT_THAT(Japanese(frontEnd.shown), ElementsAre("f"));
    EXPECT_EQ(frontEnd.shown[0].caption,
              "T\x81\x40\x81\x40"
              "6/6");
}

// Positions outside the single word's range never show it; the table fixes, for each one, whether
// the run is still closed with a record.
TEST_F(Runs, QuizPositionsOutsideTheRunShowNothing) {
    const struct {
        std::int32_t position;
        bool finished;
    } cases[] = {{-1, false}, {6, true}, {60, true}, {-7, true}};
    for (const auto& c : cases) {
        TTangoList fresh;
        fresh.AddNewWord().Japan = "x";
        fresh.RirekiJ2K.StartRun(1, 1, false, false);
        fresh.RirekiJ2K.Position = c.position;
        frontEnd.shown.clear();
        RunQuiz(frontEnd, lmJ2K, fresh);
        EXPECT_THAT(frontEnd.shown, IsEmpty()) << c.position;
        EXPECT_EQ(fresh.RirekiJ2K.Records.size(), c.finished ? 1u : 0u) << c.position;
    }
}

TEST_F(Runs, AQuizPassesOverHistoryIndicesThatNameNoWord) {
    StartOrderedRun(material.RirekiJ2K);
    material.RirekiJ2K.Order = {0, 42, -3, 5};
    // Word 42 gets a pending result but names none of the six words, and -3 names neither, so only
    // a and f are asked.
    material.RirekiJ2K.Results.resize(43, TRirekiList::kPending);
    RunQuiz(frontEnd, lmJ2K, material);
    EXPECT_THAT(Japanese(frontEnd.shown), ElementsAre("a", "f"));
    // Two asked and none right, because the script gave no answers.
    EXPECT_THAT(material.RirekiJ2K.Records, ElementsAre(TRireki{2, 0}));
}

TEST_F(Runs, AHistoryLongerThanTheMaterialIsGoneThroughWhole) {
    // An older history over ten words, asked from the last: the first four name no word now.
    StartOrderedRun(material.RirekiK2J);
    material.RirekiK2J.Order = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    material.RirekiK2J.Results.assign(10, TRirekiList::kPending);
    material.RirekiK2J.RunSize = 10;
    frontEnd.onShow = [](TLearnMode mode, TAnswerStep& step) {
        Answer(mode, step, step.word.Japan != "a");
    };
    RunQuiz(frontEnd, lmK2J, material);
    // Entries 9 to 6 are passed over. a, at order index 9, is shown as 10/10, and the record
    // counts only the six existing words, one of them wrong.
    EXPECT_THAT(Japanese(frontEnd.shown), ElementsAre("f", "e", "d", "c", "b", "a"));
    EXPECT_EQ(frontEnd.shown.back().caption,
              "T\x81\x40\x81\x40"
              "10/10");
    EXPECT_THAT(material.RirekiK2J.Records, ElementsAre(TRireki{6, 5}));
}

TEST_F(Runs, AQuizAnswerIsJudgedAgainstTheMaterialRecordedAndExplainedOnlyWhenWrong) {
    // b gets an explanation and c a link; per the table, a wrong answer asks for an explanation
    // only when the word has one of these.
    material.Objects(1)->Setsumei = "expl";
    material.Objects(2)->Url = "https://example.org/";
    TTango& sameKorean = material.AddNewWord();  // another meaning of a's Korean
    sameKorean.Japan = "g";
    sameKorean.Hangul = material.Objects(0)->Hangul;
    const std::vector<std::int32_t> koreanOfC = material.Objects(2)->Hangul;
    const struct {
        TLearnMode mode;
        std::int32_t word;
        const char* japanese;              // the K2J answer; nullptr: it has no code page 932 form
        std::vector<std::int32_t> korean;  // the J2K answer
        bool right;
        bool explain;
    } cases[] = {
        {lmK2J, 0, "a", {}, true, false},
        {lmK2J, 0, "g", {}, true, false},
        {lmK2J, 1, "a", {}, false, true},  // b has an explanation
        {lmK2J, 1, nullptr, {}, false, true},
        {lmK2J, 3, "c", {}, false, false},  // d has neither explanation nor link
        {lmJ2K, 2, nullptr, koreanOfC, true, false},
        {lmJ2K, 2, nullptr, {}, false, true},  // c has a link
        {lmJ2K, 1, nullptr, koreanOfC, false, true},
    };
    for (const auto& c : cases) {
        TRirekiList& history = c.mode == lmK2J ? material.RirekiK2J : material.RirekiJ2K;
        // Each case opens a fresh ordered run at its word, answers once and closes the display, so
        // Results at the word's index holds that one verdict.
        StartOrderedRun(history);
        history.Position = c.word;
        std::optional<TVerdict> verdict;
        frontEnd.onShow = [&](TLearnMode, TAnswerStep& step) {
            verdict = c.mode == lmK2J
                          ? step.AnswerJapanese(c.japanese ? std::optional<std::string>(c.japanese)
                                                           : std::nullopt)
                          : step.AnswerKorean(c.korean);
        };
        frontEnd.next = {false};
        RunQuiz(frontEnd, c.mode, material);
        ASSERT_TRUE(verdict.has_value());
        EXPECT_EQ(verdict->right, c.right) << c.word;
        EXPECT_EQ(verdict->explain, c.explain) << c.word;
        EXPECT_EQ(history.Results[static_cast<std::size_t>(c.word)],
                  c.right ? TRirekiList::kCorrect : TRirekiList::kWrong)
            << c.word;
    }
}

TEST_F(Runs, StudyAnswersAreJudgedButNeverRecorded) {
    StartOrderedRun(material.RirekiK2J);  // open quiz runs that study must leave alone
    StartOrderedRun(material.RirekiJ2K);
    std::vector<bool> verdicts;
    frontEnd.onShow = [&](TLearnMode mode, TAnswerStep& step) {
        if (mode != lmStudy)
            verdicts.push_back(Answer(mode, step, step.word.Japan == "a").right);
    };
    // Basic study shows each of the six words three ways, so twelve quiz-mode displays are
    // answered, right only for a in both directions.
    RunBasicStudy(frontEnd, Current(), cont);
    ASSERT_EQ(verdicts.size(), 12u);
    EXPECT_EQ(std::count(verdicts.begin(), verdicts.end(), true), 2);
    for (const TRirekiList* history : {&material.RirekiK2J, &material.RirekiJ2K})
        EXPECT_THAT(history->Results, Each(TRirekiList::kPending));
}

TEST_F(Runs, AMenuQuizStartsOrContinuesAndSavesTheMaterial) {
    // A fresh start shows six words with no continuation notice. The menu is hidden for the run
    // and shown again after it, and the finished run is saved to the material file.
    RunMenuQuiz(frontEnd, lmK2J, Current());
    EXPECT_EQ(frontEnd.shown.size(), 6u);
    EXPECT_THAT(frontEnd.notices, IsEmpty());
    EXPECT_THAT(frontEnd.menuShown, ElementsAre(false, true));
    TTangoList saved;
    ASSERT_EQ(saved.LoadFromFile(path), TReadOutcome::Complete);
    EXPECT_EQ(saved.RirekiK2J.Records.size(), 1u);

    frontEnd.shown.clear();
    frontEnd.next = {true, false};
    // Neither display is answered. Going on from a moves the position past it, while closing b
    // leaves the position on b, so the next call gives the continuation notice and shows b to f.
    RunMenuQuiz(frontEnd, lmJ2K, Current());
    frontEnd.next = {};
    RunMenuQuiz(frontEnd, lmJ2K, Current());
    EXPECT_THAT(frontEnd.notices, ElementsAre("出題(日->韓)|前回の続きからです|info"));
    EXPECT_EQ(frontEnd.shown.size(), 2u + 5u);  // the closed word is asked again
}

// The learner's answers in a history: how many were judged.
long Judged(const TRirekiList& history) {
    // Counts results judged right or wrong, leaving pending and not-in-run entries out.
    return std::count_if(history.Results.begin(), history.Results.end(), [](std::int32_t result) {
        return result == TRirekiList::kCorrect || result == TRirekiList::kWrong;
    });
}

TEST_F(Runs, EveryJudgedAnswerIsOnDiskBeforeTheNextWordIsAsked) {
    int judged = 0;
    frontEnd.onShow = [&](TLearnMode mode, TAnswerStep& step) {
        // From the second display on, the file must already hold every earlier answer with the run
        // still open, so each answer is saved before the next word is shown.
        if (judged > 0) {
            TTangoList onDisk;
            ASSERT_EQ(onDisk.LoadFromFile(path), TReadOutcome::Complete);
            EXPECT_TRUE(onDisk.RirekiK2J.Running);
            EXPECT_EQ(Judged(onDisk.RirekiK2J), judged) << step.word.Japan;
        }
        Answer(mode, step, judged % 2 == 0);
        ++judged;
    };
    RunMenuQuiz(frontEnd, lmK2J, Current());
    EXPECT_EQ(judged, 6);
}

TEST_F(Runs, ARunCutOffAfterThreeAnswersContinuesAtTheFourthAndLogsTheSameFigures) {
    // The program is killed while the fourth word is up: nothing after the third answer runs.
    struct TKilled {};
    std::vector<std::string> asked;
    frontEnd.onShow = [&](TLearnMode mode, TAnswerStep& step) {
        asked.push_back(step.word.Japan);
        // Thrown from inside the display, so RunMenuQuiz stops without running anything after the
        // third answer.
        if (asked.size() == 4)
            throw TKilled();
        Answer(mode, step, step.word.Japan != "a");
    };
    EXPECT_THROW(RunMenuQuiz(frontEnd, lmJ2K, Current()), TKilled);

    TTangoList restarted;
    ASSERT_EQ(restarted.LoadFromFile(path), TReadOutcome::Complete);
    std::vector<std::string> askedAfter;
    frontEnd.onShow = [&](TLearnMode mode, TAnswerStep& step) {
        askedAfter.push_back(step.word.Japan);
        Answer(mode, step, step.word.Japan != "a");
    };
    // Continues from the file as a restarted program would read it.
    RunMenuQuiz(frontEnd, lmJ2K, {restarted, path, true});
    ASSERT_EQ(askedAfter.size(), 3u);
    // The first word after the restart is the one that was up when the program was killed.
    EXPECT_EQ(askedAfter.front(), asked[3]);
    // Every word once over both sittings, and the log of an uninterrupted run: 6 words, a wrong.
    askedAfter.insert(askedAfter.end(), asked.begin(), asked.begin() + 3);
    std::sort(askedAfter.begin(), askedAfter.end());
    EXPECT_THAT(askedAfter, ElementsAre("a", "b", "c", "d", "e", "f"));
    TTangoList finished;
    ASSERT_EQ(finished.LoadFromFile(path), TReadOutcome::Complete);
    EXPECT_THAT(finished.RirekiJ2K.Records, ElementsAre(TRireki{6, 5}));
}

TEST_F(Runs, TheChosenJudgeJudgesAndAnOverruledAnswerIsRecordedRight) {
    // A Japanese with a note attached. The tolerant judge accepts " a " for it and the exact judge
    // does not.
    material.Objects(0)->Japan = "a(note)";
    for (const TJudging judging : {TJudging::Exact, TJudging::Tolerant}) {
        frontEnd.judging = judging;
        StartOrderedRun(material.RirekiK2J);
        std::vector<bool> verdicts;
        frontEnd.onShow = [&](TLearnMode, TAnswerStep& step) {
            if (step.word.Japan == "a(note)") {
                verdicts.push_back(step.AnswerJapanese(" a ").right);
            } else {
                // Other words are answered wrong and then overruled twice.
                verdicts.push_back(step.AnswerJapanese("?").right);
                verdicts.push_back(step.Overrule().right);
                verdicts.push_back(step.Overrule().right);  // once right, it stays so
            }
        };
        // a is answered and gone on from; b is answered, overruled and closed.
        frontEnd.next = {true, false};
        RunQuiz(frontEnd, lmK2J, material);
        const bool tolerant = judging == TJudging::Tolerant;
        EXPECT_THAT(verdicts, ElementsAre(tolerant, false, true, true));
        // Word 0 keeps the judge's verdict, and word 1 is kCorrect because the overrule replaced
        // its wrong result.
        EXPECT_THAT(
            std::vector(material.RirekiK2J.Results.begin(), material.RirekiK2J.Results.begin() + 2),
            ElementsAre(tolerant ? TRirekiList::kCorrect : TRirekiList::kWrong,
                        TRirekiList::kCorrect));
    }
}

TEST_F(Runs, AnOverruledAnswerIsOnDiskBeforeTheNextWordIsAsked) {
    bool overruled = false;
    int checked = 0;
    // Every display after the overrule reads the file, which must already hold word 0 as right.
    frontEnd.onShow = [&](TLearnMode mode, TAnswerStep& step) {
        if (overruled) {
            TTangoList onDisk;
            ASSERT_EQ(onDisk.LoadFromFile(path), TReadOutcome::Complete);
            EXPECT_EQ(onDisk.RirekiK2J.Results[0], TRirekiList::kCorrect);
            ++checked;
        }
        Answer(mode, step, step.word.Japan != "a");
        if (step.word.Japan == "a")
            overruled = step.Overrule().right;
    };
    RunMenuQuiz(frontEnd, lmK2J, Current());
    EXPECT_TRUE(overruled);
    // The overrule also takes a off the summary's missed words.
    EXPECT_THAT(frontEnd.summaries.at(0).second.missed, IsEmpty());
}

TEST_F(Runs, NothingToOverruleBeforeAWrongAnswer) {
    // A step built on its own, with a recorder that fails the test if it is called. Overrule
    // before any answer stays not right and records nothing.
    TAnswerStep step(material, *material.Objects(0), [](bool) { ADD_FAILURE() << "recorded"; });
    EXPECT_FALSE(step.Overrule().right);
}

// Judges every answer as the learner gave it: wrong for the words in `wrong`, right otherwise.
auto AnswerWrongFor(const std::set<std::string>& wrong) {
    // Captures the set by value, so the returned lambda outlives the set it was built from.
    return [wrong](TLearnMode mode, TAnswerStep& step) {
        Answer(mode, step, !wrong.contains(step.word.Japan));
    };
}

TEST_F(Runs, AFinishedQuizEndsWithItsSummaryFromWhichTheMissedWordsRunAgain) {
    // Yes to the first summary and no to the second, so only one retry runs.
    frontEnd.retry = {true, false};
    std::size_t shownInFirstRun = 0;
    frontEnd.onShow = [&, first = AnswerWrongFor({"b", "e"}), again = AnswerWrongFor({"e"})](
                          TLearnMode mode, TAnswerStep& step) {
        (frontEnd.summaries.empty() ? first : again)(mode, step);
        // Counts the displays made before the first summary, that is, those of the first run.
        shownInFirstRun += frontEnd.summaries.empty();
    };
    RunMenuQuiz(frontEnd, lmJ2K, Current());

    ASSERT_EQ(frontEnd.summaries.size(), 2u);
    const TRunSummary& first = frontEnd.summaries[0].second;
    EXPECT_EQ(frontEnd.summaries[0].first, lmJ2K);
    // b and e are wrong: 4 of 6 right, no earlier run to compare with, and missed words 1 and 4.
    EXPECT_EQ(first.score, (TRunScore{4, 6}));
    EXPECT_FALSE(first.previous);
    EXPECT_THAT(first.missed, UnorderedElementsAre(1, 4));
    // The retry asks exactly the words missed, then sums itself up beside the run before.
    ASSERT_EQ(shownInFirstRun, 6u);
    const std::vector<std::string> asked = Japanese(frontEnd.shown);
    EXPECT_THAT(std::vector(asked.begin() + 6, asked.end()), UnorderedElementsAre("b", "e"));
    const TRunSummary& second = frontEnd.summaries[1].second;
    // The retry of b and e gets e wrong again: 1 of 2 right, compared with 4 of 6, and word 4
    // still missed.
    EXPECT_EQ(second.score, (TRunScore{1, 2}));
    EXPECT_EQ(second.previous, (TRunScore{4, 6}));
    EXPECT_THAT(second.missed, ElementsAre(4));
    // The menu is hidden once around both runs, not around each of them.
    EXPECT_THAT(frontEnd.menuShown, ElementsAre(false, true));
    TTangoList saved;
    ASSERT_EQ(saved.LoadFromFile(path), TReadOutcome::Complete);
    // Both runs are logged and saved, and the retry run is closed.
    EXPECT_THAT(saved.RirekiJ2K.Records, ElementsAre(TRireki{6, 4}, TRireki{2, 1}));
    EXPECT_FALSE(saved.RirekiJ2K.Running);
}

TEST_F(Runs, NoSummaryForARunLeftOpenAndNoRetryWhenNothingWasMissed) {
    frontEnd.next = {true, false};
    // a is gone on from and b closed, both unanswered, so the run stays open and no summary is
    // shown.
    RunMenuQuiz(frontEnd, lmK2J, Current());
    EXPECT_THAT(frontEnd.summaries, IsEmpty());

    frontEnd.shown.clear();
    frontEnd.next = {};
    frontEnd.retry = {true};  // asked for, but nothing was missed
    frontEnd.onShow = AnswerWrongFor({});
    RunMenuQuiz(frontEnd, lmK2J, Current());
    ASSERT_EQ(frontEnd.summaries.size(), 1u);
    EXPECT_THAT(frontEnd.summaries[0].second.missed, IsEmpty());
    // b to f finish the run, all right, and although a retry is asked for, none starts.
    EXPECT_EQ(frontEnd.shown.size(), 5u);  // the rest of the run, and no retry
    EXPECT_FALSE(material.RirekiK2J.Running);
    EXPECT_EQ(material.RirekiK2J.Records.size(), 1u);
}

TEST_F(Runs, TheMissedWordsRunAgainOnlyWhenSomeWereMissed) {
    // No run finished yet, then one without a miss: nothing starts.
    EXPECT_FALSE(RunMissedWordsAgain(frontEnd, lmK2J, Current()));
    frontEnd.onShow = AnswerWrongFor({});
    RunMenuQuiz(frontEnd, lmK2J, Current());
    frontEnd.shown.clear();
    frontEnd.menuShown.clear();
    // The last run missed nothing, so no run starts, the menu is not touched and nothing is shown.
    EXPECT_FALSE(RunMissedWordsAgain(frontEnd, lmK2J, Current()));
    EXPECT_FALSE(material.RirekiK2J.Running);
    EXPECT_THAT(frontEnd.shown, IsEmpty());
    EXPECT_THAT(frontEnd.menuShown, IsEmpty());

    frontEnd.onShow = AnswerWrongFor({"c"});
    RunMenuQuiz(frontEnd, lmK2J, Current());
    frontEnd.shown.clear();
    // After a run that missed c, the retry asks c alone and, with c again wrong, adds a third
    // record of one asked and none right.
    EXPECT_TRUE(RunMissedWordsAgain(frontEnd, lmK2J, Current()));
    EXPECT_THAT(Japanese(frontEnd.shown), ElementsAre("c"));
    EXPECT_THAT(material.RirekiK2J.Records,
                ElementsAre(TRireki{6, 6}, TRireki{6, 5}, TRireki{1, 0}));
    EXPECT_THAT(material.RirekiJ2K.Records, IsEmpty());
}

TEST_F(Runs, AQuizWhoseSaveFailedIsSavedWithItsAnswersByTheNext) {
    // A path in a folder that does not exist, so every save fails.
    const std::string unwritable = (folder / "gone" / "m.ktg").string();
    const TCurrentMaterial current{material, unwritable, true};
    frontEnd.next = {true, false};  // a answered, b closed
    frontEnd.onShow = [](TLearnMode mode, TAnswerStep& step) { Answer(mode, step, true); };
    // Both answers' saves fail and are reported while the quiz goes on; a later save then throws
    // std::system_error out of RunMenuQuiz.
    EXPECT_THROW(RunMenuQuiz(frontEnd, lmJ2K, current), std::system_error);
    // Each answer's save was reported, in Japanese and naming the file, and the quiz went on.
    ASSERT_EQ(frontEnd.notices.size(), 2u);
    EXPECT_THAT(frontEnd.notices, Each(::testing::StartsWith("出題(日->韓)|「" + unwritable)));
    EXPECT_THAT(frontEnd.menuShown, ElementsAre(false, true));
    EXPECT_EQ(material.Count(), 6);

    // With the folder in place, the next quiz saves the two answers kept in memory; c is shown and
    // closed unanswered.
    std::filesystem::create_directory(folder / "gone");
    frontEnd.onShow = nullptr;
    frontEnd.next = {false};
    RunMenuQuiz(frontEnd, lmJ2K, current);
    TTangoList saved;
    ASSERT_EQ(saved.LoadFromFile(unwritable), TReadOutcome::Complete);
    EXPECT_TRUE(saved.RirekiJ2K.Running);
    EXPECT_EQ(std::count(saved.RirekiJ2K.Results.begin(), saved.RirekiJ2K.Results.end(),
                         TRirekiList::kCorrect),
              2);
}

// What `ktgtool import` does to the material at `path` while sorvel has it open.
void AddWordElsewhere(const std::string& path, const char* japan) {
    // Loads, adds and saves through a separate TTangoList, changing the file behind the material
    // held in memory.
    TTangoList other;
    ASSERT_EQ(other.LoadFromFile(path), TReadOutcome::Complete);
    other.AddNewWord().Japan = japan;
    other.SaveToFile(path);
}

TEST_F(Runs, AMaterialChangedByAnotherProgramIsReadAgainWithEveryAnswerKept) {
    // Saved first so the file matches the material in memory before the run opens.
    material.SaveToFile(path);
    StartOrderedRun(material.RirekiJ2K);
    // a is answered and saved, then a word is added elsewhere; b is answered, c closed.
    frontEnd.next = {true, true, false};
    frontEnd.onShow = [&](TLearnMode mode, TAnswerStep& step) {
        if (step.word.Japan == "b")
            AddWordElsewhere(path, "z");
        Answer(mode, step, step.word.Japan != "b");
    };
    RunMenuQuiz(frontEnd, lmJ2K, Current());
    // Given once the change is noticed: the quiz reads the file again and keeps every answer
    // already recorded.
    const std::string reread =
        "出題(日->韓)|教材ファイルがほかのプログラムで変更されたので、読み込み直しました。"
        "答えの記録はそのままです。|info";
    EXPECT_THAT(frontEnd.notices, ElementsAre("出題(日->韓)|前回の続きからです|info", reread));
    EXPECT_THAT(Japanese(frontEnd.shown), ElementsAre("a", "b", "c"));
    // The caption counts the new word once it was taken in.
    EXPECT_EQ(frontEnd.shown[2].caption,
              "T\x81\x40\x81\x40"
              "3/7");
    TTangoList saved;
    ASSERT_EQ(saved.LoadFromFile(path), TReadOutcome::Complete);
    // In memory and on disk alike, z is word 6 and stays out of the open run, while a, b and c
    // keep their answers.
    for (const TTangoList* version : {&material, &saved}) {
        ASSERT_EQ(version->Count(), 7);
        EXPECT_EQ(version->Objects(6)->Japan, "z");
        EXPECT_THAT(version->RirekiJ2K.Results,
                    ElementsAre(TRirekiList::kCorrect, TRirekiList::kWrong, TRirekiList::kCorrect,
                                TRirekiList::kPending, TRirekiList::kPending, TRirekiList::kPending,
                                TRirekiList::kNotInRun));
    }

    // Changed again while no run goes on: the next run takes the new word in from its start.
    frontEnd.notices.clear();
    frontEnd.shown.clear();
    frontEnd.next.clear();
    frontEnd.onShow = [](TLearnMode mode, TAnswerStep& step) { Answer(mode, step, true); };
    AddWordElsewhere(path, "y");
    RunMenuQuiz(frontEnd, lmK2J, Current());
    // The other direction's quiz starts with the same reload notice under its own title.
    EXPECT_EQ(frontEnd.notices.front(), "出題(韓->日)|" + reread.substr(reread.find('|') + 1));
    // Eight displays, y included, because a run started after the change covers every word.
    EXPECT_EQ(frontEnd.shown.size(), 8u);
    EXPECT_THAT(material.RirekiK2J.Records, ElementsAre(TRireki{8, 8}));
    // The open J→K run kept its place: the rest of its words, and not the words added since.
    frontEnd.shown.clear();
    RunMenuQuiz(frontEnd, lmJ2K, Current());
    // The J2K run left open goes on with d, e and f only. z and y are not in it, so its record
    // counts the first six words, with b wrong.
    EXPECT_THAT(Japanese(frontEnd.shown), ElementsAre("d", "e", "f"));
    EXPECT_THAT(material.RirekiJ2K.Records, ElementsAre(TRireki{6, 5}));
}

TEST_F(Runs, AQuizOnAMaterialWithoutWordsFinishesAtOnceAndSaves) {
    TTangoList empty;
    // There is nothing to show, yet the run closes with a zero record and the file is written.
    RunMenuQuiz(frontEnd, lmJ2K, {empty, path, true});
    EXPECT_THAT(frontEnd.shown, IsEmpty());
    EXPECT_THAT(empty.RirekiJ2K.Records, ElementsAre(TRireki{0, 0}));
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(Runs, RunsRefuseWithoutAMaterialOrWithADamagedOne) {
    // Per the checks below, an empty path gives the notice that nothing can be chosen, and a path
    // with loadedWhole false gives a notice naming that file.
    const std::string none;
    std::ofstream(path) << "damaged";
    for (const bool damaged : {false, true}) {
        const TCurrentMaterial current{material, damaged ? path : none, !damaged};
        frontEnd.notices.clear();
        RunBasicStudy(frontEnd, current, cont);
        RunMenuQuiz(frontEnd, lmK2J, current);
        RunMenuQuiz(frontEnd, lmJ2K, current);
        ASSERT_EQ(frontEnd.notices.size(), 3u);
        const char* captions[] = {"学習|", "出題(韓->日)|", "出題(日->韓)|"};
        for (int i = 0; i < 3; ++i) {
            // Each notice starts with its run's title and contains either the file path or the
            // fixed no-material text.
            EXPECT_EQ(frontEnd.notices[i].rfind(captions[i], 0), 0u) << frontEnd.notices[i];
            EXPECT_NE(frontEnd.notices[i].find(damaged ? path : "現在選択することは出来ません"),
                      std::string::npos);
        }
    }
    EXPECT_THAT(frontEnd.shown, IsEmpty());
    EXPECT_THAT(frontEnd.menuShown, IsEmpty());
    // The file is left as it was, and basic study wrote no position file.
    EXPECT_EQ(ReadAll(path), "damaged");
    EXPECT_FALSE(std::filesystem::exists(cont));
}

TEST_F(Runs, AMaterialThatCannotBeReadIsReportedSoNotAsDamaged) {
    // A read error is passed in with the material, so the notice gives the system's reason instead
    // of calling the file damaged.
    const TCurrentMaterial current{material, path, false,
                                   std::make_error_code(std::errc::permission_denied)};
    RunBasicStudy(frontEnd, current, cont);
    RunMenuQuiz(frontEnd, lmJ2K, current);
    const std::string text = "「" + path + "」を開けません。\nアクセスする権限がありません。";
    EXPECT_THAT(frontEnd.notices,
                ElementsAre("学習|" + text + "|stop", "出題(日->韓)|" + text + "|stop"));
    EXPECT_THAT(frontEnd.shown, IsEmpty());
}

TEST_F(Runs, BasicStudyKeepsItsPositionOnDiskAfterEachWord) {
    std::vector<std::string> onDisk;
    frontEnd.onShow = [&](TLearnMode mode, TAnswerStep&) {
        if (mode == lmStudy)
            onDisk.push_back(std::filesystem::exists(cont) ? ReadAll(cont) : "none");
    };
    RunBasicStudy(frontEnd, Current(), cont);
    // Each display sees the position written after the word before it. The first display finds no
    // file, and reaching the end of the material writes 0.
    EXPECT_THAT(onDisk, ElementsAre("none", "1\r\n", "2\r\n", "3\r\n", "4\r\n", "5\r\n"));
    EXPECT_EQ(ReadAll(cont), "0\r\n");
}

TEST_F(Runs, BasicStudyShowsEachWordThreeWaysAndKeepsWhereItStopped) {
    std::ofstream(cont, std::ios::binary) << "4\r\nkept\r\n";
    frontEnd.next = {true, false};  // the word at 4 is closed at its second display
    RunBasicStudy(frontEnd, Current(), cont);
    // A stored 4 starts at e, shown as 5/6, with a continuation notice.
    EXPECT_THAT(frontEnd.notices, ElementsAre("学習|前回の続きからです。|info"));
    ASSERT_EQ(frontEnd.shown.size(), 2u);
    EXPECT_EQ(frontEnd.shown[0].mode, lmStudy);
    EXPECT_EQ(frontEnd.shown[1].mode, lmK2J);
    EXPECT_EQ(frontEnd.shown[0].caption,
              "T\x81\x40\x81\x40"
              "5/6");
    // Closing at e's second display leaves the file as it was, extra line included.
    EXPECT_EQ(ReadAll(cont), "4\r\nkept\r\n");

    frontEnd.shown.clear();
    frontEnd.next = {};
    RunBasicStudy(frontEnd, Current(), cont);
    ASSERT_EQ(frontEnd.shown.size(), 6u);  // e and f, three displays each
    EXPECT_EQ(frontEnd.shown[5].mode, lmJ2K);
    // Finishing writes 0 and keeps the lines after the first.
    EXPECT_EQ(ReadAll(cont), "0\r\nkept\r\n");
    EXPECT_FALSE(std::filesystem::exists(path));  // basic study never writes the material
}

// Only a bare run of digits that fits an int32, alone or before a line end, counts. A leading
// space, trailing letters, a minus sign and 99999999999 all give 0, while 2147483647 is read.
TEST_F(Runs, StudyPositionsThatAreNoPositionCountAsZero) {
    const struct {
        const char* content;
        std::int32_t position;
    } cases[] = {
        {"", 0},        {"\r\n", 0},
        {"3", 3},       {"3\r\nx", 3},
        {"abc\r\n", 0}, {"3x\r\n", 0},
        {"-2\r\n", 0},  {"99999999999\r\n", 0},
        {" 3\r\n", 0},  {"2147483647", 2147483647},
    };
    // A missing file reads as 0.
    EXPECT_EQ(ReadStudyPosition(cont), 0);
    for (const auto& c : cases) {
        std::ofstream(cont, std::ios::binary | std::ios::trunc) << c.content;
        EXPECT_EQ(ReadStudyPosition(cont), c.position) << c.content;
    }
    std::filesystem::remove(cont);
    // With no file there, writing creates one holding the position and a line end.
    WriteStudyPosition(cont, 7);
    EXPECT_EQ(ReadAll(cont), "7\r\n");
}

TEST_F(Runs, AStudyPositionFileLargerThanAnyRealOneCountsAsMissingUnread) {
    // Up to the bound the position is read and the further lines kept; beyond it (a sparse
    // gigabyte too) the file reads as 0 and is replaced by the position alone.
    const struct {
        std::uintmax_t size;
        std::int32_t position;
        bool kept;
    } cases[] = {
        {kLargestContFile, 5, true},
        {kLargestContFile + 1, 0, false},
        {std::uintmax_t{1} << 30, 0, false},
    };
    for (const auto& c : cases) {
        std::ofstream(cont, std::ios::binary | std::ios::trunc) << "5\r\nkept\r\n";
        // resize_file pads with zero bytes, so only the size changes between cases.
        std::filesystem::resize_file(cont, c.size);
        EXPECT_EQ(ReadStudyPosition(cont), c.position) << c.size;
        WriteStudyPosition(cont, 7);
        const std::string written = ReadAll(cont);
        EXPECT_EQ(written.starts_with("7\r\nkept\r\n"), c.kept) << c.size;
        EXPECT_EQ(written == "7\r\n", !c.kept) << c.size;
    }
}

TEST_F(Runs, AStoredPositionBeyondTheMaterialEndsAtOnceAndStoresZero) {
    std::ofstream(cont, std::ios::binary) << "40\r\n";
    // 40 is past the six words, so the run gives a notice, shows nothing and stores 0 for the next
    // start.
    RunBasicStudy(frontEnd, Current(), cont);
    EXPECT_THAT(frontEnd.notices, ElementsAre("学習|前回の続きからです。|info"));
    EXPECT_THAT(frontEnd.shown, IsEmpty());
    EXPECT_EQ(ReadAll(cont), "0\r\n");
}

class LessonImport : public Runs {
  protected:
    // The lesson code of one word of the lesson titled `title` (code page 932).
    static std::string Code(const std::string& title, const std::string& japan,
                            bool showOnly = false) {
        // A word with two Korean code points, written under three title lines with the title in
        // the middle; the result is the code as code page 932 bytes.
        TTango word;
        word.Japan = japan;
        word.Hangul = {0xD55C, 0xAE00};
        word.ShowOnly = showOnly;
        return *WriteLessonCode({"head", title, "tail"}, word);
    }
    void Import(const std::string& codeCp932) {
        // Converted to UTF-8, the form in which AskLessonCode returns it.
        frontEnd.lessonCode = platform::Cp932ToUtf8(codeCp932);
        RunLessonImport(frontEnd, material, folder.Path().string() + "/");
    }
    std::string LessonFile(const std::string& utf8Name) const {
        return (folder / (utf8Name + ".ktg")).string();
    }
};

TEST_F(LessonImport, AddsTheWordOnceStudiesAndAsksItAndSavesEveryTime) {
    const std::string code = Code("\x8A\xEE\x96\x7B", "\x82\xA0");  // 基本, あ
    for (int time = 0; time < 2; ++time) {
        frontEnd.shown.clear();
        Import(code);
        // Three displays per import, and importing the same code twice leaves one word in the
        // lesson file.
        ASSERT_EQ(frontEnd.shown.size(), 3u);
        EXPECT_EQ(frontEnd.caption, "T");  // the current material's title
        TTangoList saved;
        ASSERT_EQ(saved.LoadFromFile(LessonFile("基本")), TReadOutcome::Complete);
        EXPECT_EQ(saved.Count(), 1);
        EXPECT_EQ(saved.Title, "\x8A\xEE\x96\x7B");
    }
    Import(Code("\x8A\xEE\x96\x7B", "\x82\xA2"));  // the next lesson of the series continues it
    TTangoList saved;
    saved.LoadFromFile(LessonFile("基本"));
    EXPECT_EQ(saved.Count(), 2);
    // The menu is hidden and shown again around each of the three imports.
    EXPECT_THAT(frontEnd.menuShown, ElementsAre(false, true, false, true, false, true));
}

TEST_F(LessonImport, AWordStudiedWhileAnotherProgramWroteTheLessonJoinsThatVersion) {
    const std::string code = Code("L", "x");
    // The lesson file holds w before the second import.
    Import(Code("L", "w"));
    frontEnd.onShow = [&](TLearnMode mode, TAnswerStep&) {
        if (mode == lmStudy)
            AddWordElsewhere(LessonFile("L"), "v");
    };
    Import(code);
    TTangoList saved;
    ASSERT_EQ(saved.LoadFromFile(LessonFile("L")), TReadOutcome::Complete);
    std::vector<std::string> words;
    for (std::int32_t i = 0; i < saved.Count(); ++i)
        words.push_back(saved.Objects(i)->Japan);
    // v, written by the other program while x was on its study display, is kept, and x is appended
    // after it.
    EXPECT_THAT(words, ElementsAre("w", "v", "x"));
}

TEST_F(LessonImport, AShowOnlyWordIsStudiedOnceAndNothingIsWritten) {
    Import(Code("L", "x", true));
    ASSERT_EQ(frontEnd.shown.size(), 1u);
    EXPECT_EQ(frontEnd.shown[0].mode, lmStudy);
    EXPECT_FALSE(std::filesystem::exists(LessonFile("L")));
}

TEST_F(LessonImport, OnlyClosingTheStudyDisplayLeavesTheWordUnsaved) {
    const struct {
        std::deque<bool> next;
        std::size_t shown;
        bool saved;
    } cases[] = {
        {{false}, 1, false},
        {{true, false}, 2, true},
        {{true, true, false}, 3, true},
    };
    // Closing at the first display, the study one, saves nothing; closing at any later display
    // saves the word.
    for (const auto& c : cases) {
        std::filesystem::remove(LessonFile("L"));
        frontEnd.shown.clear();
        frontEnd.next = c.next;
        Import(Code("L", "x"));
        EXPECT_EQ(frontEnd.shown.size(), c.shown);
        EXPECT_EQ(std::filesystem::exists(LessonFile("L")), c.saved) << c.shown;
    }
}

TEST_F(LessonImport, CancelledOrInvalidCodesWriteNothing) {
    // A cancelled input gives no notice, but the menu is still hidden and shown.
    frontEnd.lessonCode.reset();
    RunLessonImport(frontEnd, material, folder.Path().string() + "/");
    EXPECT_THAT(frontEnd.notices, IsEmpty());
    EXPECT_THAT(frontEnd.menuShown, ElementsAre(false, true));

    const std::string header = Code("L", "x");
    const char* invalid = "メルマガコード入力|メルマガコードが正しくありません|stop";
    const char* unusableTitle =
        "メルマガコード入力|このメルマガコードの教材名はファイル名に使えないため、取り込めません。|"
        "stop";
    const struct {
        std::string code;
        const char* notice;
    } cases[] = {
        {"", invalid},
        {" ", invalid},
        {"garbage\nlines\n", invalid},
        {header.substr(0, header.size() / 2), invalid},  // the word breaks off
        // Titles that would name no plain file of the program folder.
        {Code("", "x"), unusableTitle},
        {Code(".", "x"), unusableTitle},
        {Code("..", "x"), unusableTitle},
        {Code("../up", "x"), unusableTitle},
        {Code("sub/x", "x"), unusableTitle},
        {Code("a\x01"
              "b",
              "x"),
         unusableTitle},
        {Code("\xFF\xFE", "x"), unusableTitle},
        // 84 あ take 252 bytes in UTF-8, 256 with ".ktg".
        {Code(Repeated("\x82\xA0", 84), "x"), unusableTitle},
    };
    // Each bad code gets exactly one notice and shows no word.
    for (const auto& [code, notice] : cases) {
        frontEnd.notices.clear();
        frontEnd.shown.clear();
        Import(code);
        EXPECT_THAT(frontEnd.notices, ElementsAre(notice)) << code;
        EXPECT_THAT(frontEnd.shown, IsEmpty());
    }
    // No file was written in the folder, nor one above it from the ../up title.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "up.ktg"));
}

TEST_F(LessonImport, ACodeIsFoundInAMailAroundIt) {
    // Korean and an emoji have no code page 932 form; they stand outside the code.
    frontEnd.lessonCode = "オススメ 오늘의 단어 \xF0\x9F\x98\x80\n" +
                          platform::Cp932ToUtf8(Code("L", "x")) + "\n감사합니다\n";
    RunLessonImport(frontEnd, material, folder.Path().string() + "/");
    // The code is found among the other lines and imported as usual.
    EXPECT_THAT(frontEnd.notices, IsEmpty());
    EXPECT_EQ(frontEnd.shown.size(), 3u);
    TTangoList saved;
    EXPECT_EQ(saved.LoadFromFile(LessonFile("L")), TReadOutcome::Complete);
    EXPECT_EQ(saved.Count(), 1);
}

TEST_F(LessonImport, NeverWritesOverAFileThatIsNotItsOwnWholeMaterial) {
    TTangoList other;
    other.Title = "Other";
    other.AddNewWord().Japan = "y";
    std::ostringstream otherBytes;
    // A whole material titled Other, written below under the lesson's file name.
    other.WriteTo(otherBytes);
    const struct {
        std::string bytes;
        std::string notice;  // how the message begins
    } cases[] = {
        {"not a material", "教材ファイルが壊れているため使えません。"},
        {otherBytes.str(), "このメルマガコードの教材と同じ名前の、別の教材があります。"},
    };
    for (const auto& c : cases) {
        std::ofstream(LessonFile("L"), std::ios::binary) << c.bytes;
        frontEnd.notices.clear();
        frontEnd.shown.clear();
        Import(Code("L", "x"));
        ASSERT_EQ(frontEnd.notices.size(), 1u) << c.notice;
        EXPECT_EQ(frontEnd.notices[0].rfind("メルマガコード入力|" + c.notice, 0), 0u)
            << frontEnd.notices[0];
        EXPECT_NE(frontEnd.notices[0].find(LessonFile("L")), std::string::npos);
        EXPECT_THAT(frontEnd.shown, IsEmpty());
        // The file's bytes are unchanged in both cases, and the notice names the file.
        EXPECT_EQ(ReadAll(LessonFile("L")), c.bytes);
    }
}

}  // namespace
}  // namespace zelpa
