/*
 * Decodes a JPEG picture with DecodeJpeg and copies its packed RGB rows into a QImage, one row at
 * a time, because the QImage's rows are padded while the decoded rows are not.
 */
#include "platform/JpegPicture.h"

#include <cstring>
#include <optional>

#include "platform/JpegImage.h"

namespace platform {

QImage JpegPicture(std::span<const std::uint8_t> bytes) {
    const std::optional<TRgbImage> decoded = DecodeJpeg(bytes);
    if (!decoded) {
        return {};
    }
    QImage picture(decoded->Width, decoded->Height, QImage::Format_RGB888);
    // A failed allocation gives a null image, which is returned as it is.
    if (picture.isNull()) {
        return {};
    }
    // QImage pads every row to 4 bytes; the decoded rows are packed.
    const std::size_t rowBytes = static_cast<std::size_t>(decoded->Width) * 3;
    for (int y = 0; y < decoded->Height; ++y) {
        // For width 5, each row copies 15 bytes into a scan line of 16.
        std::memcpy(picture.scanLine(y), decoded->Pixels.data() + rowBytes * y, rowBytes);
    }
    return picture;
}

}  // namespace platform
