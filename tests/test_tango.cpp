/*
 * Tests the vocabulary material: the XOR-masked binary format TTangoList writes and reads, its
 * word lookups and edits, and saving and loading through files. TFileBuilder lays down expected
 * files by hand as little-endian 32-bit values, so tests can compare bytes or feed a crafted or
 * damaged file to ReadFrom. A file runs header, first sentinel, word count and words, second
 * sentinel, the J2K and K2J history blocks, then a third sentinel. Each sentinel is the key
 * written unmasked, and the read outcome names the section where a mismatch or a cut stopped the
 * read. The file tests use a temporary folder and check that refused or failed saves and loads
 * leave the material in memory as it was.
 */
#include "vocabulary/Tango.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/FileError.h"
#include "platform/SafeFile.h"
#include "support/LittleEndianBytes.h"
#include "support/TempFolder.h"
#include "vocabulary/Random.h"

namespace zelpa {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Builds material files byte by byte with a chosen key.
class TFileBuilder {
  public:
    // The key masks every Masked value and text, and Sentinel and Header write it unmasked.
    explicit TFileBuilder(std::int32_t key) : FKey(key) {}

    // Appends the value unmasked as four little-endian bytes; the key and every history field are
    // stored this way.
    TFileBuilder& Plain(std::int32_t value) {
        FBytes.Int32(value);
        return *this;
    }
    // XOR with the whole 32-bit key; with key 5 a length of 2 is stored as 7.
    TFileBuilder& Masked(std::int32_t value) { return Plain(value ^ FKey); }
    // Flags are masked like any other value; the separate name only marks which Header fields are
    // flags.
    TFileBuilder& Flag(std::int32_t stored) { return Masked(stored); }
    // A text is its length masked with the whole key, then each byte XORed with only the key's
    // lowest byte: with key 0x12345678 the length is masked by all four bytes but each character
    // only by 0x78.
    TFileBuilder& Text(const std::string& text) {
        Masked(static_cast<std::int32_t>(text.size()));
        for (const char c : text) {
            FBytes.Raw(std::string(1, static_cast<char>(c ^ static_cast<char>(FKey & 0xFF))));
        }
        return *this;
    }
    // The reader fails at the section whose sentinel differs from the key, as TangoSentinelTest
    // shows.
    TFileBuilder& Sentinel() { return Plain(FKey); }
    // Three plain values (1, 77 and the key), four texts with the title third, then reserved
    // masked flags, values and a text. WritingTwice checks that 77 and these reserved fields come
    // back as read.
    TFileBuilder& Header(const std::string& title = "T") {
        Plain(1).Plain(77).Plain(FKey);
        Text("h1").Text("r1").Text(title).Text("h3");
        Flag(0).Masked(5).Flag(1).Masked(6).Flag(7).Text("r2").Masked(8);
        return *this;
    }
    // A word is its Japanese text, a masked code count and each code masked, then the explanation
    // and URL texts.
    TFileBuilder& Word(const std::string& japan, std::vector<std::int32_t> hangul,
                       const std::string& setsumei = "", const std::string& url = "") {
        Text(japan).Masked(static_cast<std::int32_t>(hangul.size()));
        for (const std::int32_t code : hangul) {
            Masked(code);
        }
        return Text(setsumei).Text(url);
    }
    // A history block with one record.
    TFileBuilder& History(std::int32_t running, std::int32_t record) {
        // Same order Run writes: running flag, RunSize 2, Position 1, a Results count of 2 with
        // {0, 1}, then an Order count of 2 with {1, 0}.
        Plain(running).Plain(2).Plain(1).Plain(2).Plain(0).Plain(1).Plain(2).Plain(1).Plain(0);
        // One record whose run size and correct count both equal `record`; the whole block is 12
        // values, 48 bytes, the size FileCutShortAtEveryLength subtracts twice.
        return Plain(1).Plain(record).Plain(record);
    }
    // A history block laid out field by field.
    TFileBuilder& Run(const TRirekiList& history) {
        // Running is stored inverted: 0 means a run is in progress and 1 means none, so History(0,
        // 5) reads back with Running true.
        Plain(history.Running ? 0 : 1).Plain(history.RunSize).Plain(history.Position);
        // Results and Order share one layout: a plain count, then each value.
        for (const std::vector<std::int32_t>* list : {&history.Results, &history.Order}) {
            Plain(static_cast<std::int32_t>(list->size()));
            for (const std::int32_t value : *list) {
                Plain(value);
            }
        }
        // Records come last: a count, then run size and correct count for each record.
        Plain(static_cast<std::int32_t>(history.Records.size()));
        for (const TRireki& record : history.Records) {
            Plain(record.RunSize).Plain(record.CorrectCount);
        }
        return *this;
    }
    std::string Bytes() const { return FBytes.Bytes(); }

