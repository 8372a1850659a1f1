/*
 * Turns the bytes of a word-list file into vocabulary entries and per-line problems.
 * ImportWordList first makes the text UTF-8: it keeps the text when it is valid UTF-8 and
 * otherwise decodes it as code page 932. It then sends a words-TSV text to ReadWordsTsv, a kvtml
 * text to ReadKvtml, and anything else to delimited-text parsing. For kvtml and delimited text,
 * the Korean and Japanese columns are the ones where the most rows hold Hangul or kana and kanji,
 * spare columns become explanation and link, and RowToWord checks and converts each row.
 * Whole-list failures go to `failure`, rejected rows go to `problems`.
 */
#include "vocabulary/WordListImport.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/Cp932.h"
#include "vocabulary/DelimitedText.h"
#include "vocabulary/Kvtml.h"
#include "vocabulary/Utf8.h"
#include "vocabulary/WordsTsv.h"

namespace zelpa {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A fitting row may use at most this many fields; a row that uses more is reported as
// ExtraColumns.
constexpr std::size_t kMostColumns = 4;

struct TFaultTexts {
    TWordListFault fault;
    std::string_view japanese;
    std::string_view english;
};
// Each fault's Japanese and English message; TextsOf dereferences its search result directly, so
// any fault passed to it needs an entry here.
constexpr std::array<TFaultTexts, 12> kFaultTexts = {{
    {TWordListFault::NotText, "文字コードが UTF-8 でも Shift-JIS でもありません",
     "the text is neither UTF-8 nor Shift-JIS"},
    {TWordListFault::BrokenKvtml, "kvtml ファイルが壊れています",
     "the kvtml document is not well-formed XML"},
    {TWordListFault::BrokenTsv, "書式に合わない行があります", "a line does not fit the TSV form"},
    {TWordListFault::NoKoreanColumn, "ハングルの列が見つかりません", "no column holds Hangul"},
    {TWordListFault::ShiftJisWithoutHangul,
     "Shift-JIS の文字にはハングルがありません。UTF-8 で保存し直してください",
     "Shift-JIS has no Hangul: save the list as UTF-8"},
    {TWordListFault::NoJapaneseColumn, "かなや漢字の列が見つかりません",
     "no column holds kana or kanji"},
    {TWordListFault::UnclosedQuote, "引用符 \" が閉じていません", "a quote \" is never closed"},
    {TWordListFault::OneColumn, "区切りがなく、列が1つだけです",
     "only one column: no tab or comma"},
    {TWordListFault::ExtraColumns, "列が5つ以上あります", "five or more columns"},
    {TWordListFault::NoHangul, "韓国語にハングルがありません", "the Korean holds no Hangul"},
    {TWordListFault::NoJapanese, "日本語が空です", "the Japanese is empty"},
    {TWordListFault::NotShiftJis, "Shift-JIS にない文字があります",
     "a character has no Shift-JIS form"},
}};

const TFaultTexts& TextsOf(TWordListFault fault) {
    return *std::find_if(kFaultTexts.begin(), kFaultTexts.end(),
                         [fault](const TFaultTexts& texts) { return texts.fault == fault; });
}

// The list as UTF-8 and whether it was Shift-JIS: UTF-8 as it is (without its byte order mark),
// else Shift-JIS converted.
std::optional<std::string> ListText(std::string_view bytes, bool& wasShiftJis) {
    // The byte order mark is removed before the validity test, so a UTF-8 list that has one is
    // kept as UTF-8.
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    // A single invalid UTF-8 sequence anywhere makes the whole text be decoded as code page 932; a
    // character that decoding refuses makes the list NotText.
    wasShiftJis = !IsValidUtf8(bytes);
    if (!wasShiftJis) {
        return std::string(bytes);
    }
    std::string text;
    while (!bytes.empty()) {
        const auto character = platform::DecodeCp932Char(bytes);
        if (!character) {
            return std::nullopt;
        }
        text += character->utf8;
        bytes.remove_prefix(character->length);
    }
    return text;
}

// Shift-JIS has no Hangul: Korean comes in it as numeric character references (`&#49324;`, the
// keyboard's reference form), which this resolves.
std::string ResolveNumericReferences(std::string_view text) {
    std::string out;
    for (;;) {
        // Text before each `&#` is copied as it is. A reference that does not resolve keeps its
        // `&#`, and scanning resumes just after it, so "&#abc;&#49324;" keeps "&#abc;" and then
        // resolves the second reference.
        const std::size_t amp = text.find("&#");
        out += text.substr(0, amp);
        if (amp == std::string_view::npos) {
            return out;
        }
        const std::size_t semicolon = text.find(';', amp);
        const auto character =
            semicolon == std::string_view::npos
                ? std::nullopt
                : NumericReferenceValue(text.substr(amp + 1, semicolon - amp - 1));
        if (character) {
            AppendUtf8(out, *character);
            text.remove_prefix(semicolon + 1);
        } else {
            out += "&#";
            text.remove_prefix(amp + 2);
        }
    }
}

// The Hangul Syllables, Jamo, Compatibility Jamo and Jamo Extended-A and -B blocks.
bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
           (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xD7B0 && c <= 0xD7FF);
}

