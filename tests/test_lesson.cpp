/*
 * Tests the lesson code, a text form that carries a material's three header texts and one word in
 * numbered blocks, each opened and closed by the same "$nnn" line with its content between.
 * ParseLessonHeader consumes the $001 to $003 blocks into a TTangoList. ParseLessonCode then
 * consumes the $100 to $103 blocks and a show-only line into a TTango. Both remove what they read
 * from a shared line list and return 0 or a negative failure code. WriteLessonCode produces the
 * same form, and LessonFileName turns a title into a file name.
 */
#include "vocabulary/Lesson.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Cp932.h"
#include "vocabulary/Tango.h"
#include "vocabulary/TextLines.h"

namespace zelpa {
namespace {

using ::testing::ElementsAre;

// A lesson code of header "A" (036), title "あ" (049 04d), header 3 empty, Japanese 0xFF (06A),
// Korean 가 and space (710C 000W), explanation split over two lines, empty link, show-only "1",
// with one ignored line before it and one line left after it.
const std::vector<std::string> kValid = {"ignored", "$001", "036",      "$001", "$002", "049",
                                         "04d",     "$002", "$003",     "$003", "$100", "06A",
                                         "$100",    "$101", "710C000W", "$101", "$102", "0",
                                         "36036",   "$102", "$103",     "$103", "1",    "after"};

// The end is appended after every line, the last included, so the same lines can be tried with LF,
// CR LF and CR endings.
std::string Join(const std::vector<std::string>& lines, std::string_view end = "\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += end;
    }
    return text;
}

// header and code are the two parsers' results; code stays 0 when the header failed. rest holds
// the lines neither parser consumed.
struct TParse {
    int header = 0;
    int code = 0;
    TTangoList material;
    TTango word;
    TTextLines rest;
};

// Runs both readers as the menu window does; the word is read only after a good header.
void Parse(std::string_view text, TParse& parse) {
    // Both parsers work on parse.rest, so the word reader starts where the header reader stopped.
    parse.rest = SplitLines(text);
    parse.header = parse.material.ParseLessonHeader(parse.rest);
    parse.code = parse.header == 0 ? parse.word.ParseLessonCode(parse.rest) : 0;
}

TEST(LessonTest, ReadsAWholeCode) {
    for (const std::string_view end : {"\n", "\r\n", "\r"}) {
        TParse parse;
        Parse(Join(kValid, end), parse);
        ASSERT_EQ(parse.header, 0);
        ASSERT_EQ(parse.code, 0);
        EXPECT_EQ(parse.material.HeadText1, "A");
        // Title holds the decoded bytes as they are, not converted text.
        EXPECT_EQ(parse.material.Title, "\x82\xA0");
        EXPECT_EQ(parse.material.HeadText3, "");
        EXPECT_EQ(parse.word.Japan, "\xFF");
        EXPECT_THAT(parse.word.Hangul, ElementsAre(0xAC00, 0x20));
        // The explanation is split into "0" and "36036". Joined, that gives "036036", two groups
        // of three, which decode to "AA".
        EXPECT_EQ(parse.word.Setsumei, "AA");
        EXPECT_EQ(parse.word.Url, "");
        EXPECT_TRUE(parse.word.ShowOnly);
        // Lines before $001 are skipped, and parsing stops after the show-only line, leaving
        // "after".
        EXPECT_THAT(parse.rest, ElementsAre("after"));
    }
}

TEST(LessonTest, HeaderLeavesTheWordLinesAndTouchesOnlyHeaderTexts) {
    TTangoList material;
    material.AddNewWord().Japan = "w";
    material.RirekiJ2K.Records = {{1, 1}};
    TTextLines lines = SplitLines(Join(kValid));
    ASSERT_EQ(material.ParseLessonHeader(lines), 0);
    EXPECT_EQ(lines.front(), "$100");
    // Of kValid's 24 lines, the header reader consumes the first 10, from "ignored" to the second
    // "$003", and leaves 14 starting at $100.
    EXPECT_EQ(lines.size(), 14u);
    EXPECT_EQ(material.Count(), 1);
    // The existing word and history records are left as they were.
    EXPECT_EQ(material.RirekiJ2K.Records.size(), 1u);
}

struct TGroupCase {
    const char* content;
    std::string bytes;
};

class LessonByteTest : public ::testing::TestWithParam<TGroupCase> {};

TEST_P(LessonByteTest, DecodesTriples) {
    // The case's content is placed inside the $002 block, so it becomes the title.
    std::vector<std::string> lines = {"$001", "$001", "$002"};
    for (const std::string& line : SplitLines(GetParam().content)) {
        lines.push_back(line);
    }
    for (const char* tail : {"$002", "$003", "$003"}) {
        lines.push_back(tail);
    }
    TTextLines text(lines.begin(), lines.end());
    TTangoList material;
    ASSERT_EQ(material.ParseLessonHeader(text), 0);
    EXPECT_EQ(material.Title, GetParam().bytes);
}

// A group of three may be split across lines. "023" adds no byte, as "036023036" giving "AA"
// shows, and an empty block gives an empty title.
INSTANTIATE_TEST_SUITE_P(Cases, LessonByteTest,
                         ::testing::Values(TGroupCase{"036", "A"}, TGroupCase{"0\n36", "A"},
                                           TGroupCase{"03\n6", "A"}, TGroupCase{"06A", "\xFF"},
                                           TGroupCase{"049\n04d", "\x82\xA0"},
                                           TGroupCase{"023", ""}, TGroupCase{"036023036", "AA"},
                                           TGroupCase{"000", "\x81"}, TGroupCase{"99z", "\xB8"},
                                           TGroupCase{"", ""}));

TEST(LessonTest, DecodesQuadruplesUnchanged) {
    TTextLines lines = SplitLines(
        "$100\n$100\n$101\n710C890\nN000W0000999z\n$101\n$102\n$102\n"
        "$103\n$103\n0\n");
    TTango word;
    // The old value {5} must be replaced, not appended to.
    word.Hangul = {5};
    ASSERT_EQ(word.ParseLessonCode(lines), 0);
    EXPECT_THAT(word.Hangul, ElementsAre(0xAC00, 0xD7A3, 0x20, 0, 61999));
    EXPECT_FALSE(word.ShowOnly);
    // Without a line after the show-only line, every line is consumed.
    EXPECT_TRUE(lines.empty());
}

struct TFailureCase {
    const char* name;
    std::string text;
    int header;
    int code;
};

class LessonFailureTest : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(LessonFailureTest, GivesItsCode) {
    TParse parse;
    Parse(GetParam().text, parse);
    EXPECT_EQ(parse.header, GetParam().header);
    EXPECT_EQ(parse.code, GetParam().code);
}

// The three header blocks, all empty. Header failures never reach the word reader, so their code
// stays 0.
const std::string kHeader = "$001\n$001\n$002\n$002\n$003\n$003\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, LessonFailureTest,
    ::testing::Values(
        TFailureCase{"Empty", "", -1, 0}, TFailureCase{"NoHead1", "$002\n$002\n", -1, 0},
        TFailureCase{"BlankBeforeTitle", "$001\n$001\n\n$002\n$002\n$003\n$003\n", -1, 0},
        TFailureCase{"EndsAfterHead1", "$001\n$001\n", -1, 0},
        TFailureCase{"EndsInHead1", "$001\n036\n", -2, 0},
        TFailureCase{"Head1ClosedWithSpace", "$001\n$001 \n$002\n$002\n$003\n$003\n", -2, 0},
        TFailureCase{"EndsInTitle", "$001\n$001\n$002\n036", -4, 0},
        TFailureCase{"TitleClosedWithSpace", "$001\n$001\n$002\n$002 \n$003\n$003\n", -4, 0},
        TFailureCase{"EndsInHead3", "$001\n$001\n$002\n$002\n$003\n", -4, 0},
        TFailureCase{"BadDigits", "$001\n$001\n$002\n0x6\n$002\n$003\n$003\n", -2, 0},
        TFailureCase{"NegativeDigits", "$001\n-1A\n$001\n", -2, 0},
        TFailureCase{"BadLetter", "$001\n$001\n$002\n03-\n$002\n$003\n$003\n", -3, 0},
        TFailureCase{"MissingLetter", "$001\n$001\n$002\n03\n$002\n$003\n$003\n", -3, 0},
        TFailureCase{"LeftoverDigit", "$001\n0361\n$001\n$002\n$002\n$003\n$003\n", -2, 0},
        TFailureCase{"EndsAfterHead3", kHeader, 0, -1},
        TFailureCase{"WordNotNext", kHeader + "\n$100\n", 0, -1},
        TFailureCase{"NoHangulBlock", kHeader + "$100\n$100\n$102\n", 0, -1},
        TFailureCase{"EndsInJapan", kHeader + "$100\n036\n", 0, -4},
        TFailureCase{"EndsInHangul", kHeader + "$100\n$100\n$101\n710C\n", 0, -4},
        TFailureCase{"BadQuadrupleDigits", kHeader + "$100\n$100\n$101\n71AC\n$101\n", 0, -2},
        TFailureCase{"BadQuadrupleLetter", kHeader + "$100\n$100\n$101\n710+\n$101\n", 0, -3},
        TFailureCase{"UrlClosedWithSpace",
                     kHeader + "$100\n$100\n$101\n$101\n$102\n$102\n$103\n$103 \n1\n", 0, -4},
        TFailureCase{"EndsAfterUrl", kHeader + "$100\n$100\n$101\n$101\n$102\n$102\n$103\n$103", 0,
                     -4},
        TFailureCase{"EndsAfterUrlWithLineBreak",
                     kHeader + "$100\n$100\n$101\n$101\n$102\n$102\n$103\n$103\r\n", 0, -4}),
    [](const auto& info) { return info.param.name; });

