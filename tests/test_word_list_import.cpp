/*
 * Runs ImportWordList on whole files given as raw bytes and compares the result in printable form:
 * each imported word turned back into a line by WordToTsvLine, and each problem as its line number
 * and English fault text. One parameterised suite covers lists that import with some lines
 * rejected. A single test reads a sample document from the source tree. A second suite covers
 * lists that are refused whole: failure is set with a line and a fault, and no words are returned.
 */
#include "vocabulary/WordListImport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Cp932.h"
#include "platform/SafeFile.h"
#include "vocabulary/WordsTsv.h"

namespace zelpa {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Words written as TSV lines (Korean, Japanese, explanation, link) and problems as "line:fault".
std::vector<std::string> WordLines(const TWordListImport& result) {
    std::vector<std::string> lines;
    for (const TTango& word : result.words) {
        lines.push_back(WordToTsvLine(word));
    }
    return lines;
}

std::vector<std::string> ProblemLines(const TWordListImport& result) {
    std::vector<std::string> lines;
    for (const TWordListProblem& problem : result.problems) {
        lines.push_back(std::to_string(problem.line) + ':' +
                        std::string(FaultTextInEnglish(problem.fault)));
    }
    return lines;
}

// The conversion result is dereferenced directly, so every text passed here must have a code page
// 932 form.
std::string ShiftJis(std::string_view utf8) {
    return *platform::Utf8ToCp932(utf8);
}

// One list to import: name labels the gtest case, bytes is the whole file, words the expected TSV
// lines in order, and problems the expected line:fault strings in order.
struct TImportCase {
    std::string name;
    std::string bytes;
    std::vector<std::string> words;
    std::vector<std::string> problems;
};

class WordListImportTest : public ::testing::TestWithParam<TImportCase> {};

TEST_P(WordListImportTest, MakesTheWordsAndListsTheLinesThatCannotBeWords) {
    const TWordListImport result = ImportWordList(GetParam().bytes);
    // ASSERT stops the test when the list is refused, so the element comparisons never run on a
    // failed import.
    ASSERT_FALSE(result.failure);
    EXPECT_THAT(WordLines(result), ElementsAreArray(GetParam().words));
    EXPECT_THAT(ProblemLines(result), ElementsAreArray(GetParam().problems));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, WordListImportTest,
    ::testing::Values(
        TImportCase{"SpreadsheetCsvWithHeaderQuotesAndCommas",
                    "韓国語,日本語\r\n"
                    "사과,りんご\r\n"
                    "\"안녕하세요\",\"こんにちは、おはよう, やあ\"\r\n"
                    "\"그는 \"\"네\"\"라고 했다\",\"彼は\"\"はい\"\"と言った\"\r\n",
                    {"사과\tりんご\t\t", "안녕하세요\tこんにちは、おはよう, やあ\t\t",
                     "그는 \"네\"라고 했다\t彼は\"はい\"と言った\t\t"},
                    {}},
        TImportCase{"ShiftJisTsvJapaneseFirstWithExplanation",
                    ShiftJis("りんご\t&#49324;&#44284;\t果物\n水\t&#xBB3C;\t\n"),
                    {"사과\tりんご\t果物\t", "물\t水\t\t"},
                    {}},
        TImportCase{"Utf8WithByteOrderMarkFourColumnsKoreanSecond",
                    "\xEF\xBB\xBF"
                    "意味\t단어\tメモ\tURL\n"
                    "学校\t학교\t名詞\thttps://example.jp/a\n",
                    {"학교\t学校\t名詞\thttps://example.jp/a"},
                    {}},
        TImportCase{"HangulHeaderIsNoWord", "한국어,일본어\n나무,木\n", {"나무\t木\t\t"}, {}},
        TImportCase{
            "HeaderOfUsualNamesInBothScripts", "단어,意味\n나무,木\n", {"나무\t木\t\t"}, {}},
        TImportCase{"QuotedLineBreakKeepsLaterLineNumbers",
                    "책,本,\"一行目\n二行目\"\n"
                    "apple,りんご\n",
                    {"책\t本\t一行目\\n二行目\t"},
                    {"3:the Korean holds no Hangul"}},
        TImportCase{"BadLinesNamedByTheirLineNumbers",
                    "사과\tりんご\n"
                    "ひとつだけ\n"
                    "\n"
                    "배\t\t説明\n"
                    "a\tb\tc\td\te\n"
                    "감\t柿\n"
                    "귤\t蜜柑\u2603\n"
                    "\"끝\tおわり\n",
                    {"사과\tりんご\t\t", "감\t柿\t\t"},
                    {"2:only one column: no tab or comma", "4:the Japanese is empty",
                     "5:five or more columns", "7:a character has no Shift-JIS form",
                     "8:a quote \" is never closed"}},
        TImportCase{"CarriageReturnLineEndsAndAQuotedCrLf",
                    "눈\t雪\t\"冬\r\n降る\"\r비\t\r구름\t雲\r",
                    {"눈\t雪\t冬\\r\\n降る\t", "구름\t雲\t\t"},
                    {"3:the Japanese is empty"}},
        TImportCase{"AnkiHeaderLinesAndSemicolons",
                    "#separator:semicolon\n#html:false\n"
                    "고양이;猫\n개;犬; いぬ \n",
                    {"고양이\t猫\t\t", "개\t犬\tいぬ\t"},
                    {}},
        TImportCase{"KvtmlVersionOne",
                    "<?xml version=\"1.0\"?>\n<kvtml encoding=\"UTF-8\">\n"
                    " <e><o>하나</o><t>一つ</t></e>\n"
                    " <e><o>둘</o><t>二つ</t></e>\n</kvtml>\n",
                    {"하나\t一つ\t\t", "둘\t二つ\t\t"},
                    {}},
        TImportCase{"ExactTsvFormKeepsItsEscapes",
                    "korean\tjapanese\texplanation\tlink\n가\tか\\tな\t\t\n",
                    {"가\tか\\tな\t\t"},
                    {}}),
    [](const auto& info) { return info.param.name; });

// ZELPA_SOURCE_DIR must expand to a string literal, because it is joined to the relative path by
// literal concatenation.
TEST(WordListImportTest, ReadsADocumentThatKWordQuizWrote) {
    const TWordListImport result =
        ImportWordList(platform::ReadFileWhole(ZELPA_SOURCE_DIR "/tests/data/kwordquiz.kvtml"));
    ASSERT_FALSE(result.failure);
    EXPECT_THAT(
        WordLines(result),
        ElementsAreArray({"사과\tりんご\t果物\t", "고마워 <반말>\tありがとう & どうも\t友達に\t"}));
    // The entry without Korean starts on line 42.
    EXPECT_THAT(ProblemLines(result), ElementsAreArray({"42:the Korean holds no Hangul"}));
}

// A list refused whole: the expected failure line and fault, both compared field by field.
struct TFailureCase {
    std::string name;
    std::string bytes;
    TWordListProblem failure;
};

class WordListFailureTest : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(WordListFailureTest, RefusesTheWholeList) {
    const TWordListImport result = ImportWordList(GetParam().bytes);
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->line, GetParam().failure.line);
    EXPECT_EQ(result.failure->fault, GetParam().failure.fault);
    // A refused list yields no words at all, not even the good lines read before the fault.
    EXPECT_THAT(result.words, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, WordListFailureTest,
    ::testing::Values(
        TFailureCase{
            "NeitherUtf8NorShiftJis", "\x82\xA0\x80\xFF\xFF", {0, TWordListFault::NotText}},
        TFailureCase{
            "NoHangulAnywhere", "apple,りんご\npear,梨\n", {0, TWordListFault::NoKoreanColumn}},
        TFailureCase{"ShiftJisWhereHangulBecameQuestionMarks",
                     ShiftJis("??,りんご\n?,水\n"),
                     {0, TWordListFault::ShiftJisWithoutHangul}},
        TFailureCase{
            "NoJapaneseAnywhere", "사과,apple\n배,pear\n", {0, TWordListFault::NoJapaneseColumn}},
        TFailureCase{"OneColumnOnly", "사과\n배\n", {0, TWordListFault::NoKoreanColumn}},
        TFailureCase{"KvtmlCutShort",
                     "<kvtml version=\"2.0\">\n<entries>\n<entry>\n",
                     {4, TWordListFault::BrokenKvtml}},
        TFailureCase{"KvtmlWithMismatchedTags",
                     "<kvtml>\n<e><o>하나</t></e>\n</kvtml>",
                     {2, TWordListFault::BrokenKvtml}},
        TFailureCase{"KvtmlWithUnknownEntity",
                     "<kvtml>\n<e><o>&nbsp;</o></e></kvtml>",
                     {2, TWordListFault::BrokenKvtml}},
        TFailureCase{"ExactTsvWithABadLine",
                     "korean\tjapanese\texplanation\tlink\n가\tか\n",
                     {2, TWordListFault::BrokenTsv}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zelpa