// Kana (full and half width), kanji and the iteration mark.
bool IsKanaOrKanji(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF66 && c <= 0xFF9F) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c == 0x3005;
}

// Stops at the first character that passes; a text with a bad UTF-8 sequence before any passing
// character counts as not holding one.
bool Holds(std::string_view text, bool (*test)(char32_t)) {
    std::size_t position = 0;
    while (position < text.size()) {
        const auto character = NextUtf8(text, position);
        if (!character) {
            return false;
        }
        if (test(*character)) {
            return true;
        }
    }
    return false;
}

// The text without ASCII blanks and ideographic spaces at either end.
std::string Trimmed(std::string_view text) {
    constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
    // Passes repeat until one removes nothing, because the blank kinds are tried in a fixed order;
    // for example, an ideographic space followed by an ASCII space loses the ideographic space in
    // the first pass and the ASCII space in the second.
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view blank :
             std::initializer_list<std::string_view>{" ", "\t", "\r", "\n", kIdeographicSpace}) {
            while (text.starts_with(blank)) {
                text.remove_prefix(blank.size());
                trimmed = true;
            }
            while (text.ends_with(blank)) {
                text.remove_suffix(blank.size());
                trimmed = true;
            }
        }
    }
    return std::string(text);
}

// A column past the row's end reads as empty; the static string keeps the returned reference valid
// after the call.
const std::string& FieldAt(const TTextRow& row, std::size_t column) {
    static const std::string empty;
    return column < row.fields.size() ? row.fields[column] : empty;
}

// The columns each part of a word comes from.
struct TColumnRoles {
    std::size_t korean = 0;
    std::size_t japanese = 0;
    std::optional<std::size_t> explanation;
    std::optional<std::size_t> link;
};

// Among `candidates` columns, the one where most rows hold text that passes `test`.
std::optional<std::size_t> BestColumn(const std::vector<TTextRow>& rows, std::size_t candidates,
                                      std::optional<std::size_t> taken, bool (*test)(char32_t)) {
    std::optional<std::size_t> best;
    std::size_t bestCount = 0;
    for (std::size_t column = 0; column < candidates; ++column) {
        // An empty `taken` compares unequal to every column, so the Korean search skips nothing.
        if (column == taken) {
            continue;
        }
        const auto count = static_cast<std::size_t>(
            std::count_if(rows.begin(), rows.end(),
                          [&](const TTextRow& row) { return Holds(FieldAt(row, column), test); }));
        // The strict comparison keeps the leftmost column on ties, and a column that no row passes
        // is never chosen, so nullopt means no candidate column matched in any row.
        if (count > bestCount) {
            best = column;
            bestCount = count;
        }
    }
    return best;
}

// The fields a row uses: its fields without the blank ones at its end.
std::size_t UsedFields(const TTextRow& row) {
    // For example, a row with the fields "a", "b", "" and " " uses two fields.
    std::size_t used = row.fields.size();
    while (used > 0 && Trimmed(row.fields[used - 1]).empty()) {
        --used;
    }
    return used;
}