TEST(LessonTest, ShowOnlyLine) {
    for (const auto& [line, showOnly] : std::vector<std::pair<std::string, bool>>{
             {"1", true}, {"0", false}, {"", false}, {" 1", false}, {"11", false}}) {
        TTextLines lines = SplitLines(kHeader + "$100\n$100\n$101\n$101\n$102\n$102\n$103\n$103\n" +
                                      line + "\nrest\n");
        TTangoList material;
        TTango word;
        // The field starts as the opposite of the expected value, so each case proves it was
        // assigned.
        word.ShowOnly = !showOnly;
        ASSERT_EQ(material.ParseLessonHeader(lines), 0);
        ASSERT_EQ(word.ParseLessonCode(lines), 0);
        EXPECT_EQ(word.ShowOnly, showOnly) << line;
        EXPECT_THAT(lines, ElementsAre("rest"));
    }
}

TEST(LessonTest, FailureKeepsFieldsAlreadyReplaced) {
    // The Japanese block is complete, but the one-character Korean line is no whole group of four.
    TTextLines lines = SplitLines("$100\n036\n$100\n$101\n7\n$101\n");
    TTango word;
    word.Japan = "old";
    word.Setsumei = "kept";
    EXPECT_EQ(word.ParseLessonCode(lines), -2);
    // Fields are stored block by block. A later failure keeps the new Japanese text, while the
    // explanation, never reached, keeps its old value.
    EXPECT_EQ(word.Japan, "A");
    EXPECT_EQ(word.Setsumei, "kept");
}

