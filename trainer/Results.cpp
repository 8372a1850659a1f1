/*
 * Turns a quiz direction's history into the figures the learner sees. It scores finished runs from
 * Records (oldest first, so the last finished run is at the back), finds missed words by walking
 * Order and looking each index up in Results, and counts the marks in Results for a run still
 * open. It also words the change between two scores.
 */
#include "trainer/Results.h"

#include <algorithm>

namespace zelpa {
namespace {

TRunScore ScoreOf(const TRireki& record) {
    return {record.CorrectCount, record.RunSize};
}

std::int32_t CountResults(const TRirekiList& history, std::int32_t value) {
    return static_cast<std::int32_t>(
        std::count(history.Results.begin(), history.Results.end(), value));
}

}  // namespace

std::int32_t TRunScore::Percent() const {
    if (asked <= 0) {
        return 0;
    }
    // Computes floor((200 * right + asked) / (2 * asked)), which is right / asked in percent
    // rounded half up: 2 of 3 gives 403 / 6 = 67, and 1 of 8 (12.5%) gives 208 / 16 = 13. The
    // 64-bit products cannot overflow for any 32-bit counts.
    const std::int64_t rounded = (std::int64_t{right} * 200 + asked) / (std::int64_t{asked} * 2);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(rounded, 0, 100));
}

std::optional<TRunSummary> SummarizeLastRun(const TRirekiList& history, std::int32_t wordCount) {
    if (history.Running || history.Records.empty()) {
        return std::nullopt;
    }
    // The missed words are taken from Order and Results, not from the last record.
    TRunSummary summary{ScoreOf(history.Records.back()), std::nullopt,
                        MissedWords(history, wordCount)};
    if (history.Records.size() > 1) {
        summary.previous = ScoreOf(history.Records[history.Records.size() - 2]);
    }
    return summary;
}

std::vector<std::int32_t> MissedWords(const TRirekiList& history, std::int32_t wordCount) {
    std::vector<std::int32_t> missed;
    if (history.Running) {
        return missed;
    }
    const auto resultCount = static_cast<std::int32_t>(history.Results.size());
    for (const std::int32_t index : history.Order) {
        // Order may repeat an index or name a word the material or Results no longer has. Such
        // entries are passed over, and the find keeps each missed word once, at its first place in
        // Order.
        if (index >= 0 && index < wordCount && index < resultCount &&
            history.Results[index] == TRirekiList::kWrong &&
            std::find(missed.begin(), missed.end(), index) == missed.end()) {
            missed.push_back(index);
        }
    }
    return missed;
}

std::optional<TRunProgress> RunInProgress(const TRirekiList& history) {
    if (!history.Running) {
        return std::nullopt;
    }
    const std::int32_t right = CountResults(history, TRirekiList::kCorrect);
    // Only the right and wrong marks count as answered; any other value in Results counts for
    // neither.
    return TRunProgress{history.RunSize, right + CountResults(history, TRirekiList::kWrong), right};
}

std::vector<std::int32_t> RunPercents(const TRirekiList& history) {
    std::vector<std::int32_t> percents;
    percents.reserve(history.Records.size());
    for (const TRireki& record : history.Records) {
        percents.push_back(ScoreOf(record).Percent());
    }
    return percents;
}

std::string ComparisonText(const TRunSummary& summary) {
    if (!summary.previous) {
        return "前回の記録はありません";
    }
    const std::int32_t before = summary.previous->Percent();
    // Both scores are rounded first, so the difference always matches the two percentages shown.
    // The text gives its absolute value, and the chosen verb tells whether it went up or down.
    const std::int32_t change = summary.score.Percent() - before;
    const std::string previous = "前回（" + std::to_string(before) + "%）";
    if (change == 0) {
        return previous + "と同じです";
    }
    return previous + "より " + std::to_string(change > 0 ? change : -change) + " ポイント" +
           (change > 0 ? "上がりました" : "下がりました");
}

}  // namespace zelpa
