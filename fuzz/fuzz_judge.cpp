// Tolerant judging and Korean differences: any meaning and answer bytes compare without a crash,
// a meaning that reads as something matches itself, and any two code point lists give one mark
// per letter and no note for equal lists.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "trainer/Judge.h"
#include "trainer/KoreanDiff.h"

namespace {

std::vector<std::int32_t> CodePoints(std::string_view bytes) {
    std::vector<std::int32_t> codes(bytes.size() / 4);
    std::memcpy(codes.data(), bytes.data(), codes.size() * 4);
    return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view meaning = input.substr(0, split);
    const std::string_view answer = split == std::string_view::npos ? "" : input.substr(split + 1);
    zelpa::JapaneseMatchesTolerantly(meaning, answer);
    if (!zelpa::TolerantAlternatives(meaning).empty() &&
        !zelpa::JapaneseMatchesTolerantly(meaning, meaning)) {
        __builtin_trap();
    }

    const std::vector<std::int32_t> typed = CodePoints(meaning.substr(0, 64));
    const std::vector<std::int32_t> accepted = CodePoints(answer.substr(0, 64));
    const zelpa::TKoreanDiff diff = zelpa::DiffKorean(typed, accepted);
    const std::size_t typedLetters = typed.size() - (!typed.empty() && typed.back() == 0);
    if (diff.typedDiffers.size() != typedLetters ||
        diff.acceptedDiffers.size() != accepted.size()) {
        __builtin_trap();
    }
    for (const zelpa::TDiffNote& note : diff.notes) {
        zelpa::NoteText(note);
    }
    if (zelpa::DiffKorean(accepted, accepted).notes.size() != 0 &&
        !(accepted.size() > 0 && accepted.back() == 0)) {
        __builtin_trap();
    }
    return 0;
}
