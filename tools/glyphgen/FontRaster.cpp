/*
 * Wraps one FreeType face. The constructor starts the library, opens face 0 of the font file and
 * sets the pixel size, throwing std::runtime_error on any FreeType error. The Handles destructor
 * releases the face before the library. render loads and hints one glyph, renders it in
 * monochrome, and copies its ink into a square cell placed by the layout's pen and baseline; ink
 * falling outside the cell is counted rather than kept.
 */
#include "FontRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <stdexcept>

namespace glyphgen {

struct FontRaster::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // The face is released before the library that created it. Either handle may still be null
    // when the constructor threw partway.
    ~Handles() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

namespace {

void check(FT_Error error, const std::string& what) {
    if (error != 0) {
        throw std::runtime_error(what + ": FreeType error " + std::to_string(error));
    }
}

// Monochrome bitmaps pack 8 pixels per byte, high bit first, with pitch bytes per row. For
// example, x = 10 reads bit 7 - 2 = 5 of byte 1.
bool monoPixel(const FT_Bitmap& bitmap, unsigned x, unsigned y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    return ((row[x / 8] >> (7 - x % 8)) & 1) != 0;
}

}  // namespace

FontRaster::FontRaster(const std::string& fontPath, int pixelSize)
    : FHandles(std::make_unique<Handles>()) {
    check(FT_Init_FreeType(&FHandles->library), "initialising FreeType");
    check(FT_New_Face(FHandles->library, fontPath.c_str(), 0, &FHandles->face), fontPath);
    check(FT_Set_Pixel_Sizes(FHandles->face, 0, pixelSize), "setting the pixel size");
}

// The destructor is defaulted here, where Handles is complete, so unique_ptr can delete it.
FontRaster::~FontRaster() = default;

std::string FontRaster::familyName() const {
    return FHandles->face->family_name != nullptr ? FHandles->face->family_name : "";
}

RenderedCell FontRaster::render(char32_t character, const CellLayout& layout) const {
    FT_Face face = FHandles->face;
    const FT_UInt glyph = FT_Get_Char_Index(face, character);
    // Index 0 is the font's missing-glyph slot, so a character the font lacks is reported as an
    // error instead of being drawn as a box.
    if (glyph == 0) {
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
        throw std::runtime_error(std::string("the font has no glyph for ") + name);
    }
    check(FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_MONO), "loading a glyph");
    check(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO), "rendering a glyph");

    const FT_Bitmap& source = face->glyph->bitmap;
    RenderedCell cell{MonoBitmap(layout.size, layout.size), 0};
    // bitmap_left is measured right from the pen and bitmap_top up from the baseline, so the
    // bitmap's top row lands at baseline minus bitmap_top.
    const int left = layout.penX + face->glyph->bitmap_left;
    const int top = layout.baseline - face->glyph->bitmap_top;
    for (unsigned y = 0; y < source.rows; ++y) {
        for (unsigned x = 0; x < source.width; ++x) {
            if (!monoPixel(source, x, y)) {
                continue;
            }
            const int cx = left + static_cast<int>(x);
            const int cy = top + static_cast<int>(y);
            if (cx >= 0 && cx < layout.size && cy >= 0 && cy < layout.size) {
                cell.bitmap.set(cx, cy, true);
            } else {
                ++cell.inkOutside;
            }
        }
    }
    return cell;
}

}  // namespace glyphgen