std::optional<std::string> ShiftJisField(const TTextRow& row, std::optional<std::size_t> column) {
    // A role with no column gives an empty text rather than a failure; a NUL byte in the field
    // counts as a failure.
    if (!column) {
        return std::string();
    }
    const std::string text = Trimmed(FieldAt(row, *column));
    if (text.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return platform::Utf8ToCp932(text);
}

// One row as a word, or the fault that keeps it from being one.
std::optional<TWordListFault> RowToWord(const TTextRow& row, const TColumnRoles& roles,
                                        TTango& word) {
    // The checks run in this order, so a row with an unclosed quote reports only that, and a row
    // with neither Hangul nor Japanese reports NoHangul.
    if (row.unclosedQuote) {
        return TWordListFault::UnclosedQuote;
    }
    const std::string korean = Trimmed(FieldAt(row, roles.korean));
    if (!Holds(korean, IsHangul)) {
        return TWordListFault::NoHangul;
    }
    if (Trimmed(FieldAt(row, roles.japanese)).empty()) {
        return TWordListFault::NoJapanese;
    }
    auto japanese = ShiftJisField(row, roles.japanese);
    auto explanation = ShiftJisField(row, roles.explanation);
    auto link = ShiftJisField(row, roles.link);
    if (!japanese || !explanation || !link || korean.find('\0') != std::string::npos) {
        return TWordListFault::NotShiftJis;
    }
    // The word's fields are filled only after every check has passed, so a rejected row leaves
    // `word` untouched; each Korean character becomes one or two UTF-16 units.
    std::size_t position = 0;
    while (position < korean.size()) {
        AppendUtf16(word.Hangul, *NextUtf8(korean, position));
    }
    word.Japan = std::move(*japanese);
    word.Setsumei = std::move(*explanation);
    word.Url = std::move(*link);
    return std::nullopt;
}

// Finds the Korean and Japanese among the first `languages` columns.
std::optional<TWordListFault> FindLanguages(const std::vector<TTextRow>& rows,
                                            std::size_t languages, TColumnRoles& roles) {
    const auto korean = BestColumn(rows, languages, std::nullopt, IsHangul);
    if (!korean) {
        return TWordListFault::NoKoreanColumn;
    }
    // The Japanese search skips the Korean column, so the two roles never fall on one column, even
    // when a column holds both Hangul and kanji.
    const auto japanese = BestColumn(rows, languages, korean, IsKanaOrKanji);
    if (!japanese) {
        return TWordListFault::NoJapaneseColumn;
    }
    roles.korean = *korean;
    roles.japanese = *japanese;
    return std::nullopt;
}

void MakeWords(const std::vector<TTextRow>& rows, const TColumnRoles& roles,
               TWordListImport& result) {
    for (const TTextRow& row : rows) {
        TTango word;
        if (const auto fault = RowToWord(row, roles, word)) {
            // Each problem keeps the row's line, so it can be shown against the file.
            result.problems.push_back({row.line, *fault});
        } else {
            result.words.push_back(std::move(word));
        }
    }
}

bool FitsColumns(const TTextRow& row) {
    // A row fits when it uses at most four fields and has at least two fields; a row with an
    // unclosed quote also fits, so that RowToWord reports it as UnclosedQuote rather than
    // OneColumn.
    return UsedFields(row) <= kMostColumns && (row.fields.size() >= 2 || row.unclosedQuote);
}

// Column names that headers use, in lower case.
constexpr std::array<std::string_view, 24> kColumnNames = {
    "korean", "japanese", "hangul", "word", "meaning", "front",  "back",     "explanation",
    "note",   "notes",    "link",   "url",  "韓国語",  "日本語", "ハングル", "単語",
    "意味",   "訳",       "解説",   "説明", "メモ",    "リンク", "한국어",   "일본어"};

// Only ASCII letters are lowered; Japanese and Korean column names are compared as they stand.
std::string AsciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// A first row names the columns when one of its fields is a usual column name, or when it lacks
// Hangul or kana and kanji where they belong.
bool IsHeader(const TTextRow& row, const TColumnRoles& roles) {
    // A row with an unclosed quote is never taken as a header, so it stays and is reported.
    if (row.unclosedQuote) {
        return false;
    }
    const bool named = std::any_of(row.fields.begin(), row.fields.end(), [](const std::string& f) {
        return std::find(kColumnNames.begin(), kColumnNames.end(), AsciiLower(Trimmed(f))) !=
               kColumnNames.end();
    });
    // With Korean in column 0 and Japanese in column 1, a first row "Korean,Japanese" is a header
    // by name, and a first row "a,b" is one because it lacks Hangul.
    return named || !Holds(FieldAt(row, roles.korean), IsHangul) ||
           !Holds(FieldAt(row, roles.japanese), IsKanaOrKanji);
}

void ImportDelimited(std::string_view text, TWordListImport& result) {
    std::vector<TTextRow> rows = ReadDelimitedText(text);
    // This is decided before misfitting rows are erased: when the first row fits, it is still
    // rows[0] afterwards; when it does not, no header test is made.
    const bool firstFits = !rows.empty() && FitsColumns(rows[0]);
    std::size_t columns = 0;
    for (const TTextRow& row : rows) {
        if (FitsColumns(row)) {
            // The widest fitting row sets how many columns are searched for the two languages.
            columns = std::max(columns, UsedFields(row));
        } else {
            result.problems.push_back({row.line, UsedFields(row) > kMostColumns
                                                     ? TWordListFault::ExtraColumns
                                                     : TWordListFault::OneColumn});
        }
    }
    std::erase_if(rows, [](const TTextRow& row) { return !FitsColumns(row); });
    TColumnRoles roles;
    if (const auto fault = FindLanguages(rows, columns, roles)) {
        // A missing language column fails the whole list, so the column problems gathered so far
        // are dropped.
        result.problems.clear();
        result.failure = TWordListProblem{0, *fault};
        return;
    }
    // The remaining columns, left to right, become the explanation and then the link; for example,
    // with four columns, Korean in 1 and Japanese in 2, column 0 is the explanation and column 3
    // is the link.
    std::vector<std::size_t> others;
    for (std::size_t column = 0; column < columns; ++column) {
        if (column != roles.korean && column != roles.japanese) {
            others.push_back(column);
        }
    }
    if (!others.empty()) {
        roles.explanation = others[0];
    }
    if (others.size() > 1) {
        roles.link = others[1];
    }
    // The header test uses roles chosen with this row still counted among the rows.
    if (firstFits && IsHeader(rows[0], roles)) {
        rows.erase(rows.begin());
    }
    MakeWords(rows, roles, result);
    // Column problems were gathered before row problems; a stable sort by line puts them all into
    // file order.
    std::stable_sort(
        result.problems.begin(), result.problems.end(),
        [](const TWordListProblem& a, const TWordListProblem& b) { return a.line < b.line; });
}

void ImportKvtml(std::string_view text, TWordListImport& result) {
    TKvtmlTable table;
    if (const auto error = ReadKvtml(text, table)) {
        result.failure = TWordListProblem{error->line, TWordListFault::BrokenKvtml};
        return;
    }
    TColumnRoles roles;
    if (const auto fault = FindLanguages(table.rows, table.languages, roles)) {
        result.failure = TWordListProblem{0, *fault};
        return;
    }
    // The column just past the languages, which holds the comments, becomes the explanation; no
    // link column is set.
    roles.explanation = table.languages;  // the comments
    MakeWords(table.rows, roles, result);
}

void ImportWordsTsv(std::string_view text, TWordListImport& result) {
    // A TSV error drops every word read before it.
    if (const auto error = ReadWordsTsv(text, result.words)) {
        result.words.clear();
        result.failure = TWordListProblem{error->line, TWordListFault::BrokenTsv};
    }
}

}  // namespace

