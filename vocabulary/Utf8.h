#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelpa {

// Appends the UTF-8 form of a Unicode scalar value.
void AppendUtf8(std::string& out, char32_t character);

// Decodes the character at `position` and moves past it; std::nullopt (position unchanged) for
// anything but the shortest form of a scalar value.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& position);

bool IsValidUtf8(std::string_view text);

// The scalar value a numeric character reference names, given without its `&` and `;`: `#N`
// (decimal) or `#xH` (hexadecimal); std::nullopt for anything else, zero and surrogates.
std::optional<char32_t> NumericReferenceValue(std::string_view reference);

// Appends a scalar value as UTF-16 code units, one per element (a Korean word's form).
void AppendUtf16(std::vector<std::int32_t>& units, char32_t character);

}  // namespace zelpa
