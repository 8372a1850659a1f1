// Code page 932 bytes of arbitrary content decoded for display: valid UTF-8 whatever the bytes,
// character by character as DecodeCp932Char walks them, and an exact character converts back to
// its own bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Cp932.h"
#include "vocabulary/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string shown = platform::Cp932ToUtf8(bytes);
    if (!zelpa::IsValidUtf8(shown)) {
        std::abort();
    }
    std::string walked;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto character = platform::DecodeCp932Char(bytes.substr(at));
        if (!character) {
            walked += "\xEF\xBF\xBD";
            ++at;
            continue;
        }
        if (character->length < 1 || character->length > 2 || at + character->length > size) {
            std::abort();
        }
        const std::string_view own = bytes.substr(at, character->length);
        if (character->exact && platform::Utf8ToCp932(character->utf8) != std::string(own)) {
            std::abort();
        }
        walked += character->utf8;
        at += character->length;
    }
    if (walked != shown) {
        std::abort();
    }
    return 0;
}
