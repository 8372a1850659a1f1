// config.dat of arbitrary bytes: the remembered path is the file's first line, and looking it up
// among the found materials gives an index inside the list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support_file.h"
#include "trainer/Kyozai.h"

using namespace zelpa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TFuzzFile config("config.dat");
    const std::string remembered = ReadRememberedPath(config.Holding(data, size));
    if (remembered.find_first_of("\r\n") != std::string::npos) {
        std::abort();
    }
    const std::vector<std::string> paths = {"/a/x.ktg", "/a/X.KTG", remembered + "x"};
    if (RememberedIndex(paths, remembered) >= paths.size()) {
        std::abort();
    }
    // Written back, the path reads as itself.
    WriteRememberedPath(config.Path(), remembered);
    if (ReadRememberedPath(config.Path()) != remembered) {
        std::abort();
    }
    return 0;
}
