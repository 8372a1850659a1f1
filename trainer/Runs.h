#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "trainer/Judge.h"
#include "trainer/Results.h"
#include "vocabulary/Tango.h"

namespace zelpa {

// The study window's display modes; 1 and 2 also name the two quiz directions.
enum TLearnMode : std::int32_t { lmStudy = 0, lmK2J = 1, lmJ2K = 2 };

// What the window shows once an answer is judged.
struct TVerdict {
    bool right;
    // The explanation opens: a wrong answer to a word that has an explanation or a link.
    bool explain;
};

// The answer step of one word on show: judges the learner's answer against every word of the
// material, has the run record it, and decides whether the explanation opens. The window only
// reads the answer, hands it here and shows the verdict.
class TAnswerStep {
  public:
    // Called once per judged answer; the quiz runs record it in their history there.
    using TRecorder = std::function<void(bool right)>;

    // An empty `recorder` keeps the answers unrecorded (study and lesson runs); `judging` is the
    // learner's choice of judge.
    TAnswerStep(TTangoList& material, TTango& word, TRecorder recorder = {},
                TJudging judging = TJudging::Exact);

    // A Korean-to-Japanese answer in code page 932; std::nullopt (the typed text holds a
    // character code page 932 lacks) is never right.
    TVerdict AnswerJapanese(const std::optional<std::string>& answer);
    // A Japanese-to-Korean answer: the keyboard's text, the code being composed included.
    TVerdict AnswerKorean(std::vector<std::int32_t> typed);
    // 正解にする: the learner overrules a wrong verdict (their answer was a valid variant); the
    // answer is recorded again, as right. Changes nothing unless the last answer was judged wrong.
    TVerdict Overrule();

    TTangoList& material;
    TTango& word;

    // Whether the word has an explanation or a link to show.
    bool Explains() const;

  private:
    // Every judged answer passes here.
    TVerdict Judged(bool right);

    TRecorder FRecorder;
    TJudging FJudging;
    // The last verdict's rightness, none before the first answer.
    std::optional<bool> FLastRight;
};

// What the study, quiz and lesson-import runs need from the windows. The runs decide which word
// comes next, what is recorded and what is saved; the windows only show and ask.
class TLearnFrontEnd {
  public:
    virtual ~TLearnFrontEnd() = default;
    // Shows the step's word in `mode` until the learner leaves it; true when they went on to the
    // next word, false when they closed the window. An answer given meanwhile goes to `step`.
    virtual bool ShowWord(TLearnMode mode, TAnswerStep& step) = 0;
    // The study window's caption, code page 932 bytes.
    virtual void SetCaption(std::string_view caption) = 0;
    // A message box with an OK button: a stop icon when `stop`, else an information icon.
    // Texts are UTF-8.
    virtual void Notify(std::string_view text, std::string_view caption, bool stop) = 0;
    // The lesson code the learner pastes (UTF-8), or std::nullopt when they cancel.
    virtual std::optional<std::string> AskLessonCode() = 0;
    // Hides the menu window while a run lasts and shows it again afterwards.
    virtual void ShowMenu(bool shown) = 0;
    // The judge the learner chose (ゆるやかな判定 or the exact one).
    virtual TJudging Judging() const = 0;
    // Shows the score of the quiz run of `direction` that has just finished; true when the
    // learner asks to go over the missed words again, which is offered only when some were.
    virtual bool ShowRunSummary(TLearnMode direction, TTangoList& material,
                                const TRunSummary& summary) = 0;
};

// The menu's current material as the runs see it.
struct TCurrentMaterial {
    TTangoList& material;
    // The file it was loaded from; empty when no material was found.
    const std::string& path;
    // False when the file could not be read whole: it is then never written over, since the words
    // it still holds are not in memory.
    bool loadedWhole;
    // Why the file could not be read at all (no permission, say); empty when it was read.
    std::error_code readError = {};
};

// The study window's caption: the title, two ideographic spaces and "position/count".
std::string WordCaption(std::string_view title, std::int32_t index, std::int32_t count);

// What a quiz run calls to keep its material on disk.
class TQuizKeeper {
  public:
    virtual ~TQuizKeeper() = default;
    // After each answer is recorded, before the next word is asked.
    virtual void AnswerRecorded() = 0;
    // Once the learner went on from a word, before the next is chosen: the material may take a
    // newer version of its file here.
    virtual void WordLeft() = 0;
};

// One quiz run of `direction` through the material's history of that direction: from its
// position, every word still pending, until the learner closes the window (the run stays open
// and continues there next time) or no word is left (the run is finished and logged).
void RunQuiz(TLearnFrontEnd& frontEnd, TLearnMode direction, TTangoList& material,
             TQuizKeeper* keeper = nullptr);

// Basic study from the position kept in `contFile`: each word in study mode, then asked both
// ways; the position is written back after each word, so a kill loses no word studied.
void RunBasicStudy(TLearnFrontEnd& frontEnd, const TCurrentMaterial& current,
                   const std::filesystem::path& contFile);

// A quiz of `direction` (lmK2J or lmJ2K) from the menu: continues the open run or starts one over
// every word in shuffled order. The material is saved with its histories after each answer, so
// a kill or a power cut loses no answer judged (a save that fails is reported, the quiz goes on
// and the next save writes the answer), and once more when the run ends. When another program
// changed the material's file, its new words and texts are taken in with the learner's answers
// kept, and the learner is told. A run that finishes ends with its summary, from which the
// learner may go over the missed words again.
void RunMenuQuiz(TLearnFrontEnd& frontEnd, TLearnMode direction, const TCurrentMaterial& current);

// A quiz run of `direction` over just the words missed in its last finished run, in shuffled
// order, recorded, saved and summed up like any run. Starts nothing and returns false when no run
// is finished or nothing was missed (a run started then would take every word).
bool RunMissedWordsAgain(TLearnFrontEnd& frontEnd, TLearnMode direction,
                         const TCurrentMaterial& current);

// Imports one lesson code: its word joins the lesson's own material in `programFolder` (named
// after the lesson's title), is studied and, unless it is only for show, asked and saved.
// Returns the path of the material file it wrote, if any.
std::optional<std::string> RunLessonImport(TLearnFrontEnd& frontEnd, const TTangoList& current,
                                           const std::string& programFolder);

// The largest file of the basic-study position that is read: a short line of digits and the
// lines kept after it, with room to spare. A larger file counts as missing and is left unread.
constexpr std::size_t kLargestContFile = 64 * 1024;

// The basic-study position kept in the first line of `contFile`: 0 when the file is missing,
// holds no line, or its first line is not a non-negative decimal number.
std::int32_t ReadStudyPosition(const std::filesystem::path& contFile);
// Replaces the first line by `position` and keeps every further line (of a file that is read:
// one larger than kLargestContFile is replaced by the position alone).
void WriteStudyPosition(const std::filesystem::path& contFile, std::int32_t position);

}  // namespace zelpa
