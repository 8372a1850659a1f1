/*
 * Keeps the run state and the log of finished runs for one quiz direction, and stores both as
 * plain 32-bit words through TBinaryReader and TBinaryWriter. A run begins with StartRun, which
 * fills `Order` with word indices, shuffled if asked, and marks up to `target` of them kPending in
 * `Results`. NextPending then walks `Order` from `Position`, RecordAnswer marks each answer, and
 * FinishRun appends a TRireki. RemoveWords and Renumber rewrite `Results`, `Order` and `Position`
 * when the material's word list shrinks or is rebuilt, so that each index keeps naming the same
 * word. Shuffle draws from the program-wide generator of Random.h.
 */
#include "vocabulary/Rireki.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "vocabulary/BinaryIo.h"
#include "vocabulary/Random.h"

namespace zelpa {
namespace {

// Exchanges per word in Shuffle: 50 words give 5000 exchanges, which take 10000 draws.
constexpr int kShuffleRounds = 100;

// `Running` is stored as 0 when set and 1 when clear.
constexpr std::int32_t kStoredRunning = 0;
constexpr std::int32_t kStoredNotRunning = 1;

// A stored list is a length word followed by that many words, read with mask 0; false when either
// read fails.
bool ReadList(TBinaryReader& reader, std::vector<std::int32_t>& list) {
    std::int32_t length = 0;
    return reader.Word(length) && reader.Words(CountOf(length), 0, list);
}

// Pending or answered: the results that make a word part of the run, while kNotInRun does not.
bool TakesPart(std::int32_t result) {
    return result == TRirekiList::kPending || result == TRirekiList::kCorrect ||
           result == TRirekiList::kWrong;
}

// Mirror of ReadList: the length, then the words with mask 0.
void WriteList(TBinaryWriter& writer, const std::vector<std::int32_t>& list) {
    writer.Word(static_cast<std::int32_t>(list.size()));
    writer.Words(list, 0);
}

}  // namespace

void TRirekiList::ClearRecords() {
    Records.clear();
}

// Every value is read into a local first and the members are assigned only once all reads have
// succeeded. The reads follow the order WriteTo writes in.
bool TRirekiList::ReadFrom(std::istream& in) {
    TBinaryReader reader(in);
    std::int32_t running = 0;
    std::int32_t runSize = 0;
    std::int32_t position = 0;
    std::vector<std::int32_t> results;
    std::vector<std::int32_t> order;
    std::int32_t recordCount = 0;
    std::vector<std::int32_t> recordWords;
    if (!reader.Word(running) || !reader.Word(runSize) || !reader.Word(position) ||
        !ReadList(reader, results) || !ReadList(reader, order) || !reader.Word(recordCount) ||
        !reader.Words(CountOf(recordCount) * 2, 0, recordWords)) {
        return false;
    }
    // Only a stored 0 means running; any other value, not just 1, reads as not running.
    Running = running == kStoredRunning;
    RunSize = runSize;
    Position = position;
    Results = std::move(results);
    Order = std::move(order);
    Records.clear();
    // `recordWords` holds (RunSize, CorrectCount) pairs, and its size is twice the count, so `i +
    // 1` stays in range.
    for (std::size_t i = 0; i < recordWords.size(); i += 2) {
        Records.push_back({recordWords[i], recordWords[i + 1]});
    }
    return true;
}

// The layout is the running flag, RunSize, Position, Results, Order, the record count, then two
// words per record.
void TRirekiList::WriteTo(TBinaryWriter& writer) const {
    writer.Word(Running ? kStoredRunning : kStoredNotRunning);
    writer.Word(RunSize);
    writer.Word(Position);
    WriteList(writer, Results);
    WriteList(writer, Order);
    writer.Word(static_cast<std::int32_t>(Records.size()));
    for (const TRireki& record : Records) {
        writer.Word(record.RunSize);
        writer.Word(record.CorrectCount);
    }
}

void TRirekiList::WriteTo(std::ostream& out) const {
    TBinaryWriter writer(out);
    WriteTo(writer);
}

void TRirekiList::StartRun(std::int32_t wordCount, std::int32_t target, bool shuffle,
                           bool onlyMissed) {
    // A negative word count is taken as zero words.
    const std::int32_t n = std::max(wordCount, 0);
    const std::int32_t t = std::clamp(target, 0, n);
    RunSize = t;
    Position = 0;
    // The last run's results are kept so that `onlyMissed` can pick the words answered wrong in
    // it.
    const std::vector<std::int32_t> previous = std::move(Results);
    Results.assign(static_cast<std::size_t>(n), kNotInRun);
    Order.resize(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        Order[static_cast<std::size_t>(i)] = i;
    }
    // The shuffle comes before selection, so selection takes the first qualifying entries of the
    // shuffled order.
    if (shuffle) {
        Shuffle();
    }
    const auto missedBefore = [&previous](std::int32_t word) {
        return static_cast<std::size_t>(word) < previous.size() &&
               previous[static_cast<std::size_t>(word)] == kWrong;
    };
    std::int32_t selected = 0;
    // Words are taken in `Order` until `t` are selected. For example, with n = 5, t = 3, an
    // unshuffled order, onlyMissed set and previous results [-1, 1, -1, 0, -99], only words 0 and
    // 2 qualify, so selected ends at 2.
    for (std::size_t k = 0; k < Order.size() && selected < t; ++k) {
        const std::int32_t word = Order[k];
        if (!onlyMissed || missedBefore(word)) {
            Results[static_cast<std::size_t>(word)] = kPending;
            ++selected;
        }
    }
    // When no word qualifies (onlyMissed with nothing wrong last time), the first `t` words of
    // `Order` are taken instead, so the run is empty only when `t` is 0.
    if (selected == 0) {
        for (std::size_t k = 0; k < static_cast<std::size_t>(t); ++k) {
            Results[static_cast<std::size_t>(Order[k])] = kPending;
        }
        selected = t;
    }
    // RunSize becomes the number actually selected: 2 in the example above, not 3.
    RunSize = std::min(RunSize, selected);
    Running = true;
}

// RandomBelow returns 0 whenever m is 0 or 1, so such lists are never swapped. Drawing the same
// position twice is skipped.
void TRirekiList::Shuffle() {
    const auto m = static_cast<std::int32_t>(Order.size());
    const std::int64_t draws = static_cast<std::int64_t>(m) * kShuffleRounds;
    for (std::int64_t i = 0; i < draws; ++i) {
        const std::int32_t a = RandomBelow(m);
        const std::int32_t b = RandomBelow(m);
        if (a != b) {
            std::swap(Order[static_cast<std::size_t>(a)], Order[static_cast<std::size_t>(b)]);
        }
    }
}

// With `takeAny`, the word at `position` is returned even when it is not pending. The position is
// left on the found entry, not past it. A negative position returns -1 and is stored unchanged,
// and at the end it equals Order.size().
std::int32_t TRirekiList::NextPending(std::int32_t& position, bool takeAny) {
    std::int32_t found = -1;
    while (position >= 0 && static_cast<std::size_t>(position) < Order.size()) {
        const std::int32_t word = Order[static_cast<std::size_t>(position)];
        const bool pending = static_cast<std::size_t>(word) < Results.size() &&
                             Results[static_cast<std::size_t>(word)] == kPending;
        if (takeAny || pending) {
            found = word;
            break;
        }
        ++position;
    }
    Position = position;
    return found;
}

// An index outside `Results` is ignored, so a damaged `Order` entry cannot write past the vector.
void TRirekiList::RecordAnswer(std::int32_t word, bool correct) {
    if (word >= 0 && static_cast<std::size_t>(word) < Results.size()) {
        Results[static_cast<std::size_t>(word)] = correct ? kCorrect : kWrong;
    }
}

void TRirekiList::FinishRun() {
    // Counts kCorrect over all of `Results`, including entries outside `Order`.
    const auto correct = std::count(Results.begin(), Results.end(), kCorrect);
    Records.push_back({RunSize, static_cast<std::int32_t>(correct)});
    Running = false;
}

void TRirekiList::FinishRun(std::int32_t wordCount) {
    const auto namesAWord = [&](std::int32_t word) {
        return word >= 0 && word < wordCount && static_cast<std::size_t>(word) < Results.size();
    };
    // When every entry is valid, even with repeats, the plain count is used. Otherwise, for
    // wordCount 3, Order [0, 2, 5, 2] and Results [1, -1, 1], entry 5 is skipped and the second 2
    // is counted once, which logs {2, 2}.
    if (std::all_of(Order.begin(), Order.end(), namesAWord)) {
        FinishRun();
        return;
    }
    std::vector<bool> counted(Results.size(), false);
    std::int32_t asked = 0;
    std::int32_t correct = 0;
    for (const std::int32_t word : Order) {
        if (!namesAWord(word) || counted[static_cast<std::size_t>(word)]) {
            continue;
        }
        counted[static_cast<std::size_t>(word)] = true;
        ++asked;
        correct += Results[static_cast<std::size_t>(word)] == kCorrect ? 1 : 0;
    }
    Records.push_back({asked, correct});
    Running = false;
}

void TRirekiList::RemoveWords(std::span<const std::int32_t> removed) {
    if (removed.empty()) {
        return;
    }
    // Each index below the last removed word, once the removed words are gone (-1 for a removed
    // one), made in one pass over the ascending list; an index above it moves down by them all.
    const auto removedCount = static_cast<std::int32_t>(removed.size());
    // `removed` must be ascending and non-negative. For removed [1, 3], tableSize is 4 and the
    // table is [0, -1, 1, -1], and index 5 becomes 3.
    const auto tableSize = static_cast<std::size_t>(removed.back()) + 1;
    std::vector<std::int32_t> renumbered(tableSize);
    for (std::size_t i = 0, below = 0; i < tableSize; ++i) {
        // `below` counts the removed indices already passed, which relies on the ascending order.
        const bool gone = below < removed.size() && removed[below] == static_cast<std::int32_t>(i);
        renumbered[i] = gone ? -1 : static_cast<std::int32_t>(i - below);
        below += gone ? 1 : 0;
    }
    const auto isRemoved = [&](std::int32_t word) {
        return word >= 0 && static_cast<std::size_t>(word) < tableSize &&
               renumbered[static_cast<std::size_t>(word)] == -1;
    };
    const auto newIndex = [&](std::int32_t word) {
        if (word < 0) {
            return word;
        }
        return static_cast<std::size_t>(word) < tableSize
                   ? renumbered[static_cast<std::size_t>(word)]
                   : word - removedCount;
    };

    std::vector<std::int32_t> results;
    results.reserve(Results.size());
    std::int32_t takingPart = 0;
    // Removed entries that were pending or answered are counted in `takingPart` so that RunSize
    // can shrink by them.
    for (std::size_t i = 0; i < Results.size(); ++i) {
        if (!isRemoved(static_cast<std::int32_t>(i))) {
            results.push_back(Results[i]);
        } else if (TakesPart(Results[i])) {
            ++takingPart;
        }
    }
    std::vector<std::int32_t> order;
    order.reserve(Order.size());
    std::int32_t position = Position;
    // For Order [3, 0, 1, 2], Position 2 and removed [1, 3], word 3 at k = 0 lies before Position,
    // so the position becomes 1. The new order is [0, 1], and Position now names word 2 (now 1),
    // the entry after the removed word 1.
    for (std::size_t k = 0; k < Order.size(); ++k) {
        const std::int32_t word = Order[k];
        if (!isRemoved(word)) {
            order.push_back(newIndex(word));
        } else if (static_cast<std::int64_t>(k) < Position) {
            --position;
        }
    }
    Results = std::move(results);
    Order = std::move(order);
    Position = position;
    // Only a positive RunSize is reduced, and never below zero.
    if (RunSize > 0) {
        RunSize = std::max(RunSize - takingPart, 0);
    }
}

void TRirekiList::Renumber(std::span<const std::int32_t> newIndex, std::int32_t newCount) {
    // For newIndex [2, -1, 0] and newCount 4, removed is [1] and kept is [2, 0]. After
    // RemoveWords, compacted word j is the old word that moves to kept[j].
    std::vector<std::int32_t> removed;
    // The new index of each word that stays, in the order of the old indices.
    std::vector<std::int32_t> kept;
    for (std::size_t i = 0; i < newIndex.size(); ++i) {
        if (newIndex[i] < 0) {
            removed.push_back(static_cast<std::int32_t>(i));
        } else {
            kept.push_back(newIndex[i]);
        }
    }
    RemoveWords(removed);
    const auto keptCount = static_cast<std::int64_t>(kept.size());
    // Entries past the kept words come from a damaged history; they are moved past `newCount`,
    // capped at the int32 maximum, so they still name no word.
    const auto renumbered = [&](std::int32_t word) {
        if (word < 0) {
            return word;
        }
        if (word < keptCount) {
            return kept[static_cast<std::size_t>(word)];
        }
        const std::int64_t beyond = std::int64_t{newCount} + (word - keptCount);
        return static_cast<std::int32_t>(
            std::min<std::int64_t>(beyond, std::numeric_limits<std::int32_t>::max()));
    };
    // Words new to the list start as kNotInRun. In the example, Results becomes [r2, -99, r0,
    // -99].
    std::vector<std::int32_t> results(static_cast<std::size_t>(std::max(newCount, 0)), kNotInRun);
    // The min guards against a `Results` whose length differs from the number of kept words.
    for (std::size_t j = 0; j < std::min(Results.size(), kept.size()); ++j) {
        results[static_cast<std::size_t>(kept[j])] = Results[j];
    }
    Results = std::move(results);
    std::transform(Order.begin(), Order.end(), Order.begin(), renumbered);
}

}  // namespace zelpa
