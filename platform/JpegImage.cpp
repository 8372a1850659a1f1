#include "platform/JpegImage.h"

#include <turbojpeg.h>

#include <limits>
#include <memory>
#include <type_traits>

namespace platform {
namespace {

struct THandleDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TDecompressor = std::unique_ptr<std::remove_pointer_t<tjhandle>, THandleDeleter>;

constexpr std::uint64_t kBytesPerPixel = 3;

}  // namespace

std::optional<TRgbImage> DecodeJpeg(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<unsigned long>::max()) {
        return std::nullopt;
    }
    const TDecompressor decompressor(tjInitDecompress());
    if (!decompressor) {
        return std::nullopt;
    }
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourSpace = 0;
    if (tjDecompressHeader3(decompressor.get(), bytes.data(), size, &width, &height, &subsampling,
                            &colourSpace) != 0) {
        return std::nullopt;
    }
    // A tables-only stream passes the header read without giving a size.
    if (width <= 0 || height <= 0 || width > kMaxJpegSide || height > kMaxJpegSide) {
        return std::nullopt;
    }
    const std::uint64_t pixelBytes =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * kBytesPerPixel;
    if (pixelBytes > kMaxJpegPixelBytes) {
        return std::nullopt;
    }

    TRgbImage image;
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(static_cast<std::size_t>(pixelBytes));
    // Stopping at the first warning keeps damaged data from being patched over with grey, and
    // limiting the scans keeps a crafted progressive file from taking unbounded time.
    const int flags = TJFLAG_ACCURATEDCT | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(decompressor.get(), bytes.data(), size, image.Pixels.data(), width,
                      width * static_cast<int>(kBytesPerPixel), height, TJPF_RGB, flags) != 0) {
        return std::nullopt;
    }
    return image;
}

}  // namespace platform