  private:
    std::int32_t FKey;
    TLittleEndianBytes FBytes;
};

// A whole material of two words, with the given sentinels.
std::string TwoWordFile(std::int32_t key, std::int32_t first, std::int32_t second,
                        std::int32_t third) {
    // `first`, `second` and `third` are written unmasked where the three sentinels go. Passing the
    // key for all three gives a whole file, and any other value damages that section.
    TFileBuilder file(key);
    // Masked(2) is the word count for the two words that follow.
    file.Header().Plain(first).Masked(2);
    file.Word("\x82\xA0", {0xAC00, 0x20}, "ex", "url").Word("b", {1});
    // The J2K history is running with one record of 5, and the K2J history is not running with one
    // record of 6.
    return file.Plain(second).History(0, 5).History(1, 6).Plain(third).Bytes();
}

// Reads the little-endian 32-bit value at a byte offset; the caller must leave four bytes after
// the offset.
std::int32_t WordAtOffset(const std::string& bytes, std::size_t offset) {
    return platform::ReadLe32(bytes.data() + offset);
}

// Takes a non-const material because each write draws a new key and drops empty words in memory.
std::string Written(TTangoList& material) {
    std::ostringstream out;
    material.WriteTo(out);
    return out.str();
}

// Reads into the caller's material instead of a fresh one, so tests can see what a damaged read
// keeps.
TReadOutcome Read(TTangoList& material, const std::string& bytes) {
    std::istringstream in(bytes);
    return material.ReadFrom(in);
}

TTango MakeWord(std::string japan, std::vector<std::int32_t> hangul, std::string setsumei = "",
                std::string url = "") {
    TTango word;
    word.Japan = std::move(japan);
    word.Hangul = std::move(hangul);
    word.Setsumei = std::move(setsumei);
    word.Url = std::move(url);
    return word;
}

class TangoTest : public ::testing::Test {
  protected:
    TTangoList material;
    // Seeds the random source before each test, so the keys drawn by writes repeat from run to
    // run.
    void SetUp() override { SeedRandom(2024); }
};

// 120 bytes is 30 values: 3 plain header values, 4 empty texts, 5 flags and values, 1 text, 1
// value, a sentinel, a word count of 0, a sentinel, two 6-value histories and the last sentinel
// (3+4+5+1+1+1+1+1+12+1).
TEST_F(TangoTest, EmptyMaterialIs120Bytes) {
    const std::string bytes = Written(material);
    ASSERT_EQ(bytes.size(), 120u);
    const std::int32_t key = material.Key;
    TFileBuilder expected(key);
    expected.Plain(1).Plain(0).Plain(key).Text("").Text("").Text("").Text("");
    expected.Flag(1).Masked(0).Flag(1).Masked(0).Flag(1).Text("").Masked(0);
    expected.Sentinel().Masked(0).Sentinel();
    for (int history = 0; history < 2; ++history) {
        // An empty history: the not-running 1, then RunSize, Position and the Results, Order and
        // Records counts, all 0.
        expected.Plain(1).Plain(0).Plain(0).Plain(0).Plain(0).Plain(0);
    }
    expected.Sentinel();
    EXPECT_EQ(bytes, expected.Bytes());
}

// Across 2000 writes every key from 3 to 242 must appear, which is 240 values. A range shifted by
// one or an end never reached would leave fewer.
TEST_F(TangoTest, KeysLieBetween3And242AndChangeEverySave) {
    std::set<std::int32_t> keys;
    for (int i = 0; i < 2000; ++i) {
        Written(material);
        EXPECT_GE(material.Key, 3);
        EXPECT_LE(material.Key, 242);
        keys.insert(material.Key);
    }
    EXPECT_EQ(keys.size(), 240u);
}

TEST_F(TangoTest, TextsAreMaskedWithTheKeysLowestByte) {
    TFileBuilder file(5);
    // Three plain values (12 bytes) and two empty texts (4 bytes each) put the title's length at
    // offset 20 and its first byte at 24.
    file.Plain(1).Plain(0).Plain(5).Text("").Text("").Text("AB");
    const std::string bytes = file.Bytes();
    // The title's length 2 is stored as 7, its byte 0x41 as 0x44.
    EXPECT_EQ(WordAtOffset(bytes, 20), 7);
    EXPECT_EQ(bytes[24], '\x44');

    material.Title = "AB";
    const std::string written = Written(material);
    // The key sits unmasked at offset 8, after the two plain values before it.
    const std::int32_t key = WordAtOffset(written, 8);
    EXPECT_EQ(key, material.Key);
    EXPECT_EQ(WordAtOffset(written, 20), 2 ^ key);
    // Comparing the byte with the whole key works because written keys lie between 3 and 242, so
    // the key's lowest byte is the key itself.
    EXPECT_EQ(static_cast<unsigned char>(written[24]), 0x41 ^ key);
}

TEST_F(TangoTest, ReadsEveryFieldOfAWholeFile) {
    // A key whose four bytes differ shows that texts are unmasked with only the low byte while
    // counts use the whole key.
    ASSERT_EQ(Read(material, TwoWordFile(0x12345678, 0x12345678, 0x12345678, 0x12345678)),
              TReadOutcome::Complete);
    EXPECT_EQ(material.Key, 0x12345678);
    EXPECT_EQ(material.HeadText1, "h1");
    EXPECT_EQ(material.Title, "T");
    EXPECT_EQ(material.HeadText3, "h3");
    ASSERT_EQ(material.Count(), 2);
    const TTango& first = *material.Objects(0);
    EXPECT_EQ(first.Japan, "\x82\xA0");
    EXPECT_THAT(first.Hangul, ElementsAre(0xAC00, 0x20));
    EXPECT_EQ(first.Setsumei, "ex");
    EXPECT_EQ(first.Url, "url");
    EXPECT_FALSE(first.ShowOnly);
    EXPECT_TRUE(material.RirekiJ2K.Running);
    EXPECT_FALSE(material.RirekiK2J.Running);
    EXPECT_THAT(material.RirekiJ2K.Records, ElementsAre(TRireki{5, 5}));
    EXPECT_THAT(material.RirekiK2J.Records, ElementsAre(TRireki{6, 6}));
}

TEST_F(TangoTest, WritingTwiceGivesNewKeysAndTheSameContent) {
    ASSERT_EQ(Read(material, TwoWordFile(9, 9, 9, 9)), TReadOutcome::Complete);
    const std::string once = Written(material);
    const std::int32_t firstKey = material.Key;
    std::string twice = Written(material);
    // Written draws keys at random and may draw the same key again, so it repeats until the key
    // changes; only then must the bytes differ.
    while (material.Key == firstKey) {
        twice = Written(material);
    }
    EXPECT_NE(once, twice);
    // Both outputs must read back to the same words, title and records, whatever key masked them.
    for (const std::string& bytes : {once, twice}) {
        TTangoList copy;
        ASSERT_EQ(Read(copy, bytes), TReadOutcome::Complete);
        ASSERT_EQ(copy.Count(), 2);
        EXPECT_TRUE(copy.Objects(0)->SameWord(*material.Objects(0)));
        EXPECT_TRUE(copy.Objects(1)->SameWord(*material.Objects(1)));
        EXPECT_EQ(copy.Title, "T");
        EXPECT_EQ(copy.RirekiJ2K.Records, material.RirekiJ2K.Records);
        // Reserved values come back as they were read (flag 3 stored as 7 reads as clear).
        std::string rewritten = Written(copy);
        TFileBuilder expected(copy.Key);
        expected.Plain(1).Plain(77).Plain(copy.Key).Text("h1").Text("r1").Text("T").Text("h3");
        expected.Flag(0).Masked(5).Flag(1).Masked(6).Flag(1).Text("r2").Masked(8);
        EXPECT_EQ(rewritten.substr(0, expected.Bytes().size()), expected.Bytes());
    }
}

TEST_F(TangoTest, TextEndsAtItsFirstZeroByte) {
    TFileBuilder file(3);
    // Here the sentinels are explicit, the word count is 1, and the word's text holds a zero byte
    // and has no codes.
    file.Header().Sentinel().Masked(1).Word(std::string("ab\0cd", 5), {}).Sentinel();
    file.History(1, 0).History(1, 0).Sentinel();
    ASSERT_EQ(Read(material, file.Bytes()), TReadOutcome::Complete);
    EXPECT_EQ(material.Objects(0)->Japan, "ab");
}

// A masked count of -4 gives no words, and the sentinel right after it is still found, so the read
// completes.
TEST_F(TangoTest, NegativeCountsReadAsNone) {
    TFileBuilder file(3);
    file.Header().Sentinel().Masked(-4).Sentinel().History(1, 0).History(1, 0).Sentinel();
    ASSERT_EQ(Read(material, file.Bytes()), TReadOutcome::Complete);
    EXPECT_EQ(material.Count(), 0);
}

struct TSentinelCase {
    const char* name;
    std::int32_t first;
    std::int32_t second;
    std::int32_t third;
    TReadOutcome outcome;
    std::int32_t words;
    bool headerRead;
    bool historiesRead;
};

class TangoSentinelTest : public ::testing::TestWithParam<TSentinelCase> {};

// The material starts with title "old" and two J2K records, so each case shows whether the header
// and the histories were replaced.
TEST_P(TangoSentinelTest, MismatchKeepsWhatTheReadReached) {
    const TSentinelCase& c = GetParam();
    TTangoList material;
    material.Title = "old";
    material.RirekiJ2K.Records = {{1, 1}, {2, 2}};
    const std::int32_t key = 50;
    EXPECT_EQ(Read(material, TwoWordFile(key, c.first, c.second, c.third)), c.outcome);
    EXPECT_EQ(material.Count(), c.words);
    EXPECT_EQ(material.Title, c.headerRead ? "T" : "old");
    EXPECT_EQ(material.RirekiJ2K.Records.size(), c.historiesRead ? 1u : 2u);
}

// FirstWrong keeps the header just read ("T") but reads no words or histories. SecondWrong drops
// the words it read. ThirdWrong replaces the histories yet still drops the words.
INSTANTIATE_TEST_SUITE_P(
    Cases, TangoSentinelTest,
    ::testing::Values(
        TSentinelCase{"AllRight", 50, 50, 50, TReadOutcome::Complete, 2, true, true},
        TSentinelCase{"FirstWrong", 51, 50, 50, TReadOutcome::DamagedHeader, 0, true, false},
        TSentinelCase{"SecondWrong", 50, 0, 50, TReadOutcome::DamagedWords, 0, true, false},
        TSentinelCase{"ThirdWrong", 50, 50, -50, TReadOutcome::DamagedHistories, 0, true, true}),
    [](const auto& info) { return info.param.name; });

// A word present before the read is cleared along with those read when the second sentinel fails.
TEST_F(TangoTest, SecondSentinelMismatchClearsWordsReadBefore) {
    material.AddNewWord().Japan = "before";
    EXPECT_EQ(Read(material, TwoWordFile(4, 4, 5, 4)), TReadOutcome::DamagedWords);
    EXPECT_EQ(material.Count(), 0);
}

// When the first sentinel fails, the read stops before the word section, so the words already
// there stay.
TEST_F(TangoTest, FirstSentinelMismatchKeepsWordsWhenReadDirectly) {
    material.AddNewWord().Japan = "before";
    EXPECT_EQ(Read(material, TwoWordFile(4, 5, 4, 4)), TReadOutcome::DamagedHeader);
    EXPECT_EQ(material.Count(), 1);
}

// Every cut of a whole file ends the read as a sentinel mismatch at that point would.
TEST_F(TangoTest, FileCutShortAtEveryLength) {
    const std::string whole = TwoWordFile(7, 7, 7, 7);
    TFileBuilder header(7);
    // Where the word section begins: the header plus the first sentinel.
    const std::size_t wordsStart = header.Header().Sentinel().Bytes().size();
    // Where the histories begin: the total, less the 4-byte third sentinel and two 48-byte history
    // blocks.
    const std::size_t historiesStart = whole.size() - 4 - 2 * 48;
    for (std::size_t length = 0; length < whole.size(); ++length) {
        TTangoList cut;
        cut.RirekiK2J.Records = {{3, 3}, {4, 4}};
        cut.AddNewWord().Japan = "kept?";
        const TReadOutcome outcome = Read(cut, whole.substr(0, length));
        // A cut inside the word count or the second sentinel still counts as damage to the words.
        const TReadOutcome expected = length < wordsStart       ? TReadOutcome::DamagedHeader
                                      : length < historiesStart ? TReadOutcome::DamagedWords
                                                                : TReadOutcome::DamagedHistories;
        EXPECT_EQ(outcome, expected) << length;
        EXPECT_EQ(cut.Count(), expected == TReadOutcome::DamagedHeader ? 1 : 0) << length;
        // The second history is replaced only when its block was read whole.
        EXPECT_EQ(cut.RirekiK2J.Records.size(), length >= whole.size() - 4 ? 1u : 2u) << length;
    }
}

// Each case stores 0x7FFFFFFF with only a few bytes after it, so the reader has to see that the
// data runs out instead of setting aside room for the count.
TEST_F(TangoTest, ImpossibleCountsEndTheReadWithoutHugeAllocations) {
    const std::int32_t huge = 0x7FFFFFFF;
    TFileBuilder words(3);
    // The word count is huge.
    words.Header().Sentinel().Masked(huge).Word("a", {1});
    TFileBuilder codes(3);
    // The code count of the first word is huge.
    codes.Header().Sentinel().Masked(1).Text("a").Masked(huge).Masked(1);
    TFileBuilder text(3);
    // The first word's Japanese text length is huge.
    text.Header().Sentinel().Masked(1).Masked(huge).Plain(0);
    TFileBuilder title(3);
    // The title length is huge, inside the header, so the read ends as DamagedHeader.
    title.Plain(1).Plain(0).Plain(3).Text("").Text("").Masked(huge);
    EXPECT_EQ(Read(material, words.Bytes()), TReadOutcome::DamagedWords);
    EXPECT_EQ(Read(material, codes.Bytes()), TReadOutcome::DamagedWords);
    EXPECT_EQ(Read(material, text.Bytes()), TReadOutcome::DamagedWords);
    EXPECT_EQ(Read(material, title.Bytes()), TReadOutcome::DamagedHeader);
    EXPECT_EQ(material.Count(), 0);
}

// The test expects a word with no Japanese text and no codes to be dropped even when it has an
// explanation. The write removes such words from the material in memory, not only from the bytes.
TEST_F(TangoTest, EmptyWordsAreDroppedAtTheNextWrite) {
    material.AddNewWord().Japan = "a";
    material.AddNewWord().Setsumei = "only an explanation";
    material.AddNewWord().Hangul = {0xAC00};
    material.AddNewWord();
    const std::string bytes = Written(material);
    ASSERT_EQ(material.Count(), 2);
    EXPECT_EQ(material.Objects(0)->Japan, "a");
    EXPECT_THAT(material.Objects(1)->Hangul, ElementsAre(0xAC00));
    TTangoList copy;
    ASSERT_EQ(Read(copy, bytes), TReadOutcome::Complete);
    EXPECT_EQ(copy.Count(), 2);
}

// FindByJapan appends matches to the caller's vector, keeps what was there, and returns how many
// it added. FindByHangul matches the whole code sequence: {1} and {1, 2, 3} do not match {1, 2},
// and an empty sequence finds only the word with no codes.
TEST_F(TangoTest, FindByJapanAndHangulAppendInMaterialOrder) {
    const std::vector<TTango> words = {MakeWord("j1", {1, 2}), MakeWord("j2", {1, 2}),
                                       MakeWord("j1", {1}), MakeWord("j1", {1, 2, 3}),
                                       MakeWord("j3", {})};
    for (const TTango& word : words) {
        material.AddWordCopy(word);
    }
    TTango outsider;
    std::vector<TTango*> found = {&outsider};
    EXPECT_EQ(material.FindByJapan("none", found), 0);
    EXPECT_THAT(found, ElementsAre(&outsider));
    EXPECT_EQ(material.FindByJapan("j1", found), 3);
    EXPECT_THAT(found, ElementsAre(&outsider, material.Objects(0), material.Objects(2),
                                   material.Objects(3)));

    std::vector<TTango*> byHangul;
    EXPECT_EQ(material.FindByHangul(std::vector<std::int32_t>{1, 2}, byHangul), 2);
    EXPECT_THAT(byHangul, ElementsAre(material.Objects(0), material.Objects(1)));
    byHangul.clear();
    EXPECT_EQ(material.FindByHangul(std::vector<std::int32_t>{}, byHangul), 1);
    EXPECT_THAT(byHangul, ElementsAre(material.Objects(4)));
    byHangul.clear();
    EXPECT_EQ(material.FindByHangul(std::vector<std::int32_t>{1, 2, 3, 4}, byHangul), 0);
}

// `same` differs in Key and ShowOnly yet counts as contained. The last case shows that code order
// matters.
TEST_F(TangoTest, ContainsWordComparesAllFourTexts) {
    material.AddWordCopy(MakeWord("j", {1, 2}, "s", "u"));
    TTango same = MakeWord("j", {1, 2}, "s", "u");
    same.ShowOnly = true;
    same.Key = 99;
    EXPECT_TRUE(material.ContainsWord(same));
    EXPECT_FALSE(material.ContainsWord(MakeWord("j", {1, 2}, "s", "v")));
    EXPECT_FALSE(material.ContainsWord(MakeWord("j", {1, 2}, "t", "u")));
    EXPECT_FALSE(material.ContainsWord(MakeWord("k", {1, 2}, "s", "u")));
    EXPECT_FALSE(material.ContainsWord(MakeWord("j", {1}, "s", "u")));
    EXPECT_FALSE(material.ContainsWord(MakeWord("j", {2, 1}, "s", "u")));
}

// Each word is checked against the material as it grows. The repeated "b" is added once, and "a"
// with a URL differs from the known "a", so 2 are added.
TEST_F(TangoTest, AddMissingWordsSkipsKnownAndRepeatedWords) {
    material.AddWordCopy(MakeWord("a", {1}));
    const std::vector<TTango> words = {MakeWord("a", {1}), MakeWord("b", {2}), MakeWord("b", {2}),
                                       MakeWord("a", {1}, "", "u")};
    EXPECT_EQ(AddMissingWords(material, words), 2u);
    ASSERT_EQ(material.Count(), 3);
    EXPECT_EQ(material.Objects(1)->Japan, "b");
    EXPECT_EQ(material.Objects(2)->Url, "u");
}

// The target's three codes are replaced, not extended, while its Key and ShowOnly stay its own.
TEST_F(TangoTest, AssignCopiesTextsOnly) {
    TTango source = MakeWord("j", {1, 2}, "s", "u");
    source.ShowOnly = true;
    source.Key = 4;
    TTango target;
    target.Hangul = {9, 9, 9};
    target.Key = 7;
    target.Assign(source);
    EXPECT_TRUE(target.SameWord(source));
    EXPECT_FALSE(target.ShowOnly);
    EXPECT_EQ(target.Key, 7);
}

// Objects returns nullptr for any index outside 0 to Count() - 1, and IndexOfObject returns -1 for
// a word not in the list.
TEST_F(TangoTest, ObjectsAndIndexOfObject) {
    TTango& first = material.AddNewWord();
    TTango& second = material.AddNewWord();
    EXPECT_EQ(material.Objects(1), &second);
    EXPECT_EQ(material.Objects(2), nullptr);
    EXPECT_EQ(material.Objects(-1), nullptr);
    EXPECT_EQ(material.IndexOfObject(&first), 0);
    EXPECT_EQ(material.IndexOfObject(&second), 1);
    TTango outsider;
    EXPECT_EQ(material.IndexOfObject(&outsider), -1);
}

// The run covers both words, and the extra entries point at index 2. After Written drops the empty
// word at index 1, one word is left, so NextPending from position 1 gives 1 and Objects maps it to
// nullptr.
TEST_F(TangoTest, DamagedHistoryIndexStillNamesNoWordAfterEmptyWordsDrop) {
    material.AddNewWord().Japan = "a";
    material.AddNewWord();
    material.RirekiJ2K.StartRun(material.Count(), material.Count(), false, false);
    // The history names a third word the material never had.
    material.RirekiJ2K.Results.push_back(TRirekiList::kPending);
    material.RirekiJ2K.Order.push_back(2);
    Written(material);
    std::int32_t position = 1;
    const std::int32_t word = material.RirekiJ2K.NextPending(position, false);
    EXPECT_EQ(word, 1);
    EXPECT_EQ(material.Objects(word), nullptr);
}

// J2K's answer to word 2 moves to index 1 when word 1 drops. K2J's only answer was on the dropped
// word, so both remaining words stay pending.
TEST_F(TangoTest, RemoveEmptyWordsRenumbersBothHistories) {
    material.AddNewWord().Japan = "a";
    material.AddNewWord();
    material.AddNewWord().Japan = "c";
    material.RirekiJ2K.StartRun(3, 3, false, false);
    material.RirekiK2J.StartRun(3, 3, false, false);
    material.RirekiJ2K.RecordAnswer(2, true);
    material.RirekiK2J.RecordAnswer(1, true);
    material.RemoveEmptyWords();
    ASSERT_EQ(material.Count(), 2);
    EXPECT_THAT(material.RirekiJ2K.Results,
                ElementsAre(TRirekiList::kPending, TRirekiList::kCorrect));
    EXPECT_THAT(material.RirekiK2J.Results,
                ElementsAre(TRirekiList::kPending, TRirekiList::kPending));
    for (const TRirekiList* history : {&material.RirekiJ2K, &material.RirekiK2J}) {
        EXPECT_THAT(history->Order, ElementsAre(0, 1));
        EXPECT_EQ(history->RunSize, 2);
    }
}

TEST_F(TangoTest, ClearWordsKeepsHeaderAndHistories) {
    material.Title = "t";
    material.RirekiK2J.Records = {{1, 0}};
    material.AddNewWord();
    material.ClearWords();
    EXPECT_EQ(material.Count(), 0);
    EXPECT_EQ(material.Title, "t");
    EXPECT_EQ(material.RirekiK2J.Records.size(), 1u);
}

// Codes -1 and 0x7FFFFFFF pass through masking whole. The copy needs the writer's key to unmask,
// and ReadFrom appends the codes after the 5 already there.
TEST_F(TangoTest, EntryWritesAndReadsItselfWithItsKey) {
    TTango word = MakeWord("jp", {0xAC00, -1, 0x7FFFFFFF}, "s", "u");
    word.Key = 0x01020304;
    std::ostringstream out;
    word.WriteTo(out);
    TTango copy;
    copy.Key = word.Key;
    copy.Hangul = {5};
    std::istringstream in(out.str());
    ASSERT_TRUE(copy.ReadFrom(in));
    EXPECT_THAT(copy.Hangul, ElementsAre(5, 0xAC00, -1, 0x7FFFFFFF));
    EXPECT_EQ(copy.Japan, "jp");
}

class TangoFileTest : public TangoTest {
  protected:
    TTempFolder folder;
};

// Saving twice over one path must leave exactly one entry in the folder, so no side file from a
// save stays behind.
TEST_F(TangoFileTest, SaveAndLoadRoundTrip) {
    material.Title = "title";
    material.AddWordCopy(MakeWord("a", {1, 2}, "s", "u"));
    const auto path = folder / "m.ktg";
    material.SaveToFile(path);
    material.SaveToFile(path);
    TTangoList copy;
    copy.AddNewWord();
    ASSERT_EQ(copy.LoadFromFile(path), TReadOutcome::Complete);
    EXPECT_EQ(copy.Title, "title");
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_TRUE(copy.Objects(0)->SameWord(*material.Objects(0)));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(TangoFileTest, AFileChangedByAnotherProgramIsNotWrittenOverAndItsWordsCanBeTaken) {
    const auto path = folder / "m.ktg";
    for (const char* japan : {"a", "b", "c"}) {
        material.AddWordCopy(MakeWord(japan, {japan[0]}, "", ""));
    }
    material.RirekiJ2K.StartRun(3, 3, false, false);
    material.SaveToFile(path);
    // Right after a save, the file on disk is the version the material knows.
    EXPECT_FALSE(material.ChangedOnDisk(path));
    material.RirekiJ2K.RecordAnswer(1, true);
    // Another program puts a word in front and drops word a.
    {
        TTangoList other;
        ASSERT_EQ(other.LoadFromFile(path), TReadOutcome::Complete);
        TTangoList rebuilt;
        rebuilt.Title = "other";
        rebuilt.AddWordCopy(MakeWord("new", {9}, "", ""));
        rebuilt.AddWordCopy(*other.Objects(1));
        rebuilt.AddWordCopy(*other.Objects(2));
        rebuilt.SaveToFile(path);
    }
    EXPECT_TRUE(material.ChangedOnDisk(path));
    try {
        material.SaveToFile(path);
        ADD_FAILURE() << "saved over the other program's version";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), platform::TFileProblem::ChangedOnDisk);
    }
    TTangoList newer;
    ASSERT_EQ(newer.LoadFromFile(path), TReadOutcome::Complete);
    // TakeWordsOf takes the newer title and words and carries the run's answers over to matching
    // words; dropping "a" shrinks RunSize from 3 to 2.
    material.TakeWordsOf(newer);
    EXPECT_EQ(material.Title, "other");
    ASSERT_EQ(material.Count(), 3);
    EXPECT_EQ(material.Objects(0)->Japan, "new");
    // b, answered right, is word 1 still; c is pending; the new word takes no part.
    EXPECT_THAT(material.RirekiJ2K.Results,
                ElementsAre(TRirekiList::kNotInRun, TRirekiList::kCorrect, TRirekiList::kPending));
    EXPECT_EQ(material.RirekiJ2K.RunSize, 2);
    // The version taken is the one on disk, so the next save goes through.
    EXPECT_FALSE(material.ChangedOnDisk(path));
    material.SaveToFile(path);
    TTangoList saved;
    ASSERT_EQ(saved.LoadFromFile(path), TReadOutcome::Complete);
    EXPECT_EQ(saved.Count(), 3);
    EXPECT_THAT(saved.RirekiJ2K.Results, ElementsAreArray(material.RirekiJ2K.Results));
    // Another path is not the file read: it is written as asked.
    EXPECT_FALSE(material.ChangedOnDisk(folder / "copy.ktg"));
    // A path the material never read is written over without complaint, even with someone else's
    // content in it.
    std::ofstream(folder / "copy.ktg") << "x";
    material.SaveToFile(folder / "copy.ktg");
}

