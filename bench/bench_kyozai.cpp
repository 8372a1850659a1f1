// What the menu does with many materials: finding 10,000 files in 1,000 folders, and reading the
// titles of 100 to 1,000 materials of 1,000 words for the material choice; both should grow
// linearly and stay within 50 ms at the larger size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "trainer/Kyozai.h"
#include "vocabulary/Tango.h"

namespace {

// A scratch tree below the system's temporary folder, made once per size.
class TScratchTree {
  public:
    explicit TScratchTree(const std::string& name)
        : FRoot(std::filesystem::temp_directory_path() / ("zelpa-bench-" + name)) {
        std::filesystem::remove_all(FRoot);
        std::filesystem::create_directories(FRoot);
    }
    ~TScratchTree() { std::filesystem::remove_all(FRoot); }
    TScratchTree(const TScratchTree&) = delete;
    TScratchTree& operator=(const TScratchTree&) = delete;

    const std::filesystem::path& Root() const { return FRoot; }
    std::string Dir() const { return FRoot.string() + '/'; }

  private:
    std::filesystem::path FRoot;
};

// `folders` folders of ten files each, every other one a material.
void BM_FindFiles(benchmark::State& state) {
    const auto folders = static_cast<int>(state.range(0));
    TScratchTree tree("find");
    for (int f = 0; f < folders; ++f) {
        const auto folder = tree.Root() / std::to_string(f);
        std::filesystem::create_directory(folder);
        for (int i = 0; i < 10; ++i)
            std::ofstream(folder / (std::to_string(i) + (i % 2 ? ".ktg" : ".txt")));
    }
    for (auto _ : state) {
        std::vector<std::string> found;
        zelpa::FindFiles(tree.Dir(), ".ktg", true, &found);
        zelpa::SortIgnoringAsciiCase(found);
        benchmark::DoNotOptimize(found.data());
    }
    state.SetComplexityN(folders * 10);
}
BENCHMARK(BM_FindFiles)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ChoiceTitles(benchmark::State& state) {
    const auto materials = static_cast<int>(state.range(0));
    TScratchTree tree("titles");
    zelpa::TTangoList material;
    material.Title = "\x8A\xEE\x96\x7B";
    for (int i = 0; i < 1000; ++i) {
        zelpa::TTango& word = material.AddNewWord();
        word.Japan = "\x82\xA0" + std::to_string(i);
        word.Hangul = {0xAC00 + i, 0xB098};
    }
    std::vector<std::string> paths;
    for (int i = 0; i < materials; ++i) {
        paths.push_back(tree.Dir() + "m" + std::to_string(i) + ".ktg");
        material.SaveToFile(paths.back());
    }
    for (auto _ : state) {
        std::size_t length = 0;
        for (const std::string& path : paths)
            length += zelpa::ReadMaterialTitle(path).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetComplexityN(materials);
}
BENCHMARK(BM_ChoiceTitles)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
