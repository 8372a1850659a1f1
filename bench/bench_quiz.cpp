// One step of a Japanese-to-Korean quiz on a large material, as the learner waits for it: the
// typed answer judged, the answer recorded, the next pending word found and its line drawn by
// the keyboard window into the study window's image. Goal: 1 ms at 100,000 words.
#include <benchmark/benchmark.h>

#include "keyboard/Fkeybord.h"
#include "platform/Widgets.h"
#include "trainer/Judge.h"
#include "vocabulary/Tango.h"

using namespace zelpa;

namespace {

void BM_JudgeAndNext(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    TTangoList material;
    for (std::int32_t i = 0; i < count; ++i) {
        TTango& word = material.AddNewWord();
        word.Japan = "\x82\xA0" + std::to_string(i);
        word.Hangul = {0xAC00 + i % 11172, 0xB098, 0xB2E4};
    }
    TRirekiList& history = material.RirekiJ2K;
    TfrmKeyboard keyboard("bench.dat");
    platform::TImage line;
    line.resize(456, 24);
    history.StartRun(count, count, true, false);
    std::int32_t position = 0;
    std::vector<std::int32_t> typed{0xAC00, 0xB098, 0xB2E4, 0};
    for (auto _ : state) {
        if (position >= count) {
            state.PauseTiming();
            history.StartRun(count, count, true, false);
            position = 0;
            state.ResumeTiming();
        }
        const std::int32_t index = history.NextPending(position, false);
        TTango& word = *material.Objects(index);
        keyboard.ShowCodes(line, &word.Hangul);
        const bool right = JudgeKorean(material, word, typed);
        history.RecordAnswer(index, right);
        ++position;
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_JudgeAndNext)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
