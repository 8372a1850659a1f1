#include "trainer/Judge.h"

#include <algorithm>

namespace zelpa {
namespace {

std::vector<TTango*> SameKorean(TTangoList& material, const TTango& word) {
    std::vector<TTango*> found;
    material.FindByHangul(word.Hangul, found);
    return found;
}

std::vector<TTango*> SameJapanese(TTangoList& material, const TTango& word) {
    std::vector<TTango*> found;
    material.FindByJapan(word.Japan, found);
    return found;
}

}  // namespace

bool JudgeJapanese(TTangoList& material, const TTango& word, std::string_view answer) {
    const std::vector<TTango*> candidates = SameKorean(material, word);
    return std::any_of(candidates.begin(), candidates.end(),
                       [answer](const TTango* candidate) { return candidate->Japan == answer; });
}

bool JudgeKorean(TTangoList& material, const TTango& word, std::vector<std::int32_t> typed) {
    if (!typed.empty() && typed.back() == 0) {
        typed.pop_back();
    }
    const std::vector<TTango*> candidates = SameJapanese(material, word);
    return std::any_of(candidates.begin(), candidates.end(),
                       [&typed](const TTango* candidate) { return candidate->Hangul == typed; });
}

std::string JapaneseAnswers(TTangoList& material, const TTango& word) {
    std::string answers;
    const std::vector<TTango*> candidates = SameKorean(material, word);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        answers += (i > 0 ? "," : "") + candidates[i]->Japan;
    }
    return answers;
}

std::vector<std::int32_t> KoreanAnswers(TTangoList& material, const TTango& word) {
    std::vector<std::int32_t> answers;
    const std::vector<TTango*> candidates = SameJapanese(material, word);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i > 0) {
            answers.push_back(' ');
        }
        answers.insert(answers.end(), candidates[i]->Hangul.begin(), candidates[i]->Hangul.end());
    }
    return answers;
}

}  // namespace zelpa
