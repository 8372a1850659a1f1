// kvtml reader: any text reads without a crash; every entry has a field per language and one for
// the comments, on a line inside the text.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "vocabulary/Kvtml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zelpa::LooksLikeKvtml(text);
    zelpa::TKvtmlTable table;
    if (zelpa::ReadKvtml(text, table)) {
        return 0;
    }
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const zelpa::TTextRow& row : table.rows) {
        if (row.fields.size() != table.languages + 1 || row.line == 0 || row.line > lines) {
            __builtin_trap();
        }
    }
    return 0;
}
