// The file name a lesson title of arbitrary bytes gives: when there is one, it is a plain name
// inside the program folder, "TITLE.ktg", UTF-8 without separators or control characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vocabulary/Lesson.h"
#include "vocabulary/Utf8.h"

using namespace zelpa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view title(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> name = LessonFileName(title);
    if (!name) {
        return 0;
    }
    const std::string_view stem = std::string_view(*name).substr(0, name->size() - 4);
    const bool plain = name->ends_with(".ktg") && !stem.empty() && stem != "." && stem != ".." &&
                       name->find_first_of("/\\") == std::string::npos && IsValidUtf8(*name);
    bool control = false;
    for (const char byte : *name) {
        control = control || static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F;
    }
    if (!plain || control) {
        std::abort();
    }
    return 0;
}