TEST(LessonWriterTest, WritesGroupsInBlocks) {
    TTango word;
    word.Japan = "\x82\xA0";
    word.Hangul = {0xAC00, 0xD7A3, 0x20};
    word.Url = "\xFF";
    // The first header text goes to $001, where "036" appears. Empty fields give an opening line
    // followed directly by its closing line, and show-only false is written as "0".
    const auto code = WriteLessonCode({"A", "", ""}, word);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code,
              "$001\n036\n$001\n$002\n$002\n$003\n$003\n$100\n04904d\n$100\n$101\n710C890N000W\n"
              "$101\n$102\n$102\n$103\n06A\n$103\n0\n");
}

TEST(LessonWriterTest, WrapsContentAt64Characters) {
    TTango word;
    word.Japan = std::string(30, 'A');
    word.ShowOnly = true;
    // 30 bytes at three characters each make 90 characters, so one line of 64 and one of 26.
    const auto code = WriteLessonCode({}, word);
    ASSERT_TRUE(code);
    const TTextLines lines = SplitLines(*code);
    const auto japan = std::find(lines.begin(), lines.end(), "$100");
    ASSERT_NE(japan, lines.end());
    EXPECT_EQ(japan[1].size(), 64u);
    EXPECT_EQ(japan[2].size(), 26u);
    EXPECT_EQ(japan[3], "$100");
    // With ShowOnly set, the code ends with "1".
    EXPECT_EQ(lines.back(), "1");
}

