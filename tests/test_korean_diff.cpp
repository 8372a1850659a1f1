/*
 * Checks how DiffKorean compares a typed Korean answer with the accepted one. Both answers are
 * given as sequences of code points, and the result holds notes naming each jamo that differs plus
 * one flag per letter on each side. The helpers turn UTF-8 literals into code points, and turn the
 * result into note strings and 0/1 mark strings, so each table row reads as one expectation.
 * Further tests cover a trailing 0 in the typed codes, the split of a note into Japanese text
 * pieces and Korean code point pieces, and how ClosestCandidate picks an answer among several.
 */
#include "trainer/KoreanDiff.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "vocabulary/Utf8.h"

namespace zelpa {
namespace {

using Codes = std::vector<std::int32_t>;

// The code points of a UTF-8 text, so the tables read as Korean.
Codes K(std::string_view utf8) {
    Codes codes;
    std::size_t position = 0;
    // The loop stops at the first position where NextUtf8 gives no code point. Each code point is
    // stored as a signed 32-bit value, the form DiffKorean takes.
    while (const std::optional<char32_t> c = NextUtf8(utf8, position)) {
        codes.push_back(static_cast<std::int32_t>(*c));
    }
    return codes;
}

std::vector<std::string> Texts(const TKoreanDiff& diff) {
    std::vector<std::string> texts;
    for (const TDiffNote& note : diff.notes) {
        // Notes are rendered in the order DiffKorean produced them, so each table row also fixes
        // the order: initial, then vowel, then final, as the 밥/죽 row shows.
        texts.push_back(NoteText(note));
    }
    return texts;
}

// Which letters are marked, as a string of 0 and 1.
std::string Marks(const std::vector<bool>& differs) {
    std::string marks;
    for (const bool d : differs) {
        // One character per letter, in the order of the flags, so "01" means only the second
        // letter is marked.
        marks += d ? '1' : '0';
    }
    return marks;
}

// Each row gives the typed text, the accepted text, the expected notes in order and the marks for
// each side. For example, 가방 against 가빵 differs only in the second syllable's initial, so it gives
// one note and "01" on both sides.
TEST(KoreanDiff, NamesTheJamoThatDifferAndMarksTheLetters) {
    const struct {
        const char* typed;
        const char* accepted;
        std::vector<std::string> notes;
        const char* typedMarks;
        const char* acceptedMarks;
    } cases[] = {
        {"안", "앙", {"パッチム ㄴ → ㅇ"}, "1", "1"},
        {"어", "오", {"母音 ㅓ → ㅗ"}, "1", "1"},
        {"가방", "가빵", {"初声 ㅂ → ㅃ"}, "01", "01"},
        {"가", "강", {"パッチム なし → ㅇ"}, "1", "1"},
        {"닭", "닥", {"パッチム ㄹㄱ → ㄱ"}, "1", "1"},  // a compound final as its two consonants
        {"과", "거", {"母音 ㅘ → ㅓ"}, "1", "1"},
        {"밥", "죽", {"初声 ㅂ → ㅈ", "母音 ㅏ → ㅜ", "パッチム ㅂ → ㄱ"}, "1", "1"},
        {"사랑해요", "사랑해요", {}, "0000", "0000"},
        // Letters paired so that the fewest jamo differ; the rest are missing or extra.
        {"감사합니", "감사합니다", {"足りない文字 다"}, "0000", "00001"},
        {"감사함니다", "감사합니다", {"パッチム ㅁ → ㅂ"}, "00100", "00100"},
        {"고맙슴니다", "고맙습니다", {"パッチム ㅁ → ㅂ"}, "00100", "00100"},
        {"고맙숨니다", "고맙습니다", {"母音 ㅜ → ㅡ", "パッチム ㅁ → ㅂ"}, "00100", "00100"},
        {"안녕히가세요", "안녕히 가세요", {"足りない文字 空白"}, "000000", "0001000"},
        {"네네", "네", {"余分な文字 네"}, "01", "0"},
        {"\u1100", "가", {"文字 ㄱ → 가"}, "1", "1"},  // a lone jamo is no syllable
        {"", "물", {"足りない文字 물"}, "", "1"},
        {"물", "", {"余分な文字 물"}, "1", ""},
    };
    for (const auto& c : cases) {
        const TKoreanDiff diff = DiffKorean(K(c.typed), K(c.accepted));
        // The streamed texts name the failing row, since all rows share one test.
        EXPECT_EQ(Texts(diff), c.notes) << c.typed << " / " << c.accepted;
        EXPECT_EQ(Marks(diff.typedDiffers), c.typedMarks) << c.typed;
        EXPECT_EQ(Marks(diff.acceptedDiffers), c.acceptedMarks) << c.accepted;
    }
}

// A 0 appended to the typed codes is neither compared nor flagged: the note and the single typed
// flag are exactly those of 안 alone.
TEST(KoreanDiff, TheComposingMarkIsNoLetter) {
    Codes typed = K("안");
    typed.push_back(0);
    const TKoreanDiff diff = DiffKorean(typed, K("앙"));
    EXPECT_EQ(Texts(diff), std::vector<std::string>{"パッチム ㄴ → ㅇ"});
    EXPECT_EQ(diff.typedDiffers.size(), 1U);
}

TEST(KoreanDiff, ThePiecesKeepKoreanApartFromJapanese) {
    const TKoreanDiff diff = DiffKorean(K("안"), K("앙"));
    ASSERT_EQ(diff.notes.size(), 1U);
    // Labels are pieces with text and no codes, and each jamo is a piece with empty text and one
    // code point, so the two kinds can be drawn apart.
    EXPECT_THAT(NotePieces(diff.notes[0]),
                ::testing::ElementsAre(TNotePiece{"パッチム ", {}}, TNotePiece{"", {0x1102}},
                                       TNotePiece{" → ", {}}, TNotePiece{"", {0x110B}}));
    // A code that is no character at all still reads as something.
    EXPECT_EQ(NoteText({TDiffPlace::Extra, {-5}, {}}), "余分な文字 \uFFFD");
}

// ClosestCandidate returns the index of the candidate with the fewest differences. 오버 against 오바
// differs in one vowel, but against 오빠 it also differs in an initial, so 오바 at index 2 wins.
TEST(KoreanDiff, TheClosestCandidateIsTheOneWithFewestDifferences) {
    const std::vector<Codes> candidates{K("형"), K("오빠"), K("오바")};
    EXPECT_EQ(ClosestCandidate(K("오버"), candidates), 2U);
    EXPECT_EQ(ClosestCandidate(K("오빠"), candidates), 1U);
    // Both candidates differ wholly from "x", and the earlier one, index 0, is returned.
    EXPECT_EQ(ClosestCandidate(K("x"), std::vector<Codes>{K("가"), K("나")}), 0U);
    // An empty list still yields 0, which is no valid index, so the result may only be used after
    // checking that the list is not empty.
    EXPECT_EQ(ClosestCandidate(K("x"), std::vector<Codes>{}), 0U);
}

}  // namespace
}  // namespace zelpa
