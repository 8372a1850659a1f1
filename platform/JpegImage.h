#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// A decoded picture: RGB, 3 bytes a pixel, rows top to bottom without padding.
struct TRgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
};

// The largest picture DecodeJpeg accepts: neither side above kMaxJpegSide and a pixel buffer of
// at most kMaxJpegPixelBytes, so a small file cannot make the decoder allocate without bound.
inline constexpr int kMaxJpegSide = 8192;
inline constexpr std::uint64_t kMaxJpegPixelBytes = 64u << 20;

// Decodes a JPEG picture held in memory, or std::nullopt when the bytes are empty, damaged,
// truncated, not 8-bit colour or greyscale, or describe a picture above the limits. A decoder
// warning counts as a failure, so a picture is never returned partly filled in.
std::optional<TRgbImage> DecodeJpeg(std::span<const std::uint8_t> bytes);

}  // namespace platform
