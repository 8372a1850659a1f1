/*
 * Walks the text from one CR or LF to the next, copying each run before a break as a line.
 */
#include "vocabulary/TextLines.h"

namespace zelpa {

TTextLines SplitLines(std::string_view text) {
    TTextLines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // A CR followed directly by LF counts as one break, so "a\r\nb" gives two lines, not three
        // with an empty one between.
        const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
    return lines;
}

}  // namespace zelpa
