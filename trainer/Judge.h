#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/Tango.h"

namespace zelpa {

// Judging a learner's answer to a word of a material. Every word that shares the shown text is a
// candidate, so when two words share a Korean (or Japanese) text either meaning is right for both.

// How answers are compared: exactly (the default), or tolerating the slips that do not make an
// answer another word (the learner's setting ゆるやかな判定).
enum class TJudging { Exact, Tolerant };

// Whether `answer` (code page 932 bytes) equals, byte for byte, the Japanese of a word whose
// Korean is the Korean of `word`; tolerantly, whether it matches that Japanese as
// JapaneseMatchesTolerantly says.
bool JudgeJapanese(TTangoList& material, const TTango& word, std::string_view answer,
                   TJudging judging = TJudging::Exact);

// Whether `typed` (the keyboard's text: committed code points and the one being composed, 0 when
// none) equals, element for element, the Korean of a word whose Japanese is the Japanese of
// `word`. A final 0 only says that nothing is being composed and is no part of the answer.
// Tolerantly, spaces are no part of either.
bool JudgeKorean(TTangoList& material, const TTango& word, std::vector<std::int32_t> typed,
                 TJudging judging = TJudging::Exact);

// The tolerant comparison of a Japanese answer with a stored meaning (both code page 932): both
// are read with full-width letters, digits and signs as their ASCII forms, half-width katakana as
// full-width ones, notes in （ ） or ( ) left out, no spaces at either end and any run of spaces
// (ASCII or ideographic) as one. The answer matches when it equals the meaning so read, or one of
// the alternatives the meaning lists separated by 、 , ， ・ ／ / ; or ；.
bool JapaneseMatchesTolerantly(std::string_view meaning, std::string_view answer);

// The alternatives of a meaning as the tolerant judge reads them (UTF-32, for showing and
// checking); a meaning without notes or separators has itself as its only alternative.
std::vector<std::u32string> TolerantAlternatives(std::string_view meaning);

// The accepted answers, in material order: the Japanese texts joined by ",", and the Korean texts
// joined by one space.
std::string JapaneseAnswers(TTangoList& material, const TTango& word);
std::vector<std::int32_t> KoreanAnswers(TTangoList& material, const TTango& word);

// The Korean texts of the words whose Japanese is the Japanese of `word`, in material order.
std::vector<std::vector<std::int32_t>> KoreanCandidates(TTangoList& material, const TTango& word);

}  // namespace zelpa