TEST(LessonWriterTest, EveryByteAndCodeRoundTrips) {
    TLessonHeader header;
    TTango word;
    // The title takes bytes 1 to 255 in rising order and the explanation the same bytes falling,
    // so every byte value is written and read back in each field.
    for (int byte = 1; byte < 256; ++byte) {
        header.Title += static_cast<char>(byte);
        word.Setsumei += static_cast<char>(256 - byte);
    }
    // Korean codes go from 0 in steps of 7. The upper bound is added after the loop, since the
    // steps may skip it.
    for (std::int32_t code = 0; code <= kLargestLessonCode; code += 7) {
        word.Hangul.push_back(code);
    }
    word.Hangul.push_back(kLargestLessonCode);
    const auto code = WriteLessonCode(header, word);
    ASSERT_TRUE(code);
    TParse parse;
    Parse(*code, parse);
    ASSERT_EQ(parse.header, 0);
    ASSERT_EQ(parse.code, 0);
    EXPECT_EQ(parse.material.Title, header.Title);
    EXPECT_TRUE(parse.word.SameWord(word));
    // The written code is consumed to its last line, so the writer adds nothing the readers leave
    // over.
    EXPECT_TRUE(parse.rest.empty());
}

TEST(LessonWriterTest, RefusesKoreanOutsideTheQuadrupleRange) {
    // Each of these values is refused with no code at all, even though 0xAC00 before it could be
    // written.
    for (const std::int32_t code : {-1, kLargestLessonCode + 1, 0xFFFF}) {
        TTango word;
        word.Hangul = {0xAC00, code};
        EXPECT_FALSE(WriteLessonCode({}, word)) << code;
    }
}

struct TFileNameCase {
    const char* name;
    std::string title;
    std::optional<std::string> fileName;
};

class LessonFileNameTest : public ::testing::TestWithParam<TFileNameCase> {};

TEST_P(LessonFileNameTest, NamesThePlainFileOfTheTitle) {
    const TFileNameCase& c = GetParam();
    const std::optional<std::string> fileName = LessonFileName(c.title);
    EXPECT_EQ(fileName, c.fileName);
    if (fileName) {
        // The name without ".ktg" converts back to the very bytes of the title.
        EXPECT_EQ(platform::Utf8ToCp932(fileName->substr(0, fileName->size() - 4)), c.title);
    }
}

