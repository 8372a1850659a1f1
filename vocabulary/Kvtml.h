#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "vocabulary/DelimitedText.h"

namespace zelpa {

// The entries of a KDE vocabulary document (kvtml, as KWordQuiz and Parley write it): version 2
// (`<entry>` with one `<translation id>` per language, its `<text>` and `<comment>`) and version 1
// (`<e>` with `<o>` and `<t>`).
struct TKvtmlTable {
    // Per entry, the text of each language in the order the document names them, then the
    // comments of its translations joined by line breaks; `line` is where the entry starts.
    std::vector<TTextRow> rows;
    std::size_t languages = 0;
};

// Whether the text is a kvtml document (its root element is `kvtml`).
bool LooksLikeKvtml(std::string_view utf8);

struct TKvtmlError {
    std::size_t line = 0;
};

// Reads a UTF-8 kvtml document; the error names the line where it stops being well-formed XML.
std::optional<TKvtmlError> ReadKvtml(std::string_view utf8, TKvtmlTable& table);

}  // namespace zelpa
