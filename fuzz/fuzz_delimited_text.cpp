// Tab- and comma-separated text: any text reads without a crash; records come in line order, each
// with at least one field, on a line inside the text.
#include <cstdint>
#include <string_view>

#include "vocabulary/DelimitedText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        lines +=
            text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    }
    std::size_t previous = 0;
    for (const zelpa::TTextRow& row : zelpa::ReadDelimitedText(text)) {
        if (row.fields.empty() || row.line <= previous || row.line > lines) {
            __builtin_trap();
        }
        previous = row.line;
    }
    return 0;
}
