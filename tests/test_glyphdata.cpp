// Checks the committed glyph sheets and jamo pictures that the text line draws from: sizes, 1-bit
// black-on-white pictures, every syllable present and told apart, gaps white.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <array>
#include <bitset>
#include <string>
#include <unordered_map>
#include <vector>

namespace zelpa {
namespace {

// The grid holds 19 × 21 × 28 cells, matching the Unicode Hangul syllable order. A syllable's
// index is sheet × 588 + vowel row × 28 + final column, so the 11172 syllables fill every sheet
// exactly.
constexpr int kSheetCount = 19;
constexpr int kVowels = 21;
constexpr int kFinals = 28;
constexpr int kSyllables = kSheetCount * kVowels * kFinals;
// Each cell draws an 18 × 18 glyph. With pitches of 28 and 24, the white gaps are 10 pixels
// between columns and 6 between rows. That gives the sheet size: 27 × 28 + 18 = 774 wide and 20 ×
// 24 + 18 = 498 high.
constexpr int kGlyph = 18;
constexpr int kColumnPitch = 28;
constexpr int kRowPitch = 24;
constexpr int kSheetWidth = 774;
constexpr int kSheetHeight = 498;
// Sheet 17 is one pixel wider, at 775. The gap test treats that extra column (x = 774) as gap, so
// it must be white.
constexpr int kWideSheet = 17;
constexpr int kDrawnJamo = 16;
// The least Hamming distance allowed between the 18 × 18 bitmaps of two syllables that differ in
// one jamo.
constexpr int kMinimumNeighbourDistance = 3;

using Cell = std::bitset<kGlyph * kGlyph>;

// ZELPA_DATA_DIR comes from the build. Paths are joined with '/' and given relative to it.
QString dataPath(const std::string& relative) {
    return QString::fromStdString(std::string(ZELPA_DATA_DIR) + "/" + relative);
}

// Zero-pads only within 0..99: 7 gives "07", 18 gives "18".
std::string twoDigits(int n) {
    return std::string{char('0' + n / 10), char('0' + n % 10)};
}

// Turns the syllable index into its three UTF-8 bytes for failure messages. Every code point from
// 0xAC00 on needs three bytes. For example, index 0 is 0xAC00: 0xE0|0xA = 0xEA, then 0x80|0x30 =
// 0xB0, then 0x80, which spells 가.
std::string syllableName(int index) {
    const char32_t c = 0xAC00 + index;
    return std::string{char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)),
                       char(0x80 | (c & 0x3F))};
}

// Reads any pixel format through its grey level, so the cell and gap checks do not depend on the
// palette order.
bool isInk(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// A picture as the text line uses it: 1-bit, its two colours pure black and pure white.
void expectOneBitBlackOnWhite(const QImage& image, const std::string& name) {
    // Either bit order is accepted. The colour table must have exactly two entries, which are
    // checked below.
    EXPECT_TRUE(image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB)
        << name << " has format " << image.format();
    ASSERT_EQ(image.colorCount(), 2) << name;
    // Alpha is masked off, so only RGB counts. Black may be entry 0 or entry 1.
    const auto a = image.color(0) & 0xFFFFFF;
    const auto b = image.color(1) & 0xFFFFFF;
    EXPECT_TRUE((a == 0x000000 && b == 0xFFFFFF) || (a == 0xFFFFFF && b == 0x000000)) << name;
}

// Loads all 19 sheets once for the suite. sheet() and cell() are valid only between SetUpTestSuite
// and TearDownTestSuite.
class GlyphSheets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        FSheets = new std::vector<QImage>;
        for (int s = 0; s < kSheetCount; ++s) {
            FSheets->emplace_back(dataPath("glyphs/sheet" + twoDigits(s) + ".png"));
        }
    }
    static void TearDownTestSuite() {
        delete FSheets;
        FSheets = nullptr;
    }

    // No bounds check: s must lie in [0, 19).
    static const QImage& sheet(int s) { return (*FSheets)[s]; }

    // Reads a syllable's 18 × 18 cell as bits, row-major, with set meaning ink. For 한, index
    // 10588: sheet 10588 / 588 = 18, remainder 4, which gives column 4, row 0 and an origin of
    // (112, 0).
    static Cell cell(int index) {
        const QImage& image = sheet(index / (kVowels * kFinals));
        const int x0 = index % kFinals * kColumnPitch;
        const int y0 = index / kFinals % kVowels * kRowPitch;
        Cell bits;
        for (int y = 0; y < kGlyph; ++y) {
            for (int x = 0; x < kGlyph; ++x) {
                bits[y * kGlyph + x] = isInk(image, x0 + x, y0 + y);
            }
        }
        return bits;
    }

    // Reads all 11172 cells once, so the neighbour test compares bitsets instead of re-reading
    // pixels.
    static std::vector<Cell> allCells() {
        std::vector<Cell> cells;
        for (int index = 0; index < kSyllables; ++index) {
            cells.push_back(cell(index));
        }
        return cells;
    }

  private:
    static inline std::vector<QImage>* FSheets = nullptr;
};

// A sheet that fails to load stops the test before its size is read. Only sheet 17 is expected at
// 775 pixels wide.
TEST_F(GlyphSheets, HaveTheGridSizeAndOneBitBlackOnWhite) {
    for (int s = 0; s < kSheetCount; ++s) {
        const std::string name = "sheet" + twoDigits(s);
        ASSERT_FALSE(sheet(s).isNull()) << name << " does not load";
        EXPECT_EQ(sheet(s).width(), s == kWideSheet ? kSheetWidth + 1 : kSheetWidth) << name;
        EXPECT_EQ(sheet(s).height(), kSheetHeight) << name;
        expectOneBitBlackOnWhite(sheet(s), name);
    }
}

