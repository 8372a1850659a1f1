#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <span>
#include <vector>

namespace zelpa {

class TBinaryWriter;

// One finished run of a quiz.
struct TRireki {
    std::int32_t RunSize = 0;
    std::int32_t CorrectCount = 0;

    friend bool operator==(const TRireki&, const TRireki&) = default;
};

// The history of one quiz direction: the state of the current run and the log of finished runs.
class TRirekiList {
  public:
    // Values of `Results`.
    static constexpr std::int32_t kNotInRun = -99;
    static constexpr std::int32_t kPending = 0;
    static constexpr std::int32_t kCorrect = 1;
    static constexpr std::int32_t kWrong = -1;

    bool Running = false;
    std::int32_t RunSize = 0;
    // Index into `Order` at which the quiz continues.
    std::int32_t Position = 0;
    // One value per word of the material as it was when the run started, by word index (words
    // dropped since then have had their entries removed).
    std::vector<std::int32_t> Results;
    // Word indices in the order in which they are asked.
    std::vector<std::int32_t> Order;
    // Finished runs, oldest first.
    std::vector<TRireki> Records;

    void ClearRecords();

    // Reads a history block, replacing the run state and the records. A block that ends early
    // leaves the history exactly as it was and returns false (the stream is then failed).
    bool ReadFrom(std::istream& in);
    void WriteTo(std::ostream& out) const;
    void WriteTo(TBinaryWriter& writer) const;

    // Sets up a new run over n words with at most `target` of them taking part. A target outside
    // 0..n is taken as the nearest of the two.
    void StartRun(std::int32_t wordCount, std::int32_t target, bool shuffle, bool onlyMissed);
    // Reorders `Order` at random: m × 100 exchanges of two drawn positions.
    void Shuffle();
    // The next word to ask from `position` on (the word there when `takeAny`, else the next
    // pending one), or -1 at the end; stores the final position in `position` and `Position`.
    // An index that names no entry of `Results` (a damaged history) is never taken as pending.
    // The index may name no word of the material (a damaged history): callers check it before
    // they use it.
    std::int32_t NextPending(std::int32_t& position, bool takeAny);
    void RecordAnswer(std::int32_t word, bool correct);
    // Logs the run (its size and the number of correct answers) and clears `Running`.
    void FinishRun();
    // The same for a material of `wordCount` words. When `Order` names positions that are no word
    // of it (a damaged or older history), the run is logged with the words that were asked: the
    // distinct entries of `Order` that name a word, and the right answers among them.
    void FinishRun(std::int32_t wordCount);
    // Takes the words at `removed` (ascending word indices) out of the history as they are
    // taken out of the material, so that every other index still names the same word: their
    // entries of `Results` and `Order` go, every other index moves down by the number of removed
    // words below it and `Position` moves back by the entries of `Order` removed before it.
    // A removed word that took part in the run (pending or answered) no longer counts in
    // `RunSize`, just as its answer no longer counts as correct, so the log of the run never
    // names more words than were asked. Indices of a damaged history keep naming no word: a
    // negative one stays, one beyond the material moves down as the material shrinks. A
    // removal never takes `RunSize` below zero; a damaged size below one stays as it is.
    void RemoveWords(std::span<const std::int32_t> removed);
    // Follows the words into a new word list of `newCount` words: `newIndex[i]` is the new index
    // of word i (distinct, below `newCount`), or -1 for a word that is gone, which leaves the
    // history as `RemoveWords` does. A word new to the list takes no part in the run. An index
    // of a damaged history keeps naming no word.
    void Renumber(std::span<const std::int32_t> newIndex, std::int32_t newCount);
};

}  // namespace zelpa
