/*
 * Converts between Unicode scalar values and their UTF-8 and UTF-16 forms, and reads numeric
 * character references. NextUtf8 takes a sequence length and payload mask from the lead byte,
 * gathers six bits from each continuation byte, then rejects overlong forms, values above 0x10FFFF
 * and surrogates; IsValidUtf8 applies it across a whole text. AppendUtf8 and AppendUtf16 write
 * values back out, and NumericReferenceValue applies the same range rules as NextUtf8 to `#N` and
 * `#xH` references.
 */
#include "vocabulary/Utf8.h"

#include <charconv>
#include <cstdint>

namespace zelpa {
namespace {

constexpr char32_t kLargest = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;

// Sequence length by lead byte, and the smallest value each length may encode.
struct TSequence {
    std::size_t length;
    unsigned char valueBits;
    char32_t smallest;
};

// Continuation bytes 0x80 to 0xBF and bytes 0xF8 to 0xFF match no pattern and give nullopt; leads
// 0xF5 to 0xF7 pass here, but their values are above 0x10FFFF and are rejected later.
std::optional<TSequence> SequenceOf(unsigned char lead) {
    if (lead < 0x80) {
        return TSequence{1, 0x7F, 0};
    }
    if ((lead & 0xE0) == 0xC0) {
        return TSequence{2, 0x1F, 0x80};
    }
    if ((lead & 0xF0) == 0xE0) {
        return TSequence{3, 0x0F, 0x800};
    }
    if ((lead & 0xF8) == 0xF0) {
        return TSequence{4, 0x07, 0x10000};
    }
    return std::nullopt;
}

}  // namespace

// The length follows the value's range; for example, U+AC00 is below 0x10000, so it takes three
// bytes: 0xE0|0xA = 0xEA, 0x80|0x30 = 0xB0 and 0x80|0x00 = 0x80.
void AppendUtf8(std::string& out, char32_t character) {
    const auto put = [&out](char32_t bits) { out += static_cast<char>(bits); };
    if (character < 0x80) {
        put(character);
    } else if (character < 0x800) {
        put(0xC0 | character >> 6);
        put(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        put(0xE0 | character >> 12);
        put(0x80 | (character >> 6 & 0x3F));
        put(0x80 | (character & 0x3F));
    } else {
        put(0xF0 | character >> 18);
        put(0x80 | (character >> 12 & 0x3F));
        put(0x80 | (character >> 6 & 0x3F));
        put(0x80 | (character & 0x3F));
    }
}

std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& position) {
    if (position >= text.size()) {
        return std::nullopt;
    }
    const auto sequence = SequenceOf(static_cast<unsigned char>(text[position]));
    // A sequence cut off by the end of the text fails here, before any byte past the end is read.
    if (!sequence || text.size() - position < sequence->length) {
        return std::nullopt;
    }
    char32_t value = static_cast<unsigned char>(text[position]) & sequence->valueBits;
    for (std::size_t i = 1; i < sequence->length; ++i) {
        const auto byte = static_cast<unsigned char>(text[position + i]);
        if ((byte & 0xC0) != 0x80) {
            return std::nullopt;
        }
        value = value << 6 | (byte & 0x3F);
    }
    // The smallest-value check rejects overlong forms: C0 80 decodes to 0, but a two-byte form
    // must encode at least 0x80.
    if (value < sequence->smallest || value > kLargest ||
        (value >= kSurrogateFirst && value <= kSurrogateLast)) {
        return std::nullopt;
    }
    // The position moves only on success, so after a failure it still points at the start of the
    // bad sequence.
    position += sequence->length;
    return value;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        if (!NextUtf8(text, position)) {
            return false;
        }
    }
    return true;
}

std::optional<char32_t> NumericReferenceValue(std::string_view reference) {
    if (reference.size() < 2 || reference[0] != '#') {
        return std::nullopt;
    }
    const bool hex = reference[1] == 'x' || reference[1] == 'X';
    const std::string_view digits = reference.substr(hex ? 2 : 1);
    std::uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    // The digit run must parse whole, so "#12a" fails, and so does "#x" because it has no digits.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        value == 0 || value > kLargest || (value >= kSurrogateFirst && value <= kSurrogateLast)) {
        return std::nullopt;
    }
    return static_cast<char32_t>(value);
}

void AppendUtf16(std::vector<std::int32_t>& units, char32_t character) {
    if (character < 0x10000) {
        units.push_back(static_cast<std::int32_t>(character));
        return;
    }
    // Example: U+1F600 gives offset 0xF600, so the high unit is 0xD800 + 0x3D = 0xD83D and the low
    // unit is 0xDC00 + 0x200 = 0xDE00.
    const char32_t offset = character - 0x10000;
    units.push_back(static_cast<std::int32_t>(0xD800 + (offset >> 10)));
    units.push_back(static_cast<std::int32_t>(0xDC00 + (offset & 0x3FF)));
}

}  // namespace zelpa
