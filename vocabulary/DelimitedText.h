#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelpa {

// One record of a tab- or comma-separated text.
struct TTextRow {
    // The 1-based line the record starts on.
    std::size_t line = 0;
    std::vector<std::string> fields;
    // A quoted field ran to the end of the text without its closing quote.
    bool unclosedQuote = false;
};

// Reads a UTF-8 text of records as spreadsheets write them: fields separated by tabs, commas or
// semicolons (the one the first line uses, unless a leading `#separator:` line names it), a field
// in double quotes may hold separators and line breaks, `""` inside it is one quote. Leading
// `#key:value` lines (as Anki writes them) are skipped. Records whose fields are all blank are left
// out. Line ends LF, CR LF or CR.
std::vector<TTextRow> ReadDelimitedText(std::string_view text);

}  // namespace zelpa
