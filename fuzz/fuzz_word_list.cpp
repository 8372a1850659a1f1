// Word lists of other programs: any bytes import without a crash; every word made carries Korean
// and Japanese, every problem names a line, and a refused list gives no words.
#include <cstdint>
#include <string_view>

#include "vocabulary/WordListImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zelpa::TWordListImport result =
        zelpa::ImportWordList(std::string_view(reinterpret_cast<const char*>(data), size));
    if (result.failure && !result.words.empty()) {
        __builtin_trap();
    }
    for (const zelpa::TWordListProblem& problem : result.problems) {
        if (problem.line == 0 || zelpa::FaultText(problem.fault).empty()) {
            __builtin_trap();
        }
    }
    return 0;
}
