// Material reader: any bytes read without a crash; a material read whole writes and reads back
// to the same words and header, and what stays in memory after the write (empty words dropped,
// histories renumbered, new key) is what the write wrote.
#include <cstdint>
#include <sstream>
#include <string>

#include "vocabulary/Random.h"
#include "vocabulary/Tango.h"

using zelpa::TReadOutcome;
using zelpa::TRirekiList;
using zelpa::TTangoList;

namespace {

bool SameRun(const TRirekiList& a, const TRirekiList& b) {
    return a.Running == b.Running && a.RunSize == b.RunSize && a.Position == b.Position &&
           a.Results == b.Results && a.Order == b.Order && a.Records == b.Records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TTangoList material;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    if (material.ReadFrom(in) != TReadOutcome::Complete) {
        return 0;
    }
    zelpa::SeedRandom(size);
    std::ostringstream out;
    material.WriteTo(out);
    TTangoList copy;
    std::istringstream again(out.str());
    if (copy.ReadFrom(again) != TReadOutcome::Complete || copy.Count() != material.Count() ||
        copy.Title != material.Title || copy.HeadText1 != material.HeadText1 ||
        copy.Key != material.Key || !SameRun(copy.RirekiJ2K, material.RirekiJ2K) ||
        !SameRun(copy.RirekiK2J, material.RirekiK2J)) {
        __builtin_trap();
    }
    for (std::int32_t i = 0; i < copy.Count(); ++i) {
        if (!copy.Objects(i)->SameWord(*material.Objects(i))) {
            __builtin_trap();
        }
    }
    return 0;
}
