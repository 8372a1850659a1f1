/*
 * Implements the black-and-white bitmap, stored as one byte per pixel in row-major order. paste
 * clips to the target picture. cropped builds its result through paste, and scaled builds its
 * result pixel by pixel, so both only write inside the new picture.
 */
#include "MonoBitmap.h"

#include <algorithm>
#include <stdexcept>

namespace glyphgen {

MonoBitmap::MonoBitmap(int width, int height)
    : FWidth(width), FHeight(height), FPixels(static_cast<std::size_t>(width) * height, 0) {}

MonoBitmap MonoBitmap::fromArt(std::span<const std::string_view> rows) {
    const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    MonoBitmap bitmap(width, static_cast<int>(rows.size()));
    for (int y = 0; y < bitmap.height(); ++y) {
        // Each row is checked against the first row's width before its pixels are read, so a short
        // row throws instead of being read past its end.
        if (static_cast<int>(rows[y].size()) != width) {
            throw std::invalid_argument("pixel art rows differ in width");
        }
        for (int x = 0; x < width; ++x) {
            bitmap.set(x, y, rows[y][x] == '#');
        }
    }
    return bitmap;
}

void MonoBitmap::paste(const MonoBitmap& source, int x, int y) {
    for (int sy = 0; sy < source.height(); ++sy) {
        for (int sx = 0; sx < source.width(); ++sx) {
            const int tx = x + sx;
            const int ty = y + sy;
            if (tx >= 0 && tx < FWidth && ty >= 0 && ty < FHeight) {
                set(tx, ty, source.at(sx, sy));
            }
        }
    }
}

MonoBitmap MonoBitmap::cropped(int x, int y, int width, int height) const {
    MonoBitmap part(width, height);
    // Pasting the whole picture shifted by (-x, -y) keeps just the window; parts of the window
    // outside this picture stay white.
    part.paste(*this, -x, -y);
    return part;
}

MonoBitmap MonoBitmap::scaled(int factor) const {
    MonoBitmap large(FWidth * factor, FHeight * factor);
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) {
            // Nearest-neighbour enlargement: each source pixel becomes a factor-by-factor block.
            // For example, with factor 3, large pixel (7, 4) reads source pixel (2, 1).
            large.set(x, y, at(x / factor, y / factor));
        }
    }
    return large;
}

bool MonoBitmap::isBlank() const {
    return std::ranges::none_of(FPixels, [](std::uint8_t pixel) { return pixel != 0; });
}

}  // namespace glyphgen
