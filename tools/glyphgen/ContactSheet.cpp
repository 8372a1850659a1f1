/*
 * Lays out lines of text as one black-and-white picture for visual checking. Each line is a row of
 * fixed-width cells, filled with syllables copied from the rendered cells and lone jamo from their
 * pictures. The whole sheet is then enlarged by an integer factor. Characters that are neither a
 * syllable nor a lone jamo stay blank.
 */
#include "ContactSheet.h"

#include <algorithm>

#include "Hangul.h"

namespace glyphgen {

namespace {

constexpr int kLineHeight = 24;
constexpr int kLineGap = 8;
constexpr int kMargin = 8;

// Linear search by code; it returns null when no picture has that code, which drawCharacter treats
// as nothing to draw.
const MonoBitmap* jamoPicture(const std::vector<JamoPicture>& jamo, int code) {
    const auto found = std::ranges::find(jamo, code, &JamoPicture::code);
    return found != jamo.end() ? &found->picture : nullptr;
}

void drawCharacter(MonoBitmap& sheet, int x, int y, char32_t c, const SyllableCells& syllables,
                   const std::vector<JamoPicture>& jamo) {
    const auto code = static_cast<std::int32_t>(c);
    const MonoBitmap* picture = nullptr;
    // A syllable's cell index is its offset from kFirstSyllable. Other characters go through
    // JamoOfLoneCode, where 0 means no jamo, so spaces draw nothing.
    if (jamo::IsSyllableCode(code)) {
        sheet.paste(syllables[static_cast<std::size_t>(code - kFirstSyllable)], x, y);
    } else if (const int jamoCode = jamo::JamoOfLoneCode(code); jamoCode != 0) {
        picture = jamoPicture(jamo, jamoCode);
    }
    if (picture != nullptr) {
        // Only the top-left kDrawnJamoSize square of the picture is pasted, offset by kJamoLeft
        // and kJamoTop inside the cell.
        sheet.paste(picture->cropped(0, 0, kDrawnJamoSize, kDrawnJamoSize), x + kJamoLeft,
                    y + kJamoTop);
    }
}

}  // namespace

MonoBitmap contactSheet(const SyllableCells& syllables, const std::vector<JamoPicture>& jamo,
                        const std::vector<std::u32string>& lines, int scale) {
    std::size_t longest = 0;
    for (const auto& line : lines) {
        longest = std::max(longest, line.size());
    }
    const int lineCount = static_cast<int>(lines.size());
    // The width fits the longest line, and the height holds each line plus one gap between
    // neighbouring lines. For example, 7 lines give 2*8 + 7*24 + 6*8 = 232 pixels before scaling.
    MonoBitmap sheet(2 * kMargin + static_cast<int>(longest) * kCellWidth,
                     2 * kMargin + lineCount * kLineHeight + (lineCount - 1) * kLineGap);
    for (int row = 0; row < lineCount; ++row) {
        const int y = kMargin + row * (kLineHeight + kLineGap);
        for (std::size_t i = 0; i < lines[row].size(); ++i) {
            drawCharacter(sheet, kMargin + static_cast<int>(i) * kCellWidth, y, lines[row][i],
                          syllables, jamo);
        }
    }
    return sheet.scaled(scale);
}

}  // namespace glyphgen
