#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Integers in the programs' binary files are little-endian; these read and write them whatever
// the machine's own byte order.

inline std::uint16_t ReadLe16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

inline std::int32_t ReadLe32(const unsigned char* bytes) {
    return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                     std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
}

inline std::int32_t ReadLe32(const char* bytes) {
    return ReadLe32(reinterpret_cast<const unsigned char*>(bytes));
}

// Stores `value` in the four bytes at `bytes`, lowest first.
inline void StoreLe32(char* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// Appends the low `size` bytes of `value`, lowest first.
inline void AppendLe(std::string& out, std::uint32_t value, int size = 4) {
    for (int i = 0; i < size; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace platform