TWordListImport ImportWordList(std::string_view bytes) {
    TWordListImport result;
    bool wasShiftJis = false;
    auto text = ListText(bytes, wasShiftJis);
    if (!text) {
        result.failure = TWordListProblem{0, TWordListFault::NotText};
        return result;
    }
    if (StartsWithWordsTsvHeader(*text)) {
        ImportWordsTsv(*text, result);
    } else if (LooksLikeKvtml(*text)) {
        ImportKvtml(*text, result);
    } else {
        // References are resolved only in Shift-JIS text and only for delimited lists, so a UTF-8
        // list keeps any `&#...;` text as it is.
        ImportDelimited(wasShiftJis ? ResolveNumericReferences(*text) : *text, result);
    }
    // A Shift-JIS list with no Hangul column gets the fault that asks for the list to be saved as
    // UTF-8 instead.
    if (wasShiftJis && result.failure && result.failure->fault == TWordListFault::NoKoreanColumn) {
        result.failure->fault = TWordListFault::ShiftJisWithoutHangul;
    }
    return result;
}

std::string_view FaultText(TWordListFault fault) {
    return TextsOf(fault).japanese;
}

std::string_view FaultTextInEnglish(TWordListFault fault) {
    return TextsOf(fault).english;
}

}  // namespace zelpa
