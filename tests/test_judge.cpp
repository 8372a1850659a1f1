/*
 * Checks how typed answers are judged against a word list. The fixture fills a TTangoList whose
 * words share Japanese or Korean text, and each test asks whether an answer matches the asked word
 * or any word sharing its other side. Korean answers arrive as code arrays whose last slot is the
 * composing syllable, 0 when none, as the composer reports them. The tolerant tests feed code page
 * 932 bytes converted from UTF-8 literals and check that each rule accepts only its own slip. The
 * last test reads every shipped material file and requires each meaning to be one plain answer.
 */
#include "trainer/Judge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Cp932.h"
#include "platform/SafeFile.h"
#include "vocabulary/WordsTsv.h"

namespace zelpa {
namespace {

using Codes = std::vector<std::int32_t>;
constexpr std::int32_t kHan = 0xD55C;   // 한
constexpr std::int32_t kGeul = 0xAE00;  // 글
constexpr std::int32_t kMal = 0xB9D0;   // 말

// Two words share the Japanese "か", two share the Korean 한글.
class Judging : public ::testing::Test {
  protected:
    // The order of these calls fixes the indices Word() uses: 0 and 1 share か, 0 and 2 share 한글,
    // and 3 stands alone with 말말.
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

    // Owned by the fixture, so each test starts from the four words the constructor adds.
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
    // Worked case: word 2 is spelled 한글, word 0 shares that spelling and means か, so か is right
    // for word 2; word 1 (말) shares its Korean with no other word, so only か is right for it.
    for (const auto& c : cases)
        EXPECT_EQ(JudgeJapanese(material, Word(c.word), c.answer), c.right) << c.answer;
}

TEST_F(Judging, KoreanMustEqualTheWordOfAWordWithTheSameMeaning) {
    const struct {
        const char* what;
        int word;
        // The last element is the composing slot, so {kHan, kGeul} counts 글 as still composing and
        // matches as well as {kHan, kGeul, 0}.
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
    // A 0 counts only as the empty final slot, which is why "a zero inside" fails.
    for (const auto& c : cases)
        EXPECT_EQ(JudgeKorean(material, Word(c.word), c.typed), c.right) << c.what;
}

TEST_F(Judging, TheAnswersListEverySharingWordInMaterialOrder) {
    // Word 0 is asked in Korean 한글, so its Japanese answers are the meanings of words 0 and 2,
    // joined by a comma in material order.
    EXPECT_EQ(JapaneseAnswers(material, Word(0)), "\x82\xA9,ab");
    EXPECT_EQ(JapaneseAnswers(material, Word(3)), "x");
    // Korean answers are joined by a space code: word 1 means か, which word 0 (한글) and word 1
    // itself (말) both mean.
    EXPECT_EQ(KoreanAnswers(material, Word(1)), (Codes{kHan, kGeul, ' ', kMal}));
    EXPECT_EQ(KoreanAnswers(material, Word(3)), (Codes{kMal, kMal}));
    TTango& empty = Add("", {kMal, kMal});
    // A word with an empty meaning still adds its empty entry, which leaves a trailing comma after
    // x.
    EXPECT_EQ(JapaneseAnswers(material, empty), "x,");
}

// Code page 932 bytes of a UTF-8 literal, so the tables read as the learner types.
std::string Sjis(std::string_view utf8) {
    // value() throws when the conversion fails, so a literal with no code page 932 form fails the
    // test instead of being judged as empty bytes.
    return platform::Utf8ToCp932(utf8).value();
}

TEST(TolerantJudging, EachRuleAcceptsItsSlipAndNoOther) {
    const struct {
        const char* rule;
        const char* meaning;
        const char* answer;
        bool right;
    } cases[] = {
        {"spaces at both ends", "こんにちは", " こんにちは　", true},
        {"a doubled space inside", "お元気 ですか", "お元気　 ですか", true},
        {"a space where the meaning has none stays wrong", "こんにちは", "こん にちは", false},
        {"full-width letters", "CD", "ＣＤ", true},
        {"half-width letters against full-width", "ＴＶ", "TV", true},
        {"full-width digits and signs", "100円!", "１００円！", true},
        {"letter case stays", "CD", "cd", false},
        {"half-width katakana", "テレビ", "ﾃﾚﾋﾞ", true},
        {"half-width semi-voiced", "パン", "ﾊﾟﾝ", true},
        {"half-width ヴ", "ヴィ", "ｳﾞｨ", true},
        {"hiragana for katakana stays wrong", "テレビ", "てれび", false},
        {"each alternative after 、", "男、男性", "男性", true},
        {"the whole list", "男、男性", "男、男性", true},
        {"alternatives after , ， ・ ／ / ; ；", "a,b，c・d／e/f;g；h", "e", true},
        {"the last alternative", "a,b，c・d／e/f;g；h", "h", true},
        {"spaces round an alternative", "朝、 朝ご飯", "朝ご飯", true},
        {"part of an alternative stays wrong", "男、男性", "男の", false},
        {"two alternatives in another order stay wrong", "男、男性", "男性、男", false},
        {"a note in full-width brackets", "さようなら（去る人に）", "さようなら", true},
        {"a note in ASCII brackets", "(値段が)高い", "高い", true},
        {"the note typed too", "さようなら（去る人に）", "さようなら(去る人に)", true},
        {"a note holding a separator", "兄（弟、妹から見て）", "兄", true},
        {"the note alone stays wrong", "さようなら（去る人に）", "去る人に", false},
        {"another word stays wrong", "さようなら", "こんにちは", false},
        {"blanks alone are no answer", "（注）", "　", false},
        {"nothing is no answer", "a、", "", false},
    };
    for (const auto& c : cases) {
        // Both sides go through Sjis, so meaning and answer are compared as the bytes a learner
        // would type.
        EXPECT_EQ(JapaneseMatchesTolerantly(Sjis(c.meaning), Sjis(c.answer)), c.right) << c.rule;
    }
}

TEST(TolerantJudging, BytesThatAreNoCharacterMatchOnlyThemselves) {
    // Spaces at the ends are trimmed even next to a byte that forms no character; inserting a byte
    // or changing that byte fails.
    EXPECT_TRUE(JapaneseMatchesTolerantly("a\x80", " a\x80"));
    EXPECT_FALSE(JapaneseMatchesTolerantly("a\x80", "a\xA0\x80"));
    EXPECT_FALSE(JapaneseMatchesTolerantly("a\x80", "a\x81"));
}

TEST_F(Judging, TheSettingChoosesTheJudge) {
    // The meaning carries a bracketed note and the Korean an ASCII space between its syllables, so
    // exact and tolerant judging disagree on both sides.
    TTango& polite = Add(Sjis("こんにちは（改まって）"), {kHan, ' ', kGeul});
    EXPECT_FALSE(JudgeJapanese(material, polite, Sjis("こんにちは")));
    // Tolerant is passed as a trailing argument; calls without it use the exact judge.
    EXPECT_TRUE(JudgeJapanese(material, polite, Sjis("こんにちは"), TJudging::Tolerant));
    // Exactly right stays right whatever the meaning holds.
    EXPECT_TRUE(JudgeJapanese(material, polite, polite.Japan, TJudging::Tolerant));

    const struct {
        const char* what;
        Codes typed;
        bool exact;
        bool tolerant;
    } korean[] = {
        {"as stored", {kHan, ' ', kGeul}, true, true},
        {"without the space", {kHan, kGeul, 0}, false, true},
        {"spaces doubled and at the ends", {' ', kHan, ' ', ' ', kGeul, ' '}, false, true},
        {"an ideographic space", {kHan, 0x3000, kGeul}, false, true},
        {"a syllable short stays wrong", {kHan, ' '}, false, false},
    };
    // Each Korean row is judged twice against the same word, once per mode.
    for (const auto& c : korean) {
        EXPECT_EQ(JudgeKorean(material, polite, c.typed), c.exact) << c.what;
        EXPECT_EQ(JudgeKorean(material, polite, c.typed, TJudging::Tolerant), c.tolerant) << c.what;
    }
}

// The exact judge is the default, so the sample materials hold meanings it can accept: one
// answer each, without notes or alternatives.
TEST(SampleMaterials, EveryMeaningIsOneAnswerALearnerTypes) {
    // ZELPA_SOURCE_DIR is a macro naming the source tree, so the files read are those beside the
    // code.
    const std::filesystem::path folder = std::filesystem::path(ZELPA_SOURCE_DIR) / "data/materials";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::vector<TTango> words;
        // A false result is taken as a successful read; anything else stops this test.
        ASSERT_FALSE(ReadWordsTsv(platform::ReadFileWhole(entry.path()), words));
        for (const TTango& word : words) {
            // More than one alternative means the meaning holds a separator, which the exact judge
            // would want typed whole.
            const std::vector<std::u32string> alternatives = TolerantAlternatives(word.Japan);
            EXPECT_EQ(alternatives.size(), 1U)
                << entry.path() << ": " << platform::Cp932ToUtf8(word.Japan);
            const std::string meaning = platform::Cp932ToUtf8(word.Japan);
            // Both the full-width and the ASCII opening bracket are checked, since the tolerant
            // judge strips notes in either.
            EXPECT_EQ(meaning.find("（"), std::string::npos) << meaning;
            EXPECT_EQ(meaning.find('('), std::string::npos) << meaning;
            ++checked;
        }
    }
    // Keeps an empty folder from passing without checking any word.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace zelpa
