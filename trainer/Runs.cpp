#include "trainer/Runs.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

#include "platform/FileError.h"
#include "platform/SafeFile.h"
#include "trainer/Judge.h"
#include "trainer/MaterialKeeper.h"
#include "vocabulary/Lesson.h"
#include "vocabulary/TextLines.h"

namespace zelpa {
namespace {

constexpr std::string_view kStudyCaption = "学習";
constexpr std::string_view kK2JCaption = "出題(韓->日)";
constexpr std::string_view kJ2KCaption = "出題(日->韓)";
constexpr std::string_view kLessonCaption = "メルマガコード入力";
constexpr std::string_view kNoMaterial = "現在選択することは出来ません";
constexpr std::string_view kStudyContinues = "前回の続きからです。";
constexpr std::string_view kQuizContinues = "前回の続きからです";
constexpr std::string_view kMaterialReread =
    "教材ファイルがほかのプログラムで変更されたので、読み込み直しました。答えの記録はそのままです"
    "。";
constexpr std::string_view kInvalidLessonCode = "メルマガコードが正しくありません";
constexpr std::string_view kUnusableLessonTitle =
    "このメルマガコードの教材名はファイル名に使えないため、取り込めません。";
// How often a save is tried again over a file that another program keeps changing.
constexpr int kSaveAttempts = 5;
// Two ideographic spaces in code page 932.
constexpr std::string_view kCaptionGap = "\x81\x40\x81\x40";

// Hides the menu for as long as it lives, so the menu comes back however a run ends.
class TMenuHidden {
  public:
    explicit TMenuHidden(TLearnFrontEnd& frontEnd) : FFrontEnd(frontEnd) {
        FFrontEnd.ShowMenu(false);
    }
    ~TMenuHidden() { FFrontEnd.ShowMenu(true); }
    TMenuHidden(const TMenuHidden&) = delete;
    TMenuHidden& operator=(const TMenuHidden&) = delete;

  private:
    TLearnFrontEnd& FFrontEnd;
};

TRirekiList& History(TTangoList& material, TLearnMode direction) {
    return direction == lmK2J ? material.RirekiK2J : material.RirekiJ2K;
}

std::string DamagedMaterialText(const std::string& path) {
    return "教材ファイルが壊れているため使えません。\n" + path +
           "\n「ktgtool export --salvage」で読める単語を取り出し、「ktgtool import」で作り直して"
           "ください。";
}

std::string ForeignMaterialText(const std::string& path) {
    return "このメルマガコードの教材と同じ名前の、別の教材があります。\n" + path +
           "\n取り込むには、その教材の名前を変えてください。";
}

// Whether a run may use the current material; says why not when it may not.
bool MaterialUsable(TLearnFrontEnd& frontEnd, const TCurrentMaterial& current,
                    std::string_view caption) {
    if (current.path.empty()) {
        frontEnd.Notify(kNoMaterial, caption, true);
        return false;
    }
    if (current.readError) {
        frontEnd.Notify(
            platform::FileErrorText(platform::TFileAction::Open, current.path, current.readError),
            caption, true);
        return false;
    }
    if (!current.loadedWhole) {
        frontEnd.Notify(DamagedMaterialText(current.path), caption, true);
        return false;
    }
    return true;
}

std::string_view QuizCaption(TLearnMode direction) {
    return direction == lmK2J ? kK2JCaption : kJ2KCaption;
}

// Keeps a run's material in step with its file: saved after each answer (a failed save is
// reported and the quiz goes on) and, between words, brought up to the version another program
// wrote, the learner told of it.
class TRunKeeper final : public TQuizKeeper {
  public:
    TRunKeeper(TLearnFrontEnd& frontEnd, const TCurrentMaterial& current, std::string_view caption)
        : FFrontEnd(frontEnd), FKeeper(current.material, current.path), FCaption(caption) {}

    void AnswerRecorded() override {
        try {
            FKeeper.Save();
        } catch (const std::system_error& error) {
            FFrontEnd.Notify(platform::FileErrorText(platform::TFileAction::Save,
                                                     FKeeper.Path().string(), error.code()),
                             FCaption, true);
        }
    }
    void WordLeft() override {
        if (FKeeper.TakeNewerVersion()) {
            FFrontEnd.Notify(kMaterialReread, FCaption, false);
        }
    }
    // The save at the end of a run: a failure there is thrown.
    void SaveAtEnd() {
        FKeeper.Save();
        WordLeft();
    }

