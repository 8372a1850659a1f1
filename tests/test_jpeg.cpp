// The JPEG decoder: the committed menu picture, pictures made here round-tripping to their
// colours, the size limits on both sides, and damaged, truncated or foreign bytes refused without
// a crash.
#include "platform/JpegImage.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {
namespace {

using TBytes = std::vector<std::uint8_t>;

struct TCompressorDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// A JPEG picture of `pixels` (packed, in `pixelFormat`), or an empty buffer when it fails.
TBytes Compress(int width, int height, const TBytes& pixels, int pixelFormat, int subsampling,
                int quality = 95, int flags = 0) {
    const std::unique_ptr<std::remove_pointer_t<tjhandle>, TCompressorDeleter> compressor(
        tjInitCompress());
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int result = tjCompress2(compressor.get(), pixels.data(), width, 0, height, pixelFormat,
                                   &jpeg, &size, subsampling, quality, flags);
    TBytes bytes;
    if (result == 0) {
        bytes.assign(jpeg, jpeg + size);
    }
    tjFree(jpeg);
    return bytes;
}

// Four flat colours in 16-pixel squares, so rows or columns taken in the wrong order or at the
// wrong stride show, and every 4:2:0 block is flat.
constexpr std::array<std::array<std::uint8_t, 3>, 4> kPalette{{
    {200, 40, 40},
    {40, 160, 60},
    {50, 70, 200},
    {240, 220, 120},
}};
constexpr int kSquare = 16;

int PaletteIndex(int x, int y) {
    return (x / kSquare) % 2 + 2 * ((y / kSquare) % 2);
}

TBytes Squares(int width, int height) {
    TBytes pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto& colour = kPalette[PaletteIndex(x, y)];
            pixels.insert(pixels.end(), colour.begin(), colour.end());
        }
    }
    return pixels;
}

// Whether every pixel within 2 of (x, y) has the same colour: chroma upsampling blends across
// the edges between squares, so only pixels away from them keep their colour exactly.
bool FarFromEdge(int x, int y, int width, int height) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int nx = std::clamp(x + dx, 0, width - 1);
            const int ny = std::clamp(y + dy, 0, height - 1);
            if (PaletteIndex(nx, ny) != PaletteIndex(x, y)) {
                return false;
            }
        }
    }
    return true;
}

int Luma(const std::array<std::uint8_t, 3>& rgb) {
    return (299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2] + 500) / 1000;
}

// Offset of the first marker `code` (the byte after 0xFF) in a JPEG stream made here.
std::size_t MarkerOffset(const TBytes& jpeg, std::uint8_t code) {
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == code) {
            return i;
        }
    }
    ADD_FAILURE() << "no marker " << int(code);
    return 0;
}

// The picture with its frame header claiming another size; the scan data still holds the old one.
TBytes WithClaimedSize(TBytes jpeg, int width, int height) {
    const std::size_t frame = MarkerOffset(jpeg, 0xC0);
    jpeg[frame + 5] = static_cast<std::uint8_t>(height >> 8);
    jpeg[frame + 6] = static_cast<std::uint8_t>(height & 0xFF);
    jpeg[frame + 7] = static_cast<std::uint8_t>(width >> 8);
    jpeg[frame + 8] = static_cast<std::uint8_t>(width & 0xFF);
    return jpeg;
}

TBytes SquaresJpeg() {
    return Compress(32, 32, Squares(32, 32), TJPF_RGB, TJSAMP_420);
}

TBytes Random(std::size_t size, unsigned seed) {
    TBytes bytes(size);
    std::uint32_t state = seed;
    for (std::uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

TEST(DecodeJpeg, CommittedMenuPictureFillsTheWindowAndStaysLight) {
    std::ifstream in(ZELPA_SOURCE_DIR "/data/menu.jpg", std::ios::binary);
    ASSERT_TRUE(in);
    const TBytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<TRgbImage> image = DecodeJpeg(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width, 349);
    EXPECT_EQ(image->Height, 363);
    ASSERT_EQ(image->Pixels.size(), 349u * 363u * 3u);
    // The teal title is drawn straight onto it: every pixel stays light, far from the teal.
    int darkest = 255;
    for (std::size_t i = 0; i < image->Pixels.size(); i += 3) {
        darkest =
            std::min(darkest, Luma({image->Pixels[i], image->Pixels[i + 1], image->Pixels[i + 2]}));
    }
    EXPECT_GE(darkest, 200);
}

TEST(DecodeJpeg, PicturesRoundTripToTheirColours) {
    struct TCase {
        int Width;
        int Height;
        int Subsampling;
    };
    // Sizes off the 8 and 16 pixel blocks and rows of a length not a multiple of 4 bytes.
    const TCase cases[] = {
        {1, 1, TJSAMP_444},   {35, 21, TJSAMP_444},  {35, 21, TJSAMP_420},
        {16, 40, TJSAMP_420}, {35, 21, TJSAMP_GRAY}, {1, 1, TJSAMP_GRAY},
    };
    constexpr int kTolerance = 6;
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height) + " subsampling " +
                     std::to_string(c.Subsampling));
        const TBytes jpeg =
            Compress(c.Width, c.Height, Squares(c.Width, c.Height), TJPF_RGB, c.Subsampling);
        ASSERT_FALSE(jpeg.empty());
        const std::optional<TRgbImage> image = DecodeJpeg(jpeg);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->Width, c.Width);
        ASSERT_EQ(image->Height, c.Height);
        ASSERT_EQ(image->Pixels.size(), std::size_t(c.Width) * c.Height * 3);
        for (int y = 0; y < c.Height; ++y) {
            for (int x = 0; x < c.Width; ++x) {
                if (!FarFromEdge(x, y, c.Width, c.Height)) {
                    continue;
                }
                const auto& source = kPalette[PaletteIndex(x, y)];
                const std::uint8_t* pixel = &image->Pixels[(std::size_t(y) * c.Width + x) * 3];
                for (int channel = 0; channel < 3; ++channel) {
                    const int expected =
                        c.Subsampling == TJSAMP_GRAY ? Luma(source) : source[channel];
                    ASSERT_LE(std::abs(pixel[channel] - expected), kTolerance)
                        << "pixel " << x << "," << y << " channel " << channel;
                }
            }
        }
    }
}