// A cell with no pixel of grey below 128 counts as blank.
TEST_F(GlyphSheets, EverySyllableHasInk) {
    for (int index = 0; index < kSyllables; ++index) {
        EXPECT_TRUE(cell(index).any()) << syllableName(index) << " is blank";
    }
}

TEST_F(GlyphSheets, NoTwoSyllablesShareABitmap) {
    // Maps each bitmap to the first index that had it. A failed emplace means an earlier syllable
    // has the same bitmap, and found names that syllable.
    std::unordered_map<Cell, int> owner;
    for (int index = 0; index < kSyllables; ++index) {
        const auto [found, inserted] = owner.emplace(cell(index), index);
        EXPECT_TRUE(inserted) << syllableName(index) << " looks exactly like "
                              << syllableName(found->second);
    }
}

// Syllables one jamo apart (각/갂, 머/미, 툼/틈) must differ by more than a stray pixel or two.
TEST_F(GlyphSheets, SyllablesOneJamoApartDifferInSeveralPixels) {
    const std::vector<Cell> cells = allCells();
    // The three strides pick out the initial, vowel and final of an index. For example, 각 (index
    // 1) in the final part has own = 1, and other = 2 gives neighbour 2, which is 갂.
    constexpr std::array<int, 3> kStrides = {kVowels * kFinals, kFinals, 1};
    constexpr std::array<int, 3> kCounts = {kSheetCount, kVowels, kFinals};
    for (int index = 0; index < kSyllables; ++index) {
        for (std::size_t part = 0; part < kStrides.size(); ++part) {
            const int own = index / kStrides[part] % kCounts[part];
            // Only larger values of the same part are visited, so each pair one jamo apart is
            // checked once. The neighbour differs from index in that part alone.
            for (int other = own + 1; other < kCounts[part]; ++other) {
                const int neighbour = index + (other - own) * kStrides[part];
                // Distance is the number of pixels where exactly one of the two bitmaps has ink.
                const auto distance = (cells[index] ^ cells[neighbour]).count();
                EXPECT_GE(distance, kMinimumNeighbourDistance)
                    << syllableName(index) << " and " << syllableName(neighbour);
            }
        }
    }
}

// A pixel belongs to a cell when x < 774, x % 28 < 18 and y % 24 < 18. For example, x = 20 is a
// gap column, and so is x = 774 on sheet 17.
TEST_F(GlyphSheets, GapsBetweenCellsAreWhite) {
    for (int s = 0; s < kSheetCount; ++s) {
        const QImage& image = sheet(s);
        int inkInGaps = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool inCell =
                    x < kSheetWidth && x % kColumnPitch < kGlyph && y % kRowPitch < kGlyph;
                // Counts rather than stops at the first ink pixel, so the message reports how much
                // ink strayed per sheet.
                inkInGaps += !inCell && isInk(image, x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(inkInGaps, 0) << "sheet" << twoDigits(s);
    }
}

// code is the two-digit number in the file name "jamoNN.png". size is the side of the square
// picture.
struct JamoFile {
    int code;
    int size;
};

// Files 1..19 are 16 × 16 and files 50..70 are 18 × 18: 40 pictures in all.
std::vector<JamoFile> jamoFiles() {
    std::vector<JamoFile> files;
    for (int code = 1; code <= 19; ++code) {
        files.push_back({code, 16});
    }
    for (int code = 50; code <= 70; ++code) {
        files.push_back({code, 18});
    }
    return files;
}

// A file that fails to load stops the test. Otherwise each file must be square at its listed size
// and 1-bit.
TEST(JamoPictures, HaveTheirSizeAndOneBitBlackOnWhite) {
    for (const JamoFile& file : jamoFiles()) {
        const std::string name = "jamo" + twoDigits(file.code);
        const QImage image(dataPath("jamo/" + name + ".png"));
        ASSERT_FALSE(image.isNull()) << name << " does not load";
        EXPECT_EQ(image.size(), QSize(file.size, file.size)) << name;
        expectOneBitBlackOnWhite(image, name);
    }
}

// The text line shows only the top-left 16 x 16 of a picture: each jamo must show there, and
// differ.
TEST(JamoPictures, DrawnSquaresHaveInkAndAreDistinct) {
    // Keyed by the drawn 16 × 16 square only. Two pictures that differ only outside that square
    // count as the same.
    std::unordered_map<std::bitset<kDrawnJamo * kDrawnJamo>, int> owner;
    for (const JamoFile& file : jamoFiles()) {
        const QImage image(dataPath("jamo/jamo" + twoDigits(file.code) + ".png"));
        ASSERT_FALSE(image.isNull()) << file.code;
        std::bitset<kDrawnJamo * kDrawnJamo> drawn;
        for (int y = 0; y < kDrawnJamo; ++y) {
            for (int x = 0; x < kDrawnJamo; ++x) {
                drawn[y * kDrawnJamo + x] = isInk(image, x, y);
            }
        }
        EXPECT_TRUE(drawn.any()) << "jamo " << file.code << " is blank";
        const auto [found, inserted] = owner.emplace(drawn, file.code);
        // found names the earlier jamo whose drawn square is identical.
        EXPECT_TRUE(inserted) << "jamo " << file.code << " looks like jamo " << found->second;
    }
}

}  // namespace
}  // namespace zelpa