TEST_F(TangoFileTest, LoadWithoutFileLeavesMaterialAlone) {
    material.Title = "kept";
    material.AddNewWord();
    // A missing file is reported as an outcome, not thrown, and nothing in the material changes.
    EXPECT_EQ(material.LoadFromFile(folder / "missing.ktg"), TReadOutcome::NoFile);
    EXPECT_EQ(material.Title, "kept");
    EXPECT_EQ(material.Count(), 1);
}

TEST_F(TangoFileTest, LoadOfAFolderOrADeviceThrows) {
    // /dev/zero would read as a whole empty material, and a device may never end.
    material.AddNewWord();
    // A folder and a device both throw system_error and leave the single word in place.
    for (const std::filesystem::path& path : {folder.Path(), std::filesystem::path("/dev/zero")}) {
        EXPECT_THROW(material.LoadFromFile(path), std::system_error) << path;
        EXPECT_EQ(material.Count(), 1);
    }
}

TEST_F(TangoFileTest, AFileLargerThanAnyMaterialIsRefusedUnread) {
    // A sparse gigabyte whose first bytes are a valid empty material: it used to load as one.
    const auto path = folder / "huge.ktg";
    material.SaveToFile(path);
    // Extends the file to 2^30 bytes without writing them. The first bytes are still a valid
    // material, so the refusal has to rest on the size.
    std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
    TTangoList huge;
    huge.AddNewWord();
    // Both loading paths refuse with errc::file_too_large and keep the one word `huge` started
    // with.
    for (const bool salvage : {false, true}) {
        try {
            salvage ? huge.SalvageFromFile(path) : huge.LoadFromFile(path);
            ADD_FAILURE() << "loaded";
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code(), std::errc::file_too_large);
        }
        EXPECT_EQ(huge.Count(), 1);
    }
}

