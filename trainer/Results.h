#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vocabulary/Rireki.h"

namespace zelpa {

// The figures the learner sees of a quiz direction's history: the score of a finished run beside
// the one before it, the words missed, the run in progress and the percentages of all runs.

// The score of one finished run.
struct TRunScore {
    std::int32_t right = 0;
    std::int32_t asked = 0;
    // Right of asked in whole percent, rounded half up, within 0 to 100; 0 for a run of no word.
    std::int32_t Percent() const;
    bool operator==(const TRunScore&) const = default;
};

struct TRunSummary {
    TRunScore score;
    // The finished run of the same direction before it, if any.
    std::optional<TRunScore> previous;
    // The words answered wrongly, as word indices in the order they were asked.
    std::vector<std::int32_t> missed;
};

// The last finished run of `history` over a material of `wordCount` words; std::nullopt while a
// run is open or before any has finished.
std::optional<TRunSummary> SummarizeLastRun(const TRirekiList& history, std::int32_t wordCount);

// The words answered wrongly in the last finished run, in the order they were asked (only words
// the material still has); empty while a run is open. A retry of only these is offered exactly
// when there are some: started with nothing missed, a run would take every word instead.
std::vector<std::int32_t> MissedWords(const TRirekiList& history, std::int32_t wordCount);

// The run in progress: its size and how many of its words have been answered, and rightly.
struct TRunProgress {
    std::int32_t size = 0;
    std::int32_t answered = 0;
    std::int32_t right = 0;
    bool operator==(const TRunProgress&) const = default;
};
std::optional<TRunProgress> RunInProgress(const TRirekiList& history);

// The percentage right of each finished run, oldest first.
std::vector<std::int32_t> RunPercents(const TRirekiList& history);

// How a run compares with the one before it, in Japanese (UTF-8): e.g.
// "前回（60%）より 20 ポイント上がりました".
std::string ComparisonText(const TRunSummary& summary);

}  // namespace zelpa
