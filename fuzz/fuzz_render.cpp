// The glyph renderer fed arbitrary code points (4 bytes each) into a line of a width the first
// byte chooses: from white sheets every value draws white, and nothing beyond the line is touched.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "keyboard/GlyphGrid.h"
#include "keyboard/GlyphRenderer.h"

using namespace zelpa;

namespace {

// A white 1-bit picture of its own memory, with the stride Qt gives (whole 32-bit words).
struct TPicture {
    TPicture(int width, int height)
        : width(width),
          height(height),
          stride((width + 31) / 32 * 4),
          bits(static_cast<std::size_t>(stride * height)) {}
    TMonoConstView ConstView() const { return {bits.data(), width, height, stride}; }
    int width;
    int height;
    int stride;
    std::vector<std::uint8_t> bits;
};

const TGlyphRenderer& Renderer() {
    static const std::vector<TPicture> sheets = [] {
        std::vector<TPicture> pictures;
        for (int i = 0; i < TGlyphRenderer::kSheetCount; ++i) {
            pictures.emplace_back(glyphgrid::kSheetWidth + (i == glyphgrid::kWideSheet),
                                  glyphgrid::kSheetHeight);
        }
        return pictures;
    }();
    static const std::vector<TPicture> jamo(TGlyphRenderer::kJamoCount, TPicture(16, 16));
    static const TGlyphRenderer renderer = [] {
        std::array<TMonoConstView, TGlyphRenderer::kSheetCount> sheetViews;
        std::array<TMonoConstView, TGlyphRenderer::kJamoCount> jamoViews;
        for (std::size_t i = 0; i < sheetViews.size(); ++i) {
            sheetViews[i] = sheets[i].ConstView();
        }
        for (std::size_t i = 0; i < jamoViews.size(); ++i) {
            jamoViews[i] = jamo[i].ConstView();
        }
        return TGlyphRenderer(sheetViews, jamoViews);
    }();
    return renderer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int width = data[0] * 4;
    std::vector<std::int32_t> codes((size - 1) / 4);
    std::memcpy(codes.data(), data + 1, codes.size() * 4);
    // A guard byte after the line shows any write beyond it.
    constexpr int kHeight = 24;
    constexpr std::uint8_t kGuard = 0xA5;
    const int stride = (width + 31) / 32 * 4;
    std::vector<std::uint8_t> line(static_cast<std::size_t>(stride * kHeight) + 1);
    line.back() = kGuard;
    Renderer().Draw(&codes, {line.data(), width, kHeight, stride});
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] != 0) {
            std::abort();
        }
    }
    if (line.back() != kGuard) {
        std::abort();
    }
    return 0;
}