// The accepted titles include ASCII with a space and names of only dots with more than two
// characters. 251 bytes plus ".ktg" make 255, the longest accepted name.
INSTANTIATE_TEST_SUITE_P(
    Named, LessonFileNameTest,
    ::testing::Values(
        TFileNameCase{"Kanji", "\x8A\xEE\x96\x7B", "\xE5\x9F\xBA\xE6\x9C\xAC.ktg"},
        TFileNameCase{"KanjiAndDigit", "\x91\xE6\x31\x89\xDB", "\xE7\xAC\xAC\x31\xE8\xAA\xB2.ktg"},
        TFileNameCase{"HalfWidthKatakana", "\xB6\xDD\xBA\xB8",
                      "\xEF\xBD\xB6\xEF\xBE\x9D\xEF\xBD\xBA\xEF\xBD\xB8.ktg"},
        // The second byte of 表 is 0x5C, the byte of a lone backslash.
        TFileNameCase{"SecondByteLikeABackslash", "\x95\x5C\x8E\xA6",
                      "\xE8\xA1\xA8\xE7\xA4\xBA.ktg"},
        TFileNameCase{"FullWidthBackslash", "\x81\x5F", "\xEF\xBC\xBC.ktg"},
        TFileNameCase{"AsciiWithSpace", "Lesson 1", "Lesson 1.ktg"},
        TFileNameCase{"ThreeDots", "...", "....ktg"}, TFileNameCase{"LeadingDot", ".a", ".a.ktg"},
        // 251 bytes and ".ktg": the longest name a file may have.
        TFileNameCase{"LongestName", std::string(251, 'a'), std::string(251, 'a') + ".ktg"}),
    [](const auto& info) { return info.param.name; });

// Refused: empty and dot names, path separators, control characters, bytes and double-byte codes
// with no character, a lead byte with no second byte, codes that convert back to different bytes,
// and names over 255 bytes once in UTF-8 with ".ktg".
INSTANTIATE_TEST_SUITE_P(
    Refused, LessonFileNameTest,
    ::testing::Values(
        TFileNameCase{"Empty", "", std::nullopt}, TFileNameCase{"Dot", ".", std::nullopt},
        TFileNameCase{"DotDot", "..", std::nullopt}, TFileNameCase{"Slash", "a/b", std::nullopt},
        TFileNameCase{"Backslash", "a\\b", std::nullopt},
        TFileNameCase{"ParentFolder", "../\x8A\xEE\x96\x7B", std::nullopt},
        TFileNameCase{"Nul", std::string("a\0b", 3), std::nullopt},
        TFileNameCase{"Tab", "a\tb", std::nullopt}, TFileNameCase{"LineFeed", "a\n", std::nullopt},
        TFileNameCase{"UnitSeparator", "\x1F", std::nullopt},
        TFileNameCase{"Delete", "a\x7F", std::nullopt},
        TFileNameCase{"UndefinedByte", "a\x80", std::nullopt},
        TFileNameCase{"UndefinedByteA0", "\xA0z", std::nullopt},
        TFileNameCase{"UndefinedByteFF", "\xFF", std::nullopt},
        TFileNameCase{"LeadByteAtTheEnd", "\x8A\xEE\x96", std::nullopt},
        TFileNameCase{"UndefinedDoubleByte", "\x81\xAD", std::nullopt},
        // Codes that share their character with a preferred code: an NEC sign, an NEC-selected
        // IBM kanji.
        TFileNameCase{"DuplicateCode", "\x87\x90", std::nullopt},
        TFileNameCase{"DuplicateIbmCode", "\x8A\xEE\xED\x40", std::nullopt},
        TFileNameCase{"NameTooLong", std::string(252, 'a'), std::nullopt},
        // 84 あ: 168 bytes here, 252 in UTF-8 and 256 with ".ktg".
        TFileNameCase{"TooLongOnceEncoded",
                      [] {
                          std::string title;
                          // 84 double-byte characters: 168 bytes here, 252 in UTF-8 and 256 with
                          // ".ktg", one over the limit.
                          for (int i = 0; i < 84; ++i)
                              title += "\x82\xA0";
                          return title;
                      }(),
                      std::nullopt}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zelpa
