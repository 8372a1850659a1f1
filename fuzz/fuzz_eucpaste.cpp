// The EUC-KR and UTF-16 paste scans on arbitrary clipboard data, with a small table that also
// pairs a code whose trail byte is the terminator and a compatibility jamo. The EUC-KR scan must
// agree with a reading written here from the rule alone; what the UTF-16 paste read must read the
// same once copied and pasted again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "keyboard/Jamo.h"
#include "keyboard/TextForms.h"

using namespace zelpa;

namespace {

const TUni2Euc& Table() {
    static const TUni2Euc table = [] {
        // count 4, then B0A1 -> AC00 (가), B000 -> 1234, 2020 -> 0041, A4BB -> 314B (ㅋ)
        const std::string bytes(
            "\x04\x00\x00\x00\xA1\xB0\x00\xAC\x00\xB0\x34\x12\x20\x20\x41\x00\xBB\xA4\x4B\x31", 20);
        std::istringstream in(bytes);
        TUni2Euc loaded;
        loaded.LoadTable(in);
        return loaded;
    }();
    return table;
}

// The plain reading: up to the first zero byte, a byte below 0x80 is one element and any other
// byte pairs with the next one when that is 0x80 or above too, else with a zero byte.
std::vector<std::int32_t> ReadOneByOne(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    std::vector<std::int32_t> codes;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            codes.push_back(lead);
            ++i;
            continue;
        }
        const auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const unsigned char trail = next >= 0x80 ? next : 0;
        codes.push_back(
            jamo::ConjoiningJamo(Table().EucToUni(static_cast<std::uint16_t>(lead << 8 | trail))));
        i += trail != 0 ? 2 : 1;
    }
    return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::int32_t> codes;
    AppendEucKrText(bytes, Table(), codes);
    if (codes != ReadOneByOne(bytes)) {
        std::abort();
    }

    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    codes.clear();
    AppendUtf16Text(units, codes);
    if (codes.size() != std::min(units.find(u'\0'), units.size())) {
        std::abort();
    }
    std::vector<std::int32_t> again;
    AppendUtf16Text(Utf16Text(codes), again);
    if (again != codes) {
        std::abort();
    }
    return 0;
}
