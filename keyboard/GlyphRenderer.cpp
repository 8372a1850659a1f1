/*
 * Draws a code point line by whitening the target and then filling one cell per code point from
 * left to right. DrawCell chooses between a block copied from a glyph sheet for a precomposed
 * syllable and a jamo picture for a lone conjoining jamo.
 */
#include "keyboard/GlyphRenderer.h"

#include <algorithm>

#include "keyboard/GlyphGrid.h"

namespace zelpa {

using namespace glyphgrid;

TGlyphRenderer::TGlyphRenderer(const std::array<TMonoConstView, kSheetCount>& sheets,
                               const std::array<TMonoConstView, kJamoCount>& jamo)
    : FSheets(sheets), FJamo(jamo) {}

void TGlyphRenderer::Draw(const std::vector<std::int32_t>* codes, TMonoView target) const {
    ClearMono(target);
    if (!codes)
        return;
    // Rounds up so a partly visible last cell is still drawn; a width of 100 gives (100 + 23) / 24
    // = 5 cells, the fifth starting at x 96.
    const int visibleCells = (target.width + kCellWidth - 1) / kCellWidth;
    const int cells = static_cast<int>(std::min<std::size_t>(codes->size(), visibleCells));
    for (int i = 0; i < cells; ++i)
        DrawCell((*codes)[i], kCellWidth * i, target);
}

void TGlyphRenderer::DrawCell(std::int32_t code, int x, TMonoView target) const {
    if (jamo::IsSyllableCode(code)) {
        const int s = code - kFirstSyllable;
        // For example, 0xAC1C gives s = 28: sheet 0, row 1 and column 0, so the source block
        // starts at (0, 24).
        const int row = s % kSyllablesPerSheet / kFinalCount;
        const int column = s % kFinalCount;
        CopyMonoBlock(FSheets[s / kSyllablesPerSheet], kColumnPitch * column, kRowPitch * row,
                      kGlyphSize, kGlyphSize, target, x, 0);
        return;
    }
    // A code that is neither a syllable nor a lone jamo maps to jamo 0, whose index is -1, so its
    // cell stays white.
    const int picture = jamo::JamoIndex(jamo::JamoOfLoneCode(code));
    if (picture >= 0)
        CopyMonoBlock(FJamo[picture], 0, 0, kDrawnJamoSize, kDrawnJamoSize, target, x + kJamoLeft,
                      kJamoTop);
}

}  // namespace zelpa
