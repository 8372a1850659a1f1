#pragma once

#include <QImage>
#include <cstdint>
#include <span>

namespace platform {

// The JPEG picture held in `bytes` as a QImage::Format_RGB888 image, or a null QImage when they
// are not a whole JPEG picture or describe one larger than DecodeJpeg accepts; the caller then
// keeps its plain background colour.
QImage JpegPicture(std::span<const std::uint8_t> bytes);

}  // namespace platform
