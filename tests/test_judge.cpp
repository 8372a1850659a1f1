#include "trainer/Judge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zelpa {
namespace {

using Codes = std::vector<std::int32_t>;
constexpr std::int32_t kHan = 0xD55C;   // 한
constexpr std::int32_t kGeul = 0xAE00;  // 글
constexpr std::int32_t kMal = 0xB9D0;   // 말

// Two words share the Japanese "か", two share the Korean 한글.
class Judging : public ::testing::Test {
  protected:
    Judging() {
        Add("\x82\xA9", {kHan, kGeul});  // か
        Add("\x82\xA9", {kMal});         // か
        Add("ab", {kHan, kGeul});
        Add("x", {kMal, kMal});
    }
    TTango& Add(const std::string& japan, Codes hangul) {
        TTango& word = material.AddNewWord();
        word.Japan = japan;
        word.Hangul = std::move(hangul);
        return word;
    }
    TTango& Word(int index) { return *material.Objects(index); }

    TTangoList material;
};

TEST_F(Judging, JapaneseMustEqualTheMeaningOfAWordWithTheSameKorean) {
    const struct {
        int word;
        const char* answer;
        bool right;
    } cases[] = {
        {0, "\x82\xA9", true}, {0, "ab", true},                 // the other word spelled 한글
        {2, "\x82\xA9", true}, {1, "ab", false},                // 말 means only か
        {2, "ab ", false},                                      // a trailing space
        {2, "AB", false},      {2, "\x82\x81\x82\x82", false},  // ａｂ in full width
        {2, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JudgeJapanese(material, Word(c.word), c.answer), c.right) << c.answer;
}

TEST_F(Judging, KoreanMustEqualTheWordOfAWordWithTheSameMeaning) {
    const struct {
        const char* what;
        int word;
        Codes typed;
        bool right;
    } cases[] = {
        {"exact, composing the last syllable", 0, {kHan, kGeul}, true},
        {"nothing composing", 0, {kHan, kGeul, 0}, true},
        {"the other word meaning か", 0, {kMal}, true},
        {"the other way round", 1, {kHan, kGeul, 0}, true},
        {"one syllable short", 0, {kHan}, false},
        {"one syllable long", 0, {kHan, kGeul, kMal}, false},
        {"a word of another meaning", 2, {kMal}, false},
        {"nothing typed", 0, {0}, false},
        {"a zero inside", 0, {kHan, 0, kGeul}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JudgeKorean(material, Word(c.word), c.typed), c.right) << c.what;
}

TEST_F(Judging, TheAnswersListEverySharingWordInMaterialOrder) {
    EXPECT_EQ(JapaneseAnswers(material, Word(0)), "\x82\xA9,ab");
    EXPECT_EQ(JapaneseAnswers(material, Word(3)), "x");
    EXPECT_EQ(KoreanAnswers(material, Word(1)), (Codes{kHan, kGeul, ' ', kMal}));
    EXPECT_EQ(KoreanAnswers(material, Word(3)), (Codes{kMal, kMal}));
    TTango& empty = Add("", {kMal, kMal});
    EXPECT_EQ(JapaneseAnswers(material, empty), "x,");
}

}  // namespace
}  // namespace zelpa