// The bytes the format lays down for `material` as it stands (reserved values as in a new one),
// masked with its key.
std::string FormatBytes(const TTangoList& material) {
    TFileBuilder file(material.Key);
    file.Plain(1).Plain(0).Plain(material.Key);
    file.Text(material.HeadText1).Text("").Text(material.Title).Text(material.HeadText3);
    // Reserved fields take the values a new material writes, as in EmptyMaterialIs120Bytes.
    file.Flag(1).Masked(0).Flag(1).Masked(0).Flag(1).Text("").Masked(0).Sentinel();
    file.Masked(material.Count());
    for (std::int32_t i = 0; i < material.Count(); ++i) {
        const TTango& word = *material.Objects(i);
        file.Word(word.Japan, word.Hangul, word.Setsumei, word.Url);
    }
    // Run writes the histories from their fields in memory, so any renumbering the save did shows
    // up here too.
    return file.Sentinel().Run(material.RirekiJ2K).Run(material.RirekiK2J).Sentinel().Bytes();
}

// The offset of the first byte where `a` and `b` differ, or npos when they are equal.
std::size_t FirstDifference(const std::string& a, const std::string& b) {
    // Both ranges are compared in full, so when one string is a prefix of the other they differ at
    // the shorter one's end.
    const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return inA == a.end() && inB == b.end() ? std::string::npos
                                            : static_cast<std::size_t>(inA - a.begin());
}

