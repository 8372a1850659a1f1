/*
 * Aligns a Korean answer with an accepted text by a weighted edit distance and reports where they
 * differ. CostTable fills in the least cost of aligning every pair of prefixes, pricing a paired
 * syllable by how many of its initial, vowel and final differ. DiffKorean walks that table back
 * from its far corner to mark differing letters and collect notes. ClosestCandidate reads only the
 * table's last cell to pick which accepted text to compare against. NotePieces and NoteText then
 * turn each note into what the learner sees or a screen reader reads, and both entry points drop
 * the keyboard's trailing 0 first.
 */
#include "trainer/KoreanDiff.h"

#include <algorithm>
#include <array>

#include "keyboard/Jamo.h"
#include "vocabulary/Utf8.h"

namespace zelpa {
namespace {

// Costs of the alignment: a jamo of a syllable pair that differs costs less than a letter left
// out, so syllables that share jamo are paired, and even three differing jamo pair up rather than
// cost a letter left out on each side.
constexpr int kJamoCost = 2;
// Two gaps cost 12, more than any pairing (at most 6 for a syllable, 10 for other letters), so a
// wrong letter is paired with the letter in its place rather than shown as one missing and one
// extra.
constexpr int kGapCost = 6;
constexpr int kLetterCost = 10;

struct TJamoOfSyllable {
    TDiffPlace place;
    std::vector<std::int32_t> typed;
    std::vector<std::int32_t> accepted;
};

// The lone jamo of a final are each consonant of its kFinals entry that is not 0, so a compound
// final gives two codes and no final gives none.
std::vector<std::int32_t> FinalJamo(int finalIndex) {
    std::vector<std::int32_t> codes;
    for (const int consonant :
         {jamo::kFinals[finalIndex].first, jamo::kFinals[finalIndex].second}) {
        if (consonant != 0) {
            codes.push_back(jamo::LoneJamoCode(consonant));
        }
    }
    return codes;
}

// The jamo of two syllables that differ.
std::vector<TDiffNote> SyllableNotes(std::int32_t typed, std::int32_t accepted) {
    const jamo::Syllable a = jamo::SplitSyllable(typed);
    const jamo::Syllable b = jamo::SplitSyllable(accepted);
    std::vector<TDiffNote> notes;
    // Notes come in initial, vowel, final order, at most three.
    if (a.initial != b.initial) {
        notes.push_back({TDiffPlace::Initial,
                         {jamo::LoneJamoCode(a.initial)},
                         {jamo::LoneJamoCode(b.initial)}});
    }
    if (a.vowel != b.vowel) {
        notes.push_back(
            {TDiffPlace::Vowel, {jamo::LoneJamoCode(a.vowel)}, {jamo::LoneJamoCode(b.vowel)}});
    }
    if (a.finalIndex != b.finalIndex) {
        notes.push_back({TDiffPlace::Final, FinalJamo(a.finalIndex), FinalJamo(b.finalIndex)});
    }
    return notes;
}

int PairCost(std::int32_t typed, std::int32_t accepted) {
    if (typed == accepted) {
        return 0;
    }
    if (jamo::IsSyllableCode(typed) && jamo::IsSyllableCode(accepted)) {
        // Each differing jamo costs 2: 가 against 각 costs 2, and 가 against 곡 costs 4 (vowel and
        // final differ).
        return kJamoCost * static_cast<int>(SyllableNotes(typed, accepted).size());
    }
    // A pair in which either letter is not a syllable, such as a space or a lone jamo, costs as
    // much as a whole wrong letter.
    return kLetterCost;
}

std::vector<std::int32_t> WithoutComposingMark(std::vector<std::int32_t> typed) {
    if (!typed.empty() && typed.back() == 0) {
        typed.pop_back();
    }
    return typed;
}

// The table of least costs of aligning the first i typed letters with the first j accepted ones.
std::vector<std::vector<int>> CostTable(std::span<const std::int32_t> typed,
                                        std::span<const std::int32_t> accepted) {
    std::vector<std::vector<int>> cost(typed.size() + 1, std::vector<int>(accepted.size() + 1));
    for (std::size_t i = 0; i <= typed.size(); ++i) {
        for (std::size_t j = 0; j <= accepted.size(); ++j) {
            if (i == 0 || j == 0) {
                // The edges align a prefix with nothing, so every letter is a gap and cost[0][j] =
                // 6j.
                cost[i][j] = kGapCost * static_cast<int>(i + j);
                continue;
            }
            // Takes the cheapest of pairing, an extra typed letter or a missing accepted one:
            // typed 가 against accepted 각 gives min(0 + 2, 6 + 6, 6 + 6) = 2.
            cost[i][j] = std::min({cost[i - 1][j - 1] + PairCost(typed[i - 1], accepted[j - 1]),
                                   cost[i - 1][j] + kGapCost, cost[i][j - 1] + kGapCost});
        }
    }
    return cost;
}

}  // namespace

TKoreanDiff DiffKorean(std::vector<std::int32_t> typedText,
                       std::span<const std::int32_t> accepted) {
    const std::vector<std::int32_t> typed = WithoutComposingMark(std::move(typedText));
    const std::vector<std::vector<int>> cost = CostTable(typed, accepted);
    TKoreanDiff diff;
    diff.typedDiffers.assign(typed.size(), false);
    diff.acceptedDiffers.assign(accepted.size(), false);
    // Walks the table back from the end, so the notes come out last first.
    std::size_t i = typed.size();
    std::size_t j = accepted.size();
    // On a tie a letter left over is taken last, so a doubled letter marks its second.
    while (i > 0 || j > 0) {
        // At i == 0 the edge row always equals the cell before it plus a gap, and likewise at j ==
        // 0, so the pairing branch is reached only with both i and j above 0. Ties go to Extra
        // first: typed 가가 against 가 has cost[2][1] = 6 both by pairing and by a gap, so the second
        // 가 is marked extra.
        if (i > 0 && cost[i][j] == cost[i - 1][j] + kGapCost) {
            --i;
            diff.typedDiffers[i] = true;
            diff.notes.push_back({TDiffPlace::Extra, {typed[i]}, {}});
        } else if (j > 0 && cost[i][j] == cost[i][j - 1] + kGapCost) {
            --j;
            diff.acceptedDiffers[j] = true;
            diff.notes.push_back({TDiffPlace::Missing, {}, {accepted[j]}});
        } else {
            --i;
            --j;
            if (typed[i] == accepted[j]) {
                // Equal letters paired on the path add no note and no mark.
                continue;
            }
            diff.typedDiffers[i] = diff.acceptedDiffers[j] = true;
            std::vector<TDiffNote> notes =
                jamo::IsSyllableCode(typed[i]) && jamo::IsSyllableCode(accepted[j])
                    ? SyllableNotes(typed[i], accepted[j])
                    : std::vector<TDiffNote>{{TDiffPlace::Letter, {typed[i]}, {accepted[j]}}};
            // A syllable's notes are pushed reversed so that the final reverse below restores
            // initial, vowel, final order along with text order.
            diff.notes.insert(diff.notes.end(), notes.rbegin(), notes.rend());
        }
    }
    std::reverse(diff.notes.begin(), diff.notes.end());
    return diff;
}

std::size_t ClosestCandidate(const std::vector<std::int32_t>& typedText,
                             std::span<const std::vector<std::int32_t>> candidates) {
    const std::vector<std::int32_t> typed = WithoutComposingMark(typedText);
    std::size_t closest = 0;
    int least = 0;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        // Only the total is used: the last cell is the cost of aligning the whole answer with the
        // whole candidate, gaps included.
        const int cost = CostTable(typed, candidates[k]).back().back();
        // Strict < keeps the earlier candidate on a tie. With no candidates the loop never runs
        // and 0 is returned, though there is no candidate 0.
        if (k == 0 || cost < least) {
            closest = k;
            least = cost;
        }
    }
    return closest;
}

