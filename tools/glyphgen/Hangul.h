#pragma once

#include <string>

#include "keyboard/GlyphGrid.h"

namespace glyphgen {

using namespace zelpa::glyphgrid;
namespace jamo = zelpa::jamo;

// The offset from the first syllable of the syllable of the given jamo codes and final index.
constexpr int syllableOffset(int initial, int vowel, int finalIndex) {
    return jamo::SyllableCode(initial, vowel, finalIndex) - kFirstSyllable;
}

inline constexpr int kConsonantPictureSize = 16;
inline constexpr int kVowelPictureSize = 18;

std::string utf8(char32_t character);

}  // namespace glyphgen
