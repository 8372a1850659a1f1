#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zelpa {

// Where a wrong Korean answer differs from an accepted one, letter by letter and, inside a
// syllable, jamo by jamo: what the learner sees after a wrong Japanese→Korean answer.

// What one difference is about.
enum class TDiffPlace {
    Initial,  // the initial consonant of a syllable
    Vowel,    // its vowel
    Final,    // its final consonant (パッチム)
    Missing,  // a letter of the accepted answer that the answer lacks
    Extra,    // a letter of the answer that the accepted answer lacks
    Letter,   // one letter for another where they are not both syllables
};

// One difference: what the answer has and what it should have. For the jamo of a syllable these
// are lone jamo code points (two for a compound final, none for no final), which the glyph
// renderer draws; otherwise the letters themselves.
struct TDiffNote {
    TDiffPlace place;
    std::vector<std::int32_t> typed;
    std::vector<std::int32_t> accepted;
    bool operator==(const TDiffNote&) const = default;
};

struct TKoreanDiff {
    // One flag per letter of the answer and of the accepted text: whether it differs.
    std::vector<bool> typedDiffers;
    std::vector<bool> acceptedDiffers;
    // The differences in text order.
    std::vector<TDiffNote> notes;
};

// The differences between an answer (the keyboard's text; a final 0 only says that nothing is
// being composed) and one accepted text, letters paired so that the fewest jamo differ.
TKoreanDiff DiffKorean(std::vector<std::int32_t> typed, std::span<const std::int32_t> accepted);

// The index of the candidate closest to the answer (fewest differing jamo), the first on a tie;
// 0 when there are none.
std::size_t ClosestCandidate(const std::vector<std::int32_t>& typed,
                             std::span<const std::vector<std::int32_t>> candidates);

// A note as the learner reads it, in pieces: Japanese words (UTF-8) drawn with the window's font,
// or Korean drawn by the glyph renderer; e.g. "パッチム ", ㄴ, " → ", ㅇ. A missing jamo reads
// なし, a space 空白.
struct TNotePiece {
    std::string japanese;
    std::vector<std::int32_t> korean;
    bool operator==(const TNotePiece&) const = default;
};
std::vector<TNotePiece> NotePieces(const TDiffNote& note);

// The same as one UTF-8 text, lone jamo as compatibility jamo (「パッチム ㄴ → ㅇ」), for
// screen readers.
std::string NoteText(const TDiffNote& note);

}  // namespace zelpa
