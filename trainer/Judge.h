#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/Tango.h"

namespace zelpa {

// Judging a learner's answer to a word of a material. Every word that shares the shown text is a
// candidate, so when two words share a Korean (or Japanese) text either meaning is right for both.

// Whether `answer` (code page 932 bytes) equals, byte for byte, the Japanese of a word whose
// Korean is the Korean of `word`.
bool JudgeJapanese(TTangoList& material, const TTango& word, std::string_view answer);

// Whether `typed` (the keyboard's text: committed code points and the one being composed, 0 when
// none) equals, element for element, the Korean of a word whose Japanese is the Japanese of
// `word`. A final 0 only says that nothing is being composed and is no part of the answer.
bool JudgeKorean(TTangoList& material, const TTango& word, std::vector<std::int32_t> typed);

// The accepted answers, in material order: the Japanese texts joined by ",", and the Korean texts
// joined by one space.
std::string JapaneseAnswers(TTangoList& material, const TTango& word);
std::vector<std::int32_t> KoreanAnswers(TTangoList& material, const TTango& word);

}  // namespace zelpa
