#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "vocabulary/Tango.h"

namespace zelpa {

// Word lists written by other programs, made into words: UTF-8 (with or without a byte order mark)
// or Shift-JIS text, tab-, comma- or semicolon-separated with spreadsheet quoting, two to four
// columns with or without a header line (Korean in Shift-JIS as numeric character references); the
// Korean column is the one with Hangul, the Japanese the one with kana or kanji, whichever order
// they come in; of the other columns the first is the explanation and the second the link. KDE's
// kvtml documents give their two languages and the translations' comments as the explanation. The
// exact TSV form of words (its header line `korean<TAB>japanese<TAB>explanation<TAB>link`) is read
// as that form.

enum class TWordListFault {
    // The whole list.
    NotText,
    BrokenKvtml,
    BrokenTsv,
    NoKoreanColumn,
    ShiftJisWithoutHangul,
    NoJapaneseColumn,
    // One line.
    UnclosedQuote,
    OneColumn,
    ExtraColumns,
    NoHangul,
    NoJapanese,
    NotShiftJis,
};

struct TWordListProblem {
    std::size_t line = 0;  // 1-based; 0 when the fault concerns no one line
    TWordListFault fault{};
};

struct TWordListImport {
    // Set when nothing can be read; then there are no words.
    std::optional<TWordListProblem> failure;
    std::vector<TTango> words;
    // Lines that could not become words, in line order.
    std::vector<TWordListProblem> problems;
};

TWordListImport ImportWordList(std::string_view bytes);

// What went wrong, said briefly: in Japanese for the learner, in English for ktgtool.
std::string_view FaultText(TWordListFault fault);
std::string_view FaultTextInEnglish(TWordListFault fault);

}  // namespace zelpa
