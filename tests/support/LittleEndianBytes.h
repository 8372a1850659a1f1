#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/LittleEndian.h"

// Builds binary test files field by field, integers little-endian as the programs store them.
class TLittleEndianBytes {
  public:
    TLittleEndianBytes& Int32(std::int32_t value) {
        platform::AppendLe(FBytes, static_cast<std::uint32_t>(value));
        return *this;
    }
    TLittleEndianBytes& UInt16(std::uint16_t value) {
        platform::AppendLe(FBytes, value, 2);
        return *this;
    }
    TLittleEndianBytes& Raw(std::string_view bytes) {
        FBytes += bytes;
        return *this;
    }

    const std::string& Bytes() const { return FBytes; }

  private:
    std::string FBytes;
};