  private:
    TLearnFrontEnd& FFrontEnd;
    TMaterialKeeper FKeeper;
    std::string_view FCaption;
};

// Asks the open run of `direction`, keeping the material after each answer and once more at the
// end; when the run finishes, shows its summary and, as long as the learner asks for it, a run
// over the words just missed.
void QuizUntilClosed(TLearnFrontEnd& frontEnd, TLearnMode direction,
                     const TCurrentMaterial& current) {
    TTangoList& material = current.material;
    TRirekiList& history = History(material, direction);
    TRunKeeper keeper(frontEnd, current, QuizCaption(direction));
    for (;;) {
        RunQuiz(frontEnd, direction, material, &keeper);
        keeper.SaveAtEnd();
        const std::optional<TRunSummary> summary = SummarizeLastRun(history, material.Count());
        if (!summary || !frontEnd.ShowRunSummary(direction, material, *summary) ||
            summary->missed.empty()) {
            return;
        }
        history.StartRun(material.Count(), material.Count(), true, true);
    }
}

// Before a run starts: the material takes the version of its file another program wrote since
// it was read, and the learner is told.
void FollowFile(TLearnFrontEnd& frontEnd, const TCurrentMaterial& current,
                std::string_view caption) {
    TRunKeeper(frontEnd, current, caption).WordLeft();
}

}  // namespace

TAnswerStep::TAnswerStep(TTangoList& material, TTango& word, TRecorder recorder, TJudging judging)
    : material(material), word(word), FRecorder(std::move(recorder)), FJudging(judging) {}

TVerdict TAnswerStep::AnswerJapanese(const std::optional<std::string>& answer) {
    return Judged(answer && JudgeJapanese(material, word, *answer, FJudging));
}

TVerdict TAnswerStep::AnswerKorean(std::vector<std::int32_t> typed) {
    return Judged(JudgeKorean(material, word, std::move(typed), FJudging));
}

TVerdict TAnswerStep::Overrule() {
    if (FLastRight != false) {
        return {FLastRight.value_or(false), false};
    }
    return Judged(true);
}

bool TAnswerStep::Explains() const {
    return !word.Setsumei.empty() || !word.Url.empty();
}

TVerdict TAnswerStep::Judged(bool right) {
    FLastRight = right;
    if (FRecorder) {
        FRecorder(right);
    }
    return {right, !right && Explains()};
}

std::string WordCaption(std::string_view title, std::int32_t index, std::int32_t count) {
    return std::string(title) + std::string(kCaptionGap) + std::to_string(index + 1) + "/" +
           std::to_string(count);
}

void RunQuiz(TLearnFrontEnd& frontEnd, TLearnMode direction, TTangoList& material,
             TQuizKeeper* keeper) {
    TRirekiList& history = History(material, direction);
    std::int32_t position = history.Position;
    if (position == -1) {
        return;
    }
    // A damaged or older history can name more positions than the material has words: the whole
    // recorded run is gone through, and an entry that names no word is passed over. Measured
    // again after each word, as the material may have taken a newer version of its file.
    const auto runLength = [&] {
        return std::max(material.Count(), static_cast<std::int32_t>(history.Order.size()));
    };
    while (position < runLength()) {
        // Leaves the history's position at the word asked, where a closed run continues.
        const std::int32_t index = history.NextPending(position, false);
        if (index == -1) {
            break;
        }
        TTango* word = material.Objects(index);
        if (word) {
            frontEnd.SetCaption(WordCaption(material.Title, position, runLength()));
            TAnswerStep step(
                material, *word,
                [&history, index, keeper](bool right) {
                    history.RecordAnswer(index, right);
                    if (keeper) {
                        keeper->AnswerRecorded();
                    }
                },
                frontEnd.Judging());
            if (!frontEnd.ShowWord(direction, step)) {
                return;
            }
            if (keeper) {
                keeper->WordLeft();
            }
            // A save that dropped empty words, or a newer version of the file, moved the
            // history's position with them.
            position = history.Position;
        }
        ++position;
    }
    history.FinishRun(material.Count());
}

void RunBasicStudy(TLearnFrontEnd& frontEnd, const TCurrentMaterial& current,
                   const std::filesystem::path& contFile) {
    if (!MaterialUsable(frontEnd, current, kStudyCaption)) {
        return;
    }
    const TMenuHidden hidden(frontEnd);
    FollowFile(frontEnd, current, kStudyCaption);
    TTangoList& material = current.material;
    std::int32_t position = ReadStudyPosition(contFile);
    if (position != 0) {
        frontEnd.Notify(kStudyContinues, kStudyCaption, false);
    }
    for (;; ++position) {
        if (position >= material.Count()) {
            position = 0;
            break;
        }
        frontEnd.SetCaption(WordCaption(material.Title, position, material.Count()));
        TAnswerStep step(material, *material.Objects(position), {}, frontEnd.Judging());
        const bool studied = frontEnd.ShowWord(lmStudy, step) && frontEnd.ShowWord(lmK2J, step) &&
                             frontEnd.ShowWord(lmJ2K, step);
        if (!studied) {
            break;
        }
        WriteStudyPosition(contFile, position + 1 < material.Count() ? position + 1 : 0);
    }
    WriteStudyPosition(contFile, position);
}

void RunMenuQuiz(TLearnFrontEnd& frontEnd, TLearnMode direction, const TCurrentMaterial& current) {
    const std::string_view caption = QuizCaption(direction);
    if (!MaterialUsable(frontEnd, current, caption)) {
        return;
    }
    const TMenuHidden hidden(frontEnd);
    FollowFile(frontEnd, current, caption);
    TTangoList& material = current.material;
    TRirekiList& history = History(material, direction);
    if (history.Running) {
        frontEnd.Notify(kQuizContinues, caption, false);
    } else {
        history.StartRun(material.Count(), material.Count(), true, false);
    }
    QuizUntilClosed(frontEnd, direction, current);
}

bool RunMissedWordsAgain(TLearnFrontEnd& frontEnd, TLearnMode direction,
                         const TCurrentMaterial& current) {
    TTangoList& material = current.material;
    TRirekiList& history = History(material, direction);
    if (history.Records.empty() || MissedWords(history, material.Count()).empty() ||
        !MaterialUsable(frontEnd, current, QuizCaption(direction))) {
        return false;
    }
    const TMenuHidden hidden(frontEnd);
    FollowFile(frontEnd, current, QuizCaption(direction));
    history.StartRun(material.Count(), material.Count(), true, true);
    QuizUntilClosed(frontEnd, direction, current);
    return true;
}

std::optional<std::string> RunLessonImport(TLearnFrontEnd& frontEnd, const TTangoList& current,
                                           const std::string& programFolder) {
    const TMenuHidden hidden(frontEnd);
    const std::optional<std::string> code = frontEnd.AskLessonCode();
    if (!code) {
        return std::nullopt;
    }
    // A lesson code is ASCII (markers, digits and letters) that encodes its texts, so the pasted
    // text is parsed as it comes: whatever else a mail holds around the code, Korean say, is
    // passed over.
    TTangoList lesson;
    TTextLines lines = SplitLines(*code);
    if (lesson.ParseLessonHeader(lines) != 0) {
        frontEnd.Notify(kInvalidLessonCode, kLessonCaption, true);
        return std::nullopt;
    }
    // The title names the lesson's file, so it must be a plain name inside the program folder.
    const std::optional<std::string> fileName = LessonFileName(lesson.Title);
    if (!fileName) {
        frontEnd.Notify(kUnusableLessonTitle, kLessonCaption, true);
        return std::nullopt;
    }
    const std::string path = programFolder + *fileName;
    const std::string title = lesson.Title;
    TTango word;
    // Reads the lesson's material and brings the code's header and word into it; false, the
    // learner told why, when it cannot be.
    const auto bringIn = [&] {
        const TReadOutcome outcome = lesson.LoadFromFile(path);
        if (outcome != TReadOutcome::Complete && outcome != TReadOutcome::NoFile) {
            frontEnd.Notify(DamagedMaterialText(path), kLessonCaption, true);
            return false;
        }
        // A material of that name made otherwise (by ktgtool, say) is not this lesson's own.
        if (outcome == TReadOutcome::Complete && lesson.Title != title) {
            frontEnd.Notify(ForeignMaterialText(path), kLessonCaption, true);
            return false;
        }
        // The header is read again over what the file held, as every lesson of a series brings
        // it.
        lines = SplitLines(*code);
        lesson.ParseLessonHeader(lines);
        word = TTango();
        if (word.ParseLessonCode(lines) != 0) {
            frontEnd.Notify(kInvalidLessonCode, kLessonCaption, true);
            return false;
        }
        if (!word.ShowOnly && !lesson.ContainsWord(word)) {
            lesson.AddWordCopy(word);
        }
        return true;
    };
    if (!bringIn()) {
        return std::nullopt;
    }
    frontEnd.SetCaption(current.Title);
    TAnswerStep step(lesson, word, {}, frontEnd.Judging());
    if (!frontEnd.ShowWord(lmStudy, step) || word.ShowOnly) {
        return std::nullopt;
    }
    if (frontEnd.ShowWord(lmK2J, step)) {
        frontEnd.ShowWord(lmJ2K, step);
    }
    // Another program may have written the lesson's file while the word was studied: the word
    // joins that version instead.
    for (int attempt = 1;; ++attempt) {
        try {
            lesson.SaveToFile(path);
            return path;
        } catch (const std::system_error& error) {
            if (error.code() != platform::TFileProblem::ChangedOnDisk || attempt == kSaveAttempts) {
                throw;
            }
        }
        if (!bringIn()) {
            return std::nullopt;
        }
    }
}

std::int32_t ReadStudyPosition(const std::filesystem::path& contFile) {
    const std::optional<std::string> text =
        platform::ReadSmallFileIfExists(contFile, kLargestContFile);
    if (!text) {
        return 0;
    }
    const TTextLines lines = SplitLines(*text);
    if (lines.empty()) {
        return 0;
    }
    const std::string& first = lines.front();
    std::int32_t position = 0;
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), position);
    // A negative position would name no word; it counts like any other line that is no position.
    return error == std::errc() && end == first.data() + first.size() && position >= 0 ? position
                                                                                       : 0;
}

void WriteStudyPosition(const std::filesystem::path& contFile, std::int32_t position) {
    TTextLines lines;
    if (std::optional<std::string> text =
            platform::ReadSmallFileIfExists(contFile, kLargestContFile)) {
        lines = SplitLines(*text);
    }
    std::string content = std::to_string(position) + "\r\n";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        content += lines[i] + "\r\n";
    }
    platform::WriteFileWhole(contFile, content);
}

}  // namespace zelpa