std::vector<TNotePiece> NotePieces(const TDiffNote& note) {
    // The table is indexed by the TDiffPlace value, so these names must follow the order of its
    // enumerators.
    static constexpr std::array<std::string_view, 6> kPlaceNames{
        "初声", "母音", "パッチム", "足りない文字", "余分な文字", "文字",
    };
    std::vector<TNotePiece> pieces{
        {std::string(kPlaceNames[static_cast<std::size_t>(note.place)]) + " ", {}}};
    const auto add = [&pieces](const std::vector<std::int32_t>& letters) {
        // An empty side, such as no final consonant, reads なし, and a lone space reads 空白.
        if (letters.empty()) {
            pieces.push_back({"なし", {}});
        } else if (letters == std::vector<std::int32_t>{' '}) {
            pieces.push_back({"空白", {}});
        } else {
            pieces.push_back({"", letters});
        }
    };
    // Missing shows only the accepted letters and Extra only the typed ones; every other place
    // shows typed → accepted.
    switch (note.place) {
        case TDiffPlace::Missing:
            add(note.accepted);
            break;
        case TDiffPlace::Extra:
            add(note.typed);
            break;
        default:
            add(note.typed);
            pieces.push_back({" → ", {}});
            add(note.accepted);
    }
    return pieces;
}

std::string NoteText(const TDiffNote& note) {
    std::string text;
    for (const TNotePiece& piece : NotePieces(note)) {
        text += piece.japanese;
        for (const std::int32_t letter : piece.korean) {
            const std::int32_t shown = jamo::CompatibilityJamo(letter);
            // Whatever CompatibilityJamo returns is written only if it is a Unicode scalar value
            // (0 to 0x10FFFF, no surrogates); anything else becomes U+FFFD so that the UTF-8 stays
            // well formed.
            const bool scalar =
                shown >= 0 && shown <= 0x10FFFF && (shown < 0xD800 || shown > 0xDFFF);
            AppendUtf8(text, scalar ? static_cast<char32_t>(shown) : U'\uFFFD');
        }
    }
    return text;
}

}  // namespace zelpa
