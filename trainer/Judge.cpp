/*
 * Judges a learner's answers against every word of a material that shares the shown text, either
 * exactly or tolerantly. On the tolerant path, code page 932 bytes are decoded into code points,
 * widths are folded, bracketed notes are dropped and spaces are tidied, in that order, before
 * comparing. TolerantAlternatives splits the same folded, note-free meaning at its separators.
 * Korean answers are code point vectors compared element by element; tolerantly, spaces are
 * removed from both sides. The answer-listing functions gather the same candidates as the judges,
 * so the accepted texts shown are the ones a judge compares against.
 */
#include "trainer/Judge.h"

#include <algorithm>
#include <array>

#include "platform/Cp932.h"
#include "vocabulary/Utf8.h"

namespace zelpa {
namespace {

// Candidates for a Japanese answer are the words that FindByHangul puts into the list for the
// shown word's Korean.
std::vector<TTango*> SameKorean(TTangoList& material, const TTango& word) {
    std::vector<TTango*> found;
    material.FindByHangul(word.Hangul, found);
    return found;
}

std::vector<TTango*> SameJapanese(TTangoList& material, const TTango& word) {
    std::vector<TTango*> found;
    material.FindByJapan(word.Japan, found);
    return found;
}

// A byte that starts no code page 932 character stands for itself beyond Unicode, so two texts
// that differ there never read alike.
constexpr char32_t kUndecodableByte = 0x110000;

// Decodes one character at a time and reads its UTF-8 form back as code points with NextUtf8.
std::u32string DecodeCp932(std::string_view bytes) {
    std::u32string text;
    while (!bytes.empty()) {
        const std::optional<platform::TCp932Char> character = platform::DecodeCp932Char(bytes);
        if (!character) {
            // A byte b that decodes to nothing becomes 0x110000 + b, and only that one byte is
            // skipped. Decoding resumes at the next byte, and two different stray bytes stay
            // different.
            text += kUndecodableByte + static_cast<unsigned char>(bytes.front());
            bytes.remove_prefix(1);
            continue;
        }
        std::size_t position = 0;
        while (const std::optional<char32_t> c = NextUtf8(character->utf8, position)) {
            text += *c;
        }
        bytes.remove_prefix(character->length);
    }
    return text;
}

// Half-width katakana U+FF61 to U+FF9F and their full-width forms.
constexpr std::u32string_view kFullWidthKana =
    U"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
    U"マミムメモヤユヨラリルレロワン゛゜";
constexpr char32_t kFirstHalfWidthKana = 0xFF61;
constexpr char32_t kHalfWidthVoiced = 0xFF9E;
constexpr char32_t kHalfWidthSemiVoiced = 0xFF9F;
constexpr std::u32string_view kVoiceable = U"カキクケコサシスセソタチツテトハヒフヘホ";
constexpr std::u32string_view kSemiVoiceable = U"ハヒフヘホ";

// Full-width ASCII as ASCII, the ideographic space as a space, half-width katakana as full-width
// ones, a half-width voiced mark joined to the kana before it where they make one letter.
std::u32string FoldWidths(std::u32string_view text) {
    std::u32string folded;
    for (const char32_t c : text) {
        // The full-width block from ！ to ～ runs parallel to ASCII ! to ~, so one offset maps Ａ to
        // A and ０ to 0.
        if (c >= U'！' && c <= U'～') {
            folded += c - U'！' + U'!';
        } else if (c == U'　') {
            folded += U' ';
        } else if (c == kHalfWidthVoiced && !folded.empty() &&
                   kVoiceable.find(folded.back()) != std::u32string_view::npos) {
            // A voiced mark after a voiceable kana turns it into its voiced form, the next code
            // point in the katakana block: ｶﾞ arrives as カ then ﾞ and leaves ガ. This test must
            // come before the half-width range below, which also holds ﾞ; after any other letter
            // the mark falls through and becomes a full-width ゛.
            folded.back() += 1;
        } else if (c == kHalfWidthVoiced && !folded.empty() && folded.back() == U'ウ') {
            // The voiced form of ウ is not the next code point, so ヴ is set directly.
            folded.back() = U'ヴ';
        } else if (c == kHalfWidthSemiVoiced && !folded.empty() &&
                   kSemiVoiceable.find(folded.back()) != std::u32string_view::npos) {
            // Semi-voiced forms lie two code points on, so ﾊﾟ becomes パ.
            folded.back() += 2;
        } else if (c >= kFirstHalfWidthKana && c <= kHalfWidthSemiVoiced) {
            // The offset from U+FF61 picks the full-width form from the table.
            folded += kFullWidthKana[c - kFirstHalfWidthKana];
        } else {
            folded += c;
        }
    }
    return folded;
}

// Leaves out every note in brackets (width already folded, so （ ） read as ( )); an unclosed
// bracket runs to the end.
std::u32string WithoutNotes(std::u32string_view text) {
    std::u32string kept;
    int depth = 0;
    for (const char32_t c : text) {
        if (c == U'(') {
            ++depth;
        } else if (c == U')' && depth > 0) {
            --depth;
        } else if (depth == 0) {
            kept += c;
        }
    }
    return kept;
}

// No space at either end, and one space for every run of them.
std::u32string TidySpaces(std::u32string_view text) {
    std::u32string tidy;
    for (const char32_t c : text) {
        // A space is kept only after a non-space, so leading spaces vanish and runs collapse: '  a
        // b ' builds 'a b ', and the trailing space is dropped below.
        if (c != U' ' || (!tidy.empty() && tidy.back() != U' ')) {
            tidy += c;
        }
    }
    if (!tidy.empty() && tidy.back() == U' ') {
        tidy.pop_back();
    }
    return tidy;
}

std::u32string TolerantForm(std::string_view text) {
    // The order matters. Widths are folded before notes are dropped so that full-width brackets
    // count. Spaces are tidied last so that the gaps a note leaves collapse: '食べる （口語） ' gives
    // '食べる'.
    return TidySpaces(WithoutNotes(FoldWidths(DecodeCp932(text))));
}

// The separators of alternatives, width folded (， ／ ； read as , / ;).
constexpr std::u32string_view kSeparators = U"、,・/;";

std::vector<std::int32_t> WithoutSpaces(std::vector<std::int32_t> korean) {
    std::erase_if(korean, [](std::int32_t c) { return c == ' ' || c == 0x3000; });
    return korean;
}

}  // namespace

bool JapaneseMatchesTolerantly(std::string_view meaning, std::string_view answer) {
    const std::u32string typed = TolerantForm(answer);
    // An answer that reads as empty (blank, only spaces or only a note) never matches, even a
    // meaning that also reads as empty.
    if (typed.empty()) {
        return false;
    }
    const std::vector<std::u32string> alternatives = TolerantAlternatives(meaning);
    // The whole meaning is tried as well as its parts, so 'コーヒー・カップ' matches when typed whole and
    // when either part is typed.
    return typed == TolerantForm(meaning) ||
           std::find(alternatives.begin(), alternatives.end(), typed) != alternatives.end();
}

std::vector<std::u32string> TolerantAlternatives(std::string_view meaning) {
    // Notes are dropped before splitting, so a separator inside a note never starts an
    // alternative; spaces are tidied per piece.
    const std::u32string whole = WithoutNotes(FoldWidths(DecodeCp932(meaning)));
    std::vector<std::u32string> alternatives;
    std::size_t start = 0;
    // i runs one past the end so that the last piece is closed there. Empty pieces from doubled or
    // trailing separators are skipped: 'a、、b、' gives a and b.
    for (std::size_t i = 0; i <= whole.size(); ++i) {
        if (i == whole.size() || kSeparators.find(whole[i]) != std::u32string_view::npos) {
            std::u32string alternative = TidySpaces(whole.substr(start, i - start));
            if (!alternative.empty()) {
                alternatives.push_back(std::move(alternative));
            }
            start = i + 1;
        }
    }
    return alternatives;
}

bool JudgeJapanese(TTangoList& material, const TTango& word, std::string_view answer,
                   TJudging judging) {
    const std::vector<TTango*> candidates = SameKorean(material, word);
    return std::any_of(candidates.begin(), candidates.end(), [&](const TTango* candidate) {
        // The exact byte comparison is tried first for each candidate; the tolerant one runs only
        // under Tolerant.
        return candidate->Japan == answer || (judging == TJudging::Tolerant &&
                                              JapaneseMatchesTolerantly(candidate->Japan, answer));
    });
}

bool JudgeKorean(TTangoList& material, const TTango& word, std::vector<std::int32_t> typed,
                 TJudging judging) {
    // Only a final 0 is dropped, because it only says nothing is being composed; a 0 anywhere else
    // stays part of the answer.
    if (!typed.empty() && typed.back() == 0) {
        typed.pop_back();
    }
    if (judging == TJudging::Tolerant) {
        // Tolerantly, both ASCII spaces and ideographic spaces (U+3000) are removed, from the
        // answer here and from each candidate below.
        typed = WithoutSpaces(std::move(typed));
    }
    const std::vector<TTango*> candidates = SameJapanese(material, word);
    return std::any_of(candidates.begin(), candidates.end(), [&](const TTango* candidate) {
        return (judging == TJudging::Tolerant ? WithoutSpaces(candidate->Hangul)
                                              : candidate->Hangul) == typed;
    });
}

std::string JapaneseAnswers(TTangoList& material, const TTango& word) {
    std::string answers;
    const std::vector<TTango*> candidates = SameKorean(material, word);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // The texts are joined with ','; no candidates gives ''.
        answers += (i > 0 ? "," : "") + candidates[i]->Japan;
    }
    return answers;
}

std::vector<std::vector<std::int32_t>> KoreanCandidates(TTangoList& material, const TTango& word) {
    std::vector<std::vector<std::int32_t>> candidates;
    for (const TTango* candidate : SameJapanese(material, word)) {
        candidates.push_back(candidate->Hangul);
    }
    return candidates;
}

std::vector<std::int32_t> KoreanAnswers(TTangoList& material, const TTango& word) {
    std::vector<std::int32_t> answers;
    const std::vector<std::vector<std::int32_t>> candidates = KoreanCandidates(material, word);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // One space goes between candidates and none at either end.
        if (i > 0) {
            answers.push_back(' ');
        }
        answers.insert(answers.end(), candidates[i].begin(), candidates[i].end());
    }
    return answers;
}

}  // namespace zelpa