class TangoBytesTest : public TangoFileTest, public ::testing::WithParamInterface<bool> {};

// Enough words, and texts, Korean and histories long enough, that every kind of field crosses
// the writer's buffer; with an empty word to drop (histories renumbered) or none.
TEST_P(TangoBytesTest, SavedAndWrittenBytesAreThoseTheFormatLaysDown) {
    material.HeadText1 = "h1";
    material.Title = "\x8B\xB3\x8D\xDE";
    material.HeadText3 = "h3";
    // 20,000 words with texts of varying length, an explanation on every fourth and a URL on every
    // seventh.
    constexpr std::int32_t kWords = 20'000;
    for (std::int32_t i = 0; i < kWords; ++i) {
        material.AddWordCopy(MakeWord("\x82\xA0" + std::to_string(i), {0xAC00 + i % 11172, 0x20},
                                      i % 4 == 0 ? "ex" + std::to_string(i) : "",
                                      i % 7 == 0 ? "url" : ""));
    }
    // One word whose fields are each tens of kilobytes: 70,000 text bytes, 20,000 codes of 4
    // bytes, 66,000 explanation bytes.
    material.AddWordCopy(MakeWord(std::string(70'000, '\x82'),
                                  std::vector<std::int32_t>(20'000, -2), std::string(66'000, 's'),
                                  "u"));
    // With the parameter set, word 5 loses its text and codes, so the save drops it and renumbers
    // the histories before FormatBytes builds the expectation.
    if (GetParam()) {
        material.Objects(5)->Japan.clear();
        material.Objects(5)->Hangul.clear();
    }
    material.RirekiJ2K.StartRun(material.Count(), material.Count(), true, false);
    // Every third word gets an answer, correct when its index is even.
    for (std::int32_t i = 0; i < material.Count(); i += 3) {
        material.RirekiJ2K.RecordAnswer(i, i % 2 == 0);
    }
    material.RirekiJ2K.Position = 700;
    material.RirekiK2J.Records = {{10, 7}, {3, 3}};

    const auto path = folder / "m.ktg";
    material.SaveToFile(path);
    // 20,000 words plus the large one, less the dropped word when there is one.
    EXPECT_EQ(material.Count(), GetParam() ? kWords : kWords + 1);
    // Built after the save, from the key and words the save left in memory.
    const std::string expected = FormatBytes(material);
    EXPECT_EQ(FirstDifference(platform::ReadFileWhole(path), expected), std::string::npos);
    // A second write draws a fresh key, so FormatBytes is called again instead of reusing
    // `expected`.
    const std::string written = Written(material);
    EXPECT_EQ(FirstDifference(written, FormatBytes(material)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EmptyWord, TangoBytesTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dropped" : "None"; });

// Three words, the middle one empty, in a run of each quiz direction: J2K asked the first two
// and is at the third, K2J asked the third and is at the middle one.
void FillRunWithAnEmptyWord(TTangoList& material) {
    material.AddNewWord().Japan = "a";
    material.AddNewWord();
    material.AddNewWord().Japan = "c";
    material.RirekiJ2K.StartRun(3, 3, false, false);
    material.RirekiJ2K.RecordAnswer(0, true);
    material.RirekiJ2K.RecordAnswer(1, false);
    material.RirekiJ2K.Position = 2;
    material.RirekiK2J.StartRun(3, 3, false, false);
    // K2J asks in reverse, so answered word 2 comes first and position 1 is the empty word.
    material.RirekiK2J.Order = {2, 1, 0};
    material.RirekiK2J.RecordAnswer(2, false);
    material.RirekiK2J.Position = 1;
}

// Tests compare whole histories through the bytes they write.
std::string HistoryBytes(const TRirekiList& history) {
    std::ostringstream out;
    history.WriteTo(out);
    return out.str();
}

// The word a history asks next, or nullptr when it names none.
const TTango* NextWord(const TTangoList& material, TRirekiList& history) {
    // Passes a local copy of Position, so the history's own Position is not the one handed to
    // NextPending.
    std::int32_t position = history.Position;
    return material.Objects(history.NextPending(position, false));
}

TEST_F(TangoFileTest, SaveKeepsEveryRunOnItsWordsWhenEmptyWordsDrop) {
    FillRunWithAnEmptyWord(material);
    const auto path = folder / "m.ktg";
    material.SaveToFile(path);
    TTangoList reloaded;
    ASSERT_EQ(reloaded.LoadFromFile(path), TReadOutcome::Complete);
    ASSERT_EQ(reloaded.Count(), 2);

    // The first word keeps its answer, the third is still pending and asked next.
    EXPECT_THAT(reloaded.RirekiJ2K.Results,
                ElementsAre(TRirekiList::kCorrect, TRirekiList::kPending));
    const TTango* j2kNext = NextWord(reloaded, reloaded.RirekiJ2K);
    ASSERT_NE(j2kNext, nullptr);
    EXPECT_EQ(j2kNext->Japan, "c");
    // The third word keeps its wrong answer and is not asked again; the first is asked next.
    EXPECT_THAT(reloaded.RirekiK2J.Results,
                ElementsAre(TRirekiList::kPending, TRirekiList::kWrong));
    const TTango* k2jNext = NextWord(reloaded, reloaded.RirekiK2J);
    ASSERT_NE(k2jNext, nullptr);
    EXPECT_EQ(k2jNext->Japan, "a");

    // The empty word left the run: its log names the two words asked.
    reloaded.RirekiJ2K.RecordAnswer(reloaded.IndexOfObject(j2kNext), true);
    reloaded.RirekiJ2K.FinishRun();
    EXPECT_THAT(reloaded.RirekiJ2K.Records, ElementsAre(TRireki{2, 2}));

    // What stays in memory is what the file holds.
    EXPECT_EQ(material.Key, reloaded.Key);
    ASSERT_EQ(material.Count(), 2);
    EXPECT_EQ(material.Objects(1)->Key, material.Key);
    EXPECT_EQ(HistoryBytes(material.RirekiK2J), HistoryBytes(reloaded.RirekiK2J));
}

struct TFailedSaveCase {
    const char* name;
    std::filesystem::path (*target)(const TTempFolder& folder);
};

class TangoFailedSaveTest : public TangoFileTest,
                            public ::testing::WithParamInterface<TFailedSaveCase> {};

TEST_P(TangoFailedSaveTest, LeavesTheMaterialAsItWas) {
    FillRunWithAnEmptyWord(material);
    // A fixed key on the list and on every word shows whether the failed save changed any of them.
    material.Key = 1234;
    for (std::int32_t i = 0; i < material.Count(); ++i) {
        material.Objects(i)->Key = 1234;
    }
    // The empty word must still be there at index 1, the same object, since the save did not go
    // through.
    const TTango* empty = material.Objects(1);
    const std::string j2k = HistoryBytes(material.RirekiJ2K);
    const std::string k2j = HistoryBytes(material.RirekiK2J);

    EXPECT_THROW(material.SaveToFile(GetParam().target(folder)), std::system_error);
    EXPECT_EQ(material.Key, 1234);
    ASSERT_EQ(material.Count(), 3);
    EXPECT_EQ(material.Objects(1), empty);
    for (std::int32_t i = 0; i < material.Count(); ++i) {
        EXPECT_EQ(material.Objects(i)->Key, 1234) << i;
    }
    EXPECT_EQ(HistoryBytes(material.RirekiJ2K), j2k);
    EXPECT_EQ(HistoryBytes(material.RirekiK2J), k2j);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, TangoFailedSaveTest,
    ::testing::Values(
        // The whole file is written; only putting it in place of the folder fails.
        TFailedSaveCase{"TargetIsAFolder",
                        [](const TTempFolder& folder) {
                            // A folder at the target path lets the file be written while putting
                            // it in place fails.
                            std::filesystem::create_directory(folder / "m.ktg");
                            return folder / "m.ktg";
                        }},
        TFailedSaveCase{"FolderIsMissing",
                        [](const TTempFolder& folder) { return folder / "no" / "m.ktg"; }}),
    [](const auto& info) { return info.param.name; });

// The key staying 1234 shows the missing folder is found before a key is drawn.
TEST_F(TangoFileTest, SaveIntoAMissingFolderThrowsBeforeDrawingAKey) {
    material.Key = 1234;
    material.AddNewWord();
    EXPECT_THROW(material.SaveToFile(folder / "no" / "m.ktg"), std::system_error);
    EXPECT_EQ(material.Key, 1234);
    EXPECT_EQ(material.Count(), 1);
}

}  // namespace
}  // namespace zelpa
