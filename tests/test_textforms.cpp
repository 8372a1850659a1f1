/*
 * Tests the clipboard conversions between the keyboard's list of int32 codes and three outside
 * forms: EUC-KR bytes through a pair table, UTF-16 text, and decimal or hex character references.
 * A 0 element never reaches the copied output. The paste functions append to an existing list, so
 * most paste cases start from one earlier element and check that it survives. The round-trip tests
 * feed each copy function's output into the matching paste function and require the typed text
 * back, minus its zeros, with lone jamo returning as the conjoining values typed.
 */
#include "keyboard/TextForms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "exchange_tables.h"

namespace zelpa {
namespace {

using TCodes = std::vector<std::int32_t>;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
// Syllable values used as inputs and expected results throughout. Their EUC-KR codes come from the
// generated table, e.g. ga is written as B0 A1.
constexpr std::int32_t ga = 0xAC00, na = 0xB098, dong = 0xB3C4, bi = 0xBE44;  // 가 나 도 비

// The pastes append: each case starts from a list that already holds this element.
constexpr std::int32_t kEarlier = 7;

// Builds the expected result of a paste: kEarlier followed by the appended codes. A paste that
// cleared or overwrote the list then fails the comparison.
TCodes AfterEarlier(const TCodes& appended) {
    TCodes codes{kEarlier};
    codes.insert(codes.end(), appended.begin(), appended.end());
    return codes;
}

// --- Copy ----------------------------------------------------------------------------------------

struct TEucCopyCase {
    const char* name;
    TCodes text;
    std::string bytes;
};

// Each value is cut to its low 16 bits and looked up, with lone jamo taking their compatibility
// jamo's code. ASCII below 0x80 stays one byte. Any other unpaired value writes its high byte, and
// a zero byte ends it. So 0x1200 gives just 0x12, 0xE9 (high byte zero) gives nothing, and -1
// gives FF FF.
TEST(EucKrBytes, WritesTableCodesASCIIAndElsewhereTheNonZeroBytesOfEachValue) {
    const TEucCopyCase cases[] = {
        {"nothing typed", {0}, ""},
        {"empty list", {}, ""},
        {"Hangul, the last under composition", {dong, bi}, "\xB5\xB5\xBA\xF1"},
        {"Hangul and spaces, nothing composing", {ga, 32, na, 32, 0}, "\xB0\xA1 \xB3\xAA "},
        {"only the low 16 bits are looked up", {0x1AC00}, "\xB0\xA1"},
        {"a value cut to 0x0020 is a space", {0x10020}, " "},
        {"a lone initial as its compatibility jamo", {0x1100}, "\xA4\xA1"},
        {"a jamo cut from a larger value", {0x11100}, "\xA4\xA1"},
        {"lone vowels as compatibility jamo", {0x1161, 0x1175}, "\xA4\xBF\xA4\xD3"},
        {"lone initials among the compound finals",
         {0x1102, 0x1106, 0x1112},
         "\xA4\xA4\xA4\xB1\xA4\xBE"},
        {"ASCII stays itself",
         {'1', ga, 'A', '\n', 0x7F},
         "1\xB0\xA1"
         "A\n\x7F"},
        {"unpaired values from 0x80 to 0xFF", {0xE9, 0x80}, ""},
        {"a zero low byte ends the value", {0x1200}, "\x12"},
        {"unpaired value above 16 bits", {0x12345}, "\x23\x45"},
        {"negative value", {-1}, "\xFF\xFF"},
        {"a 0 element inside the text", {ga, 0, ga}, "\xB0\xA1\xB0\xA1"},
    };
    // The case name goes into the failure message, so a failing case can be told apart inside the
    // loop.
    for (const auto& c : cases) {
        EXPECT_EQ(EucKrBytes(c.text, GeneratedTable()), c.bytes) << c.name;
    }
}

// With an empty table nothing is found, so every value falls back to its own bytes. ga (0xAC00)
// gives AC alone because its zero low byte ends it, dong gives B3 C4, 32 a space and the final 0
// nothing.
TEST(EucKrBytes, WithoutATableWritesEachValuesOwnBytes) {
    const TUni2Euc none;
    EXPECT_EQ(EucKrBytes(TCodes{ga, dong, 32, 0}, none), "\xAC\xB3\xC4 ");
}

struct TUtf16CopyCase {
    const char* name;
    TCodes text;
    std::u16string units;
};

// Each element is cut to 16 bits and lone jamo become compatibility jamo. The first unit that is
// then zero ends the text, so a 0x10000 element stops it just as a 0 does.
TEST(Utf16Text, GivesTheLow16BitsOfEachElementUpToTheFirstZeroUnit) {
    const TUtf16CopyCase cases[] = {
        {"nothing typed", {0}, u""},
        {"under composition", {dong, bi}, u"\xB3C4\xBE44"},
        {"composing ended", {dong, bi, 0}, u"\xB3C4\xBE44"},
        {"every character kept", {'a', '\n', 32, 0x3133}, u"a\n \x3133"},
        {"lone jamo as compatibility jamo", {0x1100, 0x1161, 0x110F, 0x1175}, u"ㄱㅏㅋㅣ"},
        {"a 0 element ends the text", {dong, 0, bi, 0}, u"\xB3C4"},
        {"0x10000 cuts to a zero unit", {dong, 0x10000, bi}, u"\xB3C4"},
        {"values cut to 16 bits", {0x1AC00, -1}, u"\xAC00\xFFFF"},
        {"a jamo cut from a larger value", {0x11100, 0x21161}, u"ㄱㅏ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16Text(c.text), c.units) << c.name;
    }
}

struct TRefsCopyCase {
    const char* name;
    TCodes text;
    std::string decimal;
    std::string hex;
};

// Decimal writes the signed value, hex the value as unsigned 32 bits in lowercase without padding.
// For example -1 gives "&#-1;" and "&#xffffffff;". A 32 becomes a plain space rather than a
// reference, and a 0 writes nothing.
TEST(References, WriteOneReferencePerElementASpaceFor32AndNothingFor0) {
    const TRefsCopyCase cases[] = {
        {"nothing typed", {0}, "", ""},
        {"under composition", {dong, bi}, "&#46020;&#48708;", "&#xb3c4;&#xbe44;"},
        {"spaces, nothing composing",
         {dong, 32, bi, 32, 0},
         "&#46020; &#48708; ",
         "&#xb3c4; &#xbe44; "},
        {"a 0 element inside", {1, 0, 2}, "&#1;&#2;", "&#x1;&#x2;"},
        {"small values", {10, 'A'}, "&#10;&#65;", "&#xa;&#x41;"},
        {"above 16 bits", {0x1F600}, "&#128512;", "&#x1f600;"},
        {"negative", {-1}, "&#-1;", "&#xffffffff;"},
        {"lone jamo as compatibility jamo",
         {0x1100, 0x1161},
         "&#12593;&#12623;",
         "&#x3131;&#x314f;"},
        {"extremes", {kMin, kMax}, "&#-2147483648;&#2147483647;", "&#x80000000;&#x7fffffff;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecimalRefs(c.text), c.decimal) << c.name;
        EXPECT_EQ(HexRefs(c.text), c.hex) << c.name;
    }
}

// CRLF follows a non-empty line only; an empty reference text gives an empty file.
TEST(References, FileHoldsOneLineEndedByCrLfOrNothing) {
    EXPECT_EQ(RefsFileBytes("&#46020; "), "&#46020; \r\n");
    EXPECT_EQ(RefsFileBytes(""), "");
}

// --- Paste ---------------------------------------------------------------------------------------

TEST(AppendUtf16Text, AppendsEveryUnitBeforeTheFirstZeroUnchanged) {
    TCodes out{kEarlier};
    // The explicit length of 8 keeps the embedded zero and the unit after it inside the view. The
    // paste must stop at that zero, so 0xBE44 never arrives, while 0xFFFF and 0x1100 pass through
    // unchanged.
    AppendUtf16Text(std::u16string_view(u"\xB3C4\r\na\xFFFF\x1100\0\xBE44", 8), out);
    EXPECT_EQ(out, AfterEarlier({dong, '\r', '\n', 'a', 0xFFFF, 0x1100}));
}

TEST(AppendUtf16Text, GivesCompatibilityJamoAsTheConjoiningJamoTheLineDraws) {
    TCodes out;
    // ㅋ, ㄲ and ㅘ come back as the conjoining values the list uses for lone jamo, and the space
    // keeps its value.
    AppendUtf16Text(u"ㅋㅋ ㄲㅘㄳ", out);
    // ㄳ is a compound final only: no lone jamo draws it, so it stays as it came.
    EXPECT_EQ(out, (TCodes{0x110F, 0x110F, 32, 0x1101, 0x116A, 0x3133}));
}

struct TEucPasteCase {
    const char* name;
    std::string bytes;
    TCodes codes;
};

// A byte below 0x80 is one character. A higher byte takes the next byte as its trail, and the pair
// is looked up, pasting a space when unpaired. A high byte at the end or before ASCII is looked up
// with a zero trail, which the generated table lacks, so it too pastes a space. A zero byte ends
// the text.
TEST(AppendEucKrText, ScansASCIISinglyAndHighBytesInPairs) {
    const TEucPasteCase cases[] = {
        {"Hangul and a space", "\xB0\xA1\x20\xB3\xAA", {ga, 32, na}},
        {"leading spaces", "\x20\x20\xB0\xA1", {32, 32, ga}},
        {"ending in a space", "\xB0\xA1\x20", {ga, 32}},
        {"ASCII is one character a byte", "abc", {'a', 'b', 'c'}},
        {"a digit before Hangul", "1\xB0\xA1\xB3\xAA", {'1', ga, na}},
        {"ASCII between Hangul", "\xB0\xA1!\r\n\xB3\xAA\x7F", {ga, '!', '\r', '\n', na, 0x7F}},
        {"a lone last byte", "\xB0\xA1\xB0", {ga, 32}},
        {"a lone high byte before ASCII",
         "\xB0"
         "a\xB0\xA1",
         {32, 'a', ga}},
        {"compatibility jamo as conjoining jamo",
         "\xA4\xBB\xA4\xBB\xA4\xA3",
         {0x110F, 0x110F, 0x3133}},
        {"stops at the first zero byte", std::string("\xB0\xA1\0\xB3\xAA", 5), {ga}},
        {"nothing", "", {}},
        {"only a zero byte", std::string(1, '\0'), {}},
    };
    for (const auto& c : cases) {
        TCodes out{kEarlier};
        AppendEucKrText(c.bytes, GeneratedTable(), out);
        EXPECT_EQ(out, AfterEarlier(c.codes)) << c.name;
    }
}

// Giving 0xB000 a value of its own makes a lone lead byte visible as 0x1234. In the second call
// the zero after B0 also ends the text, so the following B0 A1 never becomes ga. The 0xB061 pair
// would match B0 followed by 'a', and the expected list shows it is never used.
TEST(AppendEucKrText, PairsALastByteWithTheTerminatorAndStopsThere) {
    const TUni2Euc table = TableOf({{0xB000, 0x1234}, {0xB0A1, ga}, {0xB061, 0x5678}});
    TCodes out;
    AppendEucKrText("\xB0", table, out);
    AppendEucKrText(std::string("\xB0\0\xB0\xA1", 4), table, out);
    // Before an ASCII byte a high byte stands alone too: the byte is never taken as a trail.
    AppendEucKrText(
        "\xB0"
        "a",
        table, out);
    EXPECT_EQ(out, (TCodes{0x1234, 0x1234, 0x1234, 'a'}));
}

TEST(AppendEucKrText, ReadsLongTextsWhereverSpacesAndPairsFall) {
    // Texts of every length up to a few hundred bytes, spaces and pairs mixed at random, so the
    // pairing meets every alignment at every position; some end in a lone byte.
    std::mt19937 random(7);
    std::bernoulli_distribution coin;
    // Every length from 0 to 299 elements is tried. Each element is a space (one byte) or ga (two
    // bytes), so pairs start at both even and odd byte offsets.
    for (int length = 0; length < 300; ++length) {
        std::string bytes;
        TCodes expected;
        for (int element = 0; element < length; ++element) {
            if (coin(random)) {
                bytes += ' ';
                expected.push_back(32);
            } else {
                bytes += "\xB0\xA1";
                expected.push_back(ga);
            }
        }
        // A dangling lead byte is looked up with a zero trail, which the generated table does not
        // pair, so a space is expected.
        if (coin(random)) {
            bytes += '\xB0';
            expected.push_back(32);
        }
        TCodes out;
        AppendEucKrText(bytes, GeneratedTable(), out);
        // ASSERT stops at the first failing length, and the byte count in the message identifies
        // it.
        ASSERT_EQ(out, expected) << bytes.size() << " bytes";
    }
}

// An empty table pairs nothing, so both two-byte codes and the plain space all paste as 32.
TEST(AppendEucKrText, WithoutATableEveryPairIsASpace) {
    TCodes out;
    AppendEucKrText("\xB0\xA1 \xB3\xAA", TUni2Euc(), out);
    EXPECT_EQ(out, (TCodes{32, 32, 32}));
}

struct TRefsPasteCase {
    const char* name;
    std::string source;
    TCodes codes;
};

// A space is kept only at the start of the text or in an unbroken run after a semicolon, so "a
// &#1;b &#2;" keeps none. A reference runs from "&#" to the next semicolon, and its body is read
// by RefBodyValue, where a bad body gives 0. A reference with no closing semicolon is dropped, and
// so is text between references.
TEST(ParseRefs, AppendsReferencesAndSpacesAtTheStartOrAfterASemicolon) {
    const TRefsPasteCase cases[] = {
        {"mixed forms and spaces", "  &#46020; &#XBE44;", {32, 32, dong, 32, bi}},
        {"a line break between references", "&#46020;\r\n&#48708;", {dong, bi}},
        {"spaces elsewhere dropped", "a &#1;b &#2;", {1, 2}},
        {"a semicolon before the reference is skipped", "x; y;&#1;", {32, 1}},
        {"spaces after a skipped semicolon", ";  &#5;", {32, 32, 5}},
        {"doubled semicolon", "&#5;;&#6;", {5, 6}},
        {"trailing space", "&#1; ", {1, 32}},
        {"spaces after the last reference", "&#1;  x", {1, 32, 32}},
        {"spaces without any reference", "   ", {32, 32, 32}},
        {"no semicolon after the reference", "&#1;&#2", {1}},
        {"no semicolon at all", "&#12", {}},
        {"no reference", "abc;def", {}},
        {"empty body", "&#;", {0}},
        {"x alone", "&#x;", {0}},
        {"trailing space in the body", "&#12 ;", {0}},
        {"leading space in the body", "&# 12;", {12}},
        {"a reference inside the body", "&#&#5;", {0}},
        {"text after the last semicolon", "&#;5", {0}},
        {"negative and large", "&#-1;&#x1F600;&#xFFFFFFFF;", {-1, 0x1F600, -1}},
        {"zero is appended", "&#0;", {0}},
        {"compatibility jamo as conjoining jamo",
         "&#12619;&#x314b;&#12595;",
         {0x110F, 0x110F, 0x3133}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        TCodes out{kEarlier};
        // The list starts with kEarlier so the check also proves the parse appends rather than
        // replaces.
        ParseRefs(c.source, out);
        EXPECT_EQ(out, AfterEarlier(c.codes)) << c.name;
    }
}

TEST(ParseRefs, ClipboardTextEndsAtTheFirstZeroByte) {
    TCodes out;
    // The length of 14 keeps the zero and "&#3;" in the string. Parsing stops at that zero, so
    // only 1, a space and 2 are appended.
    AppendRefsText(std::string("&#1; &#2;\0&#3;", 14), out);
    EXPECT_EQ(out, (TCodes{1, 32, 2}));
}

struct TBodyCase {
    const char* body;
    std::int32_t value;
};

// The body may have leading spaces but not tabs, then one optional sign, then either decimal
// digits or a hex marker (x, X, $, 0x, 0X) with hex digits, and nothing after. Decimal must fit in
// int32. Hex may use all 32 bits, and a sign before it is ignored, so xFFFFFFFF gives -1 and -x10
// gives 16. Leading zeros never count toward overflow.
TEST(RefBodyValue, ReadsSignedDecimalOrHexPatternAndGivesZeroForAnythingElse) {
    const TBodyCase cases[] = {
        {"46020", 46020},
        {"+12", 12},
        {"-12", -12},
        {"007", 7},
        {"0", 0},
        {"-0", 0},
        {"  -5", -5},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"0000000000002147483647", kMax},
        {"xb3c4", 0xB3C4},
        {"XBE44", 0xBE44},
        {"$Ff", 255},
        {"0x1F", 31},
        {"0XaB", 171},
        {"xFFFFFFFF", -1},
        {"x80000000", kMin},
        {"x00000000001", 1},
        {"-x10", 16},
        {"+$10", 16},
        // Malformed: all give 0.
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999", 0},
        {"x100000000", 0},
        {"", 0},
        {" ", 0},
        {"x", 0},
        {"0x", 0},
        {"$", 0},
        {"+", 0},
        {"-", 0},
        {"12 ", 0},
        {"- 5", 0},
        {"--1", 0},
        {"1a", 0},
        {"x1g", 0},
        {"0x-1", 0},
        {"00x1", 0},
        {"x 1", 0},
        {"1.5", 0},
        {"\t5", 0},
        {"#5", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RefBodyValue(c.body), c.value) << '"' << c.body << '"';
    }
}

// --- Round trips ---------------------------------------------------------------------------------

// A typed text with the composing element last: Hangul, spaces, conjoining jamo.
const TCodes kTyped{ga, na, 32, dong, bi, 32, 0x1100, 0x1161, 0xD7A3, 0};

// Gives what a round trip should yield: no copy form carries a 0 element, so the text comes back
// without them.
TCodes WithoutZeros(TCodes codes) {
    std::erase(codes, 0);
    return codes;
}

TEST(RoundTrip, UnicodeGivesBackTheTypedText) {
    TCodes out;
    // kTyped's jamo 0x1100 and 0x1161 leave as compatibility jamo and come back as conjoining, so
    // the whole list must match.
    AppendUtf16Text(Utf16Text(kTyped), out);
    EXPECT_EQ(out, WithoutZeros(kTyped));
}

TEST(RoundTrip, EucKrGivesBackEveryCharacterOfTheTableAndASCII) {
    TCodes text;
    // The text holds every ASCII value from 1 and every 16-bit value the table pairs. A space
    // after each paired value divisible by 7 shifts later pairs between odd and even byte offsets.
    for (std::int32_t uni = 1; uni < 0x80; ++uni) {
        text.push_back(uni);
    }
    for (std::int32_t uni = 0; uni <= 0xFFFF; ++uni) {
        // The compatibility jamo come back as conjoining jamo, below.
        const bool jamo = uni >= 0x3131 && uni <= 0x3163;
        // UniToEuc returns an unpaired value unchanged, so a changed result marks a value the
        // table pairs.
        if (GeneratedTable().UniToEuc(uni) != uni && !jamo) {
            text.push_back(uni);
            if (uni % 7 == 0)
                text.push_back(32);
        }
    }
    text.push_back(0);
    TCodes out;
    AppendEucKrText(EucKrBytes(text, GeneratedTable()), GeneratedTable(), out);
    EXPECT_EQ(out, WithoutZeros(text));
}

// Every lone jamo the keyboard types: the 19 initials and the 21 vowels.
TCodes LoneJamo() {
    TCodes codes;
    for (std::int32_t code = 0x1100; code <= 0x1112; ++code) {
        codes.push_back(code);
    }
    for (std::int32_t code = 0x1161; code <= 0x1175; ++code) {
        codes.push_back(code);
    }
    return codes;
}

TEST(RoundTrip, LoneJamoLeaveAsCompatibilityJamoAndComeBackAsTyped) {
    const TCodes typed = LoneJamo();
    const std::u16string unicode = Utf16Text(typed);
    // One unit per jamo, each inside the compatibility jamo block U+3131 to U+3163.
    ASSERT_EQ(unicode.size(), typed.size());
    for (const char16_t unit : unicode) {
        EXPECT_TRUE(unit >= 0x3131 && unit <= 0x3163) << std::hex << int{unit};
    }
    EXPECT_EQ(Utf16Text(TCodes{0x1100, 0x1161}), u"ㄱㅏ");  // not 가 once other programs join them

    TCodes out;
    AppendUtf16Text(unicode, out);
    EXPECT_EQ(out, typed) << "Unicode";
    const std::string euc = EucKrBytes(typed, GeneratedTable());
    // Every lone jamo writes a two-byte code, so none falls back to a shorter form and the byte
    // count is exactly twice the element count.
    EXPECT_EQ(euc.size(), 2 * typed.size());
    out.clear();
    AppendEucKrText(euc, GeneratedTable(), out);
    EXPECT_EQ(out, typed) << "EUC-KR";
    for (const auto& refs : {DecimalRefs(typed), HexRefs(typed)}) {
        out.clear();
        AppendRefsText(refs, out);
        EXPECT_EQ(out, typed) << refs;
    }
}

TEST(RoundTrip, ReferencesGiveBackAnyTextWithout0Elements) {
    // Random values span the whole int32 range with every fifth a space, and the extremes and
    // 0x10000 are appended. Any 0 drawn is removed from the expected list, since references write
    // nothing for it.
    std::mt19937 random(2024);
    std::uniform_int_distribution<std::int32_t> anyValue(kMin, kMax);
    TCodes text = kTyped;
    for (int i = 0; i < 2000; ++i) {
        text.push_back(i % 5 == 0 ? 32 : anyValue(random));
    }
    text.insert(text.end(), {kMin, kMax, -1, 0x10000});
    const TCodes expected = WithoutZeros(text);
    for (const auto& refs : {DecimalRefs(text), HexRefs(text)}) {
        TCodes out;
        AppendRefsText(refs, out);
        EXPECT_EQ(out, expected);
    }
}

}  // namespace
}  // namespace zelpa
