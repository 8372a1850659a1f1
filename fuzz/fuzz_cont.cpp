// cont.dat of arbitrary bytes: the position read is a word index or 0, and writing a position
// replaces the first line alone, keeping every further line of a file within the bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/SafeFile.h"
#include "support_file.h"
#include "trainer/Runs.h"
#include "vocabulary/TextLines.h"

using namespace zelpa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TFuzzFile cont("cont.dat");
    const std::filesystem::path& path = cont.Holding(data, size);
    // A file beyond the bound counts as missing: position 0, replaced by the position alone.
    const bool read = size <= kLargestContFile;
    const std::int32_t position = ReadStudyPosition(path);
    if (position < 0 || (!read && position != 0)) {
        std::abort();
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    TTextLines before = read ? SplitLines(text) : TTextLines();
    const std::int32_t written = static_cast<std::int32_t>(size * 7);
    WriteStudyPosition(path, written);
    TTextLines after = SplitLines(platform::ReadFileWhole(path));
    if (ReadStudyPosition(path) != written || after.empty() ||
        after.front() != std::to_string(written)) {
        std::abort();
    }
    if (!before.empty()) {
        before.pop_front();
    }
    after.pop_front();
    if (before != after) {
        std::abort();
    }
    return 0;
}
