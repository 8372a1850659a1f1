// JPEG decoder: any bytes decoded or refused without a crash; a decoded picture is within the
// size limits and its pixel buffer holds exactly its rows.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/JpegImage.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<TRgbImage> image = DecodeJpeg(std::span(data, size));
    if (!image) {
        return 0;
    }
    const std::uint64_t expected =
        static_cast<std::uint64_t>(image->Width) * static_cast<std::uint64_t>(image->Height) * 3;
    if (image->Width <= 0 || image->Height <= 0 || image->Width > kMaxJpegSide ||
        image->Height > kMaxJpegSide || expected > kMaxJpegPixelBytes ||
        image->Pixels.size() != expected) {
        __builtin_trap();
    }
    return 0;
}
