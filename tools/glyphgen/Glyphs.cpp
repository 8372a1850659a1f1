/*
 * Builds and checks the Hangul syllable cells for the glyph sheets. renderSyllables renders
 * syllables in code order, so a cell's index is its offset from kFirstSyllable.
 * applySyllablePatches then replaces chosen cells with hand-drawn art. findFaults reports blank
 * cells, exact duplicates, and syllables too close to a neighbour one jamo away. composeSheet lays
 * out the cells of one initial by vowel and final, and jamoPictures turns the jamo art into square
 * pictures.
 */
#include "Glyphs.h"

#include <map>
#include <stdexcept>

#include "Hangul.h"
#include "JamoArt.h"
#include "SyllablePatches.h"

namespace glyphgen {

namespace {

// Only a's dimensions are walked, so b must be at least as large.
int pixelDistance(const MonoBitmap& a, const MonoBitmap& b) {
    int distance = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            distance += a.at(x, y) != b.at(x, y) ? 1 : 0;
        }
    }
    return distance;
}

std::string describe(int index) {
    return utf8(kFirstSyllable + static_cast<char32_t>(index));
}

// Indices of the syllables after this one that differ from it in exactly one jamo.
std::vector<int> laterNeighbours(int index) {
    const jamo::Syllable parts = jamo::SplitSyllable(kFirstSyllable + index);
    std::vector<int> neighbours;
    // Each loop raises exactly one part, and a larger part always gives a larger offset. So
    // findFaults compares each pair of neighbours once, from the lower index.
    for (int other = parts.initial + 1; other <= jamo::H; ++other) {
        neighbours.push_back(syllableOffset(other, parts.vowel, parts.finalIndex));
    }
    for (int other = parts.vowel + 1; other <= jamo::I; ++other) {
        neighbours.push_back(syllableOffset(parts.initial, other, parts.finalIndex));
    }
    for (int other = parts.finalIndex + 1; other < kFinalCount; ++other) {
        neighbours.push_back(syllableOffset(parts.initial, parts.vowel, other));
    }
    return neighbours;
}

}  // namespace

SyllableCells renderSyllables(const FontRaster& font, const CellLayout& layout) {
    SyllableCells cells;
    cells.reserve(kSyllableCount);
    for (int index = 0; index < kSyllableCount; ++index) {
        RenderedCell cell = font.render(kFirstSyllable + static_cast<char32_t>(index), layout);
        // Any ink cut off at the cell edge aborts the whole run, naming the syllable.
        if (cell.inkOutside > 0) {
            throw std::runtime_error(describe(index) + " does not fit its cell");
        }
        cells.push_back(std::move(cell.bitmap));
    }
    return cells;
}

void applySyllablePatches(SyllableCells& cells) {
    for (const SyllablePatch& patch : syllablePatches()) {
        // at() throws std::out_of_range when a patch names a code outside the cell range; a
        // negative offset becomes a huge index.
        cells.at(patch.syllable - kFirstSyllable) = MonoBitmap::fromArt(patch.rows);
    }
}

std::vector<std::string> findFaults(const SyllableCells& cells) {
    std::vector<std::string> faults;
    // Maps each pixel pattern to the first cell that had it, so every later copy is reported
    // against that cell.
    std::map<std::vector<bool>, int> firstOwner;
    for (int index = 0; index < static_cast<int>(cells.size()); ++index) {
        const MonoBitmap& cell = cells[index];
        if (cell.isBlank()) {
            faults.push_back(describe(index) + ": blank cell");
        }
        std::vector<bool> key;
        for (int y = 0; y < cell.height(); ++y) {
            for (int x = 0; x < cell.width(); ++x) {
                key.push_back(cell.at(x, y));
            }
        }
        const auto [owner, inserted] = firstOwner.emplace(std::move(key), index);
        if (!inserted) {
            faults.push_back(describe(index) + ": same bitmap as " + describe(owner->second));
        }
        for (int neighbour : laterNeighbours(index)) {
            const int distance = pixelDistance(cell, cells[neighbour]);
            // Pairs of syllables one jamo apart that differ in fewer than
            // kMinimumNeighbourDistance pixels are reported as faults.
            if (distance < kMinimumNeighbourDistance) {
                faults.push_back(describe(index) + " and " + describe(neighbour) + " differ in " +
                                 std::to_string(distance) + " pixels");
            }
        }
    }
    return faults;
}

MonoBitmap composeSheet(const SyllableCells& cells, int initial) {
    MonoBitmap sheet(initial == kWideSheet ? kSheetWidth + 1 : kSheetWidth, kSheetHeight);
    for (int vowel = 0; vowel < kVowelCount; ++vowel) {
        for (int final = 0; final < kFinalCount; ++final) {
            // Rows are vowels and columns are finals; initial counts from jamo::G and vowel from
            // jamo::A.
            const int index = syllableOffset(jamo::G + initial, jamo::A + vowel, final);
            sheet.paste(cells[index], final * kColumnPitch, vowel * kRowPitch);
        }
    }
    return sheet;
}

std::vector<JamoPicture> jamoPictures() {
    std::vector<JamoPicture> pictures;
    for (const JamoArt& art : jamoArt()) {
        // Consonants and vowels get squares of different sizes. The art is pasted at the top-left,
        // so wider art is cut off and smaller art leaves white margins.
        const int size = jamo::IsConsonant(art.code) ? kConsonantPictureSize : kVowelPictureSize;
        MonoBitmap picture(size, size);
        picture.paste(MonoBitmap::fromArt(art.rows), 0, 0);
        pictures.push_back({art.code, std::move(picture)});
    }
    return pictures;
}

}  // namespace glyphgen
