#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "vocabulary/Tango.h"

namespace zelpa {

// The study window's display modes; 1 and 2 also name the two quiz directions.
enum TLearnMode : std::int32_t { lmStudy = 0, lmK2J = 1, lmJ2K = 2 };

// Where a quiz display records the learner's answer: the run's history and the index of the
// word shown in the material.
struct TQuizAnswer {
    TRirekiList& history;
    std::int32_t index;
};

// What the study, quiz and lesson-import runs need from the windows. The runs decide which word
// comes next, what is recorded and what is saved; the windows only show and ask.
class TLearnFrontEnd {
  public:
    virtual ~TLearnFrontEnd() = default;
    // Shows `word` of `material` in `mode` until the learner leaves it; true when they went on to
    // the next word, false when they closed the window. An answer judged during the display is
    // recorded as `quiz` says when one is given (quiz runs), never otherwise.
    virtual bool ShowWord(TLearnMode mode, TTangoList& material, TTango& word,
                          std::optional<TQuizAnswer> quiz) = 0;
    // The study window's caption, code page 932 bytes.
    virtual void SetCaption(std::string_view caption) = 0;
    // A message box with an OK button: a stop icon when `stop`, else an information icon.
    // Texts are UTF-8.
    virtual void Notify(std::string_view text, std::string_view caption, bool stop) = 0;
    // The lesson code the learner pastes (UTF-8), or std::nullopt when they cancel.
    virtual std::optional<std::string> AskLessonCode() = 0;
    // Hides the menu window while a run lasts and shows it again afterwards.
    virtual void ShowMenu(bool shown) = 0;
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

// One quiz run of `direction` through the material's history of that direction: from its
// position, every word still pending, until the learner closes the window (the run stays open
// and continues there next time) or no word is left (the run is finished and logged).
void RunQuiz(TLearnFrontEnd& frontEnd, TLearnMode direction, TTangoList& material);

// Basic study from the position kept in `contFile`: each word in study mode, then asked both
// ways; the position where the learner stopped is written back.
void RunBasicStudy(TLearnFrontEnd& frontEnd, const TCurrentMaterial& current,
                   const std::filesystem::path& contFile);

// A quiz of `direction` (lmK2J or lmJ2K) from the menu: continues the open run or starts one over
// every word in shuffled order, and saves the material with its histories afterwards.
void RunMenuQuiz(TLearnFrontEnd& frontEnd, TLearnMode direction, const TCurrentMaterial& current);

// Imports one lesson code: its word joins the lesson's own material in `programFolder` (named
// after the lesson's title), is studied and, unless it is only for show, asked and saved.
// Returns the path of the material file it wrote, if any.
std::optional<std::string> RunLessonImport(TLearnFrontEnd& frontEnd, const TTangoList& current,
                                           const std::string& programFolder);

// The basic-study position kept in the first line of `contFile`: 0 when the file is missing,
// holds no line, or its first line is not a non-negative decimal number.
std::int32_t ReadStudyPosition(const std::filesystem::path& contFile);
// Replaces the first line by `position` and keeps every further line.
void WriteStudyPosition(const std::filesystem::path& contFile, std::int32_t position);

}  // namespace zelpa