TEST(DecodeJpeg, SizeLimitsHoldOnBothSides) {
    struct TCase {
        int Width;
        int Height;
        bool Accepted;
    };
    const TCase cases[] = {
        {kMaxJpegSide, 1, true},
        {kMaxJpegSide + 1, 1, false},
        {1, kMaxJpegSide, true},
        {1, kMaxJpegSide + 1, false},
        // 8192 x 2730 x 3 bytes is just under 64 MiB, one row more just over.
        {kMaxJpegSide, 2730, true},
        {kMaxJpegSide, 2731, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        const TBytes grey(std::size_t(c.Width) * c.Height, 128);
        const TBytes jpeg = Compress(c.Width, c.Height, grey, TJPF_GRAY, TJSAMP_GRAY, 50);
        ASSERT_FALSE(jpeg.empty());
        const std::optional<TRgbImage> image = DecodeJpeg(jpeg);
        ASSERT_EQ(image.has_value(), c.Accepted);
        if (image) {
            EXPECT_EQ(image->Pixels.size(), std::size_t(c.Width) * c.Height * 3);
        }
    }
}

TEST(DecodeJpeg, DamagedTruncatedAndForeignBytesAreRefused) {
    const TBytes jpeg = SquaresJpeg();
    ASSERT_FALSE(jpeg.empty());
    ASSERT_TRUE(DecodeJpeg(jpeg));
    const std::size_t frame = MarkerOffset(jpeg, 0xC0);
    const std::size_t scan = MarkerOffset(jpeg, 0xDA);
    const auto cut = [&jpeg](std::size_t length) {
        return TBytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(length));
    };
    const auto withByte = [&jpeg](std::size_t offset, std::uint8_t value) {
        TBytes copy = jpeg;
        copy[offset] = value;
        return copy;
    };
    TBytes tablesOnly = cut(frame);
    tablesOnly.insert(tablesOnly.end(), {0xFF, 0xD9});
    TBytes soiThenRandom{0xFF, 0xD8};
    const TBytes noise = Random(2000, 7);
    soiThenRandom.insert(soiThenRandom.end(), noise.begin(), noise.end());
    TBytes cmykPixels(32 * 32 * 4, 90);
    const TBytes cmyk = Compress(32, 32, cmykPixels, TJPF_CMYK, TJSAMP_444);
    ASSERT_FALSE(cmyk.empty());

    const std::vector<std::pair<std::string, TBytes>> cases = {
        {"empty", {}},
        {"start marker only", {0xFF, 0xD8}},
        {"random bytes", Random(2000, 3)},
        {"start marker and random bytes", soiThenRandom},
        {"text", {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'}},
        {"cut inside the tables", cut(frame / 2)},
        {"cut before the frame header ends", cut(frame + 6)},
        {"cut at the scan header", cut(scan)},
        {"cut halfway through the scan", cut(scan + (jpeg.size() - scan) / 2)},
        {"end marker missing", cut(jpeg.size() - 2)},
        {"end marker half missing", cut(jpeg.size() - 1)},
        {"tables only, no picture", tablesOnly},
        {"12-bit samples", withByte(frame + 4, 12)},
        {"zero width", WithClaimedSize(jpeg, 0, 32)},
        {"no components", withByte(frame + 9, 0)},
        {"claims 65500 x 65500", WithClaimedSize(jpeg, 65500, 65500)},
        {"claims 8192 x 8192", WithClaimedSize(jpeg, 8192, 8192)},
        {"claims more rows than the scan holds", WithClaimedSize(jpeg, 32, 4000)},
        {"four-channel CMYK", cmyk},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DecodeJpeg(bytes));
    }
}

TEST(DecodeJpeg, AnyDamagedByteGivesARefusalOrAWholePicture) {
    // Damage in the entropy-coded data may still decode to some picture; it must then be whole.
    const TBytes jpeg = SquaresJpeg();
    ASSERT_FALSE(jpeg.empty());
    for (std::size_t offset = 0; offset < jpeg.size(); ++offset) {
        const std::array<std::uint8_t, 3> values{0x00, 0xFF,
                                                 static_cast<std::uint8_t>(jpeg[offset] ^ 0x5A)};
        for (const std::uint8_t value : values) {
            TBytes damaged = jpeg;
            damaged[offset] = value;
            const std::optional<TRgbImage> image = DecodeJpeg(damaged);
            if (image) {
                ASSERT_GT(image->Width, 0) << "offset " << offset;
                ASSERT_GT(image->Height, 0) << "offset " << offset;
                ASSERT_EQ(image->Pixels.size(), std::size_t(image->Width) * image->Height * 3)
                    << "offset " << offset;
            }
        }
    }
}

}  // namespace
}  // namespace platform
