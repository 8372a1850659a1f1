// Opening the results window (成績) of a material with 1,000 finished runs in each direction and
// 50 words missed in the last of each: the window made, filled from both histories, shown and
// painted (the two charts, the missed words drawn from the glyph sheets). Goal: under 50 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>

#include "keyboard/Fkeybord.h"
#include "trainer/Fresults.h"
#include "vocabulary/Tango.h"

using namespace zelpa;

namespace {

constexpr std::int32_t kWords = 200;
constexpr int kRuns = 1000;

void LogRuns(TRirekiList& history) {
    for (int run = 0; run < kRuns; ++run) {
        history.StartRun(kWords, kWords, false, false);
        // Fewer misses as the runs go on, the last with 50.
        const int missed = 50 + (kRuns - 1 - run) % 100;
        for (std::int32_t w = 0; w < kWords; ++w)
            history.RecordAnswer(w, w >= missed);
        history.FinishRun();
    }
}

void BM_OpenResults(benchmark::State& state) {
    TTangoList material;
    for (std::int32_t i = 0; i < kWords; ++i) {
        TTango& word = material.AddNewWord();
        word.Japan = "\x82\xA0" + std::to_string(i);
        word.Hangul = {0xAC00 + i * 37 % 11172, 0xB098, 0xB2E4};
    }
    LogRuns(material.RirekiK2J);
    LogRuns(material.RirekiJ2K);
    QWidget menu;
    TfrmKeyboard keyboard("bench.dat");
    for (auto _ : state) {
        TfrmResults results(&menu, keyboard);
        results.Fill(material);
        results.show();
        benchmark::DoNotOptimize(results.grab());
        QCoreApplication::processEvents();
        results.hide();
    }
}
BENCHMARK(BM_OpenResults)->Unit(benchmark::kMillisecond);

}  // namespace
