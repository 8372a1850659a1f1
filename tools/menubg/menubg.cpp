// menubg OUTPUT.jpg: draws the background picture of the vocabulary trainer's menu window, a
// sheet of cream hanji paper with faint fibres, a pale sun behind the title and two misty ridges
// of hills along the bottom, and writes it as a JPEG file.
//
// Everything comes from a fixed seed, arithmetic and square roots (exactly rounded everywhere);
// no library randomness or trigonometry, so the same libjpeg-turbo writes the same bytes every
// time.

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The menu window: its size and plain background colour, which the picture stays close to so
// the teal title and the grey buttons drawn over it keep their contrast.
constexpr int kWidth = 349;
constexpr int kHeight = 363;
constexpr double kCreamR = 255;
constexpr double kCreamG = 250;
constexpr double kCreamB = 179;

constexpr int kQuality = 90;
constexpr std::uint64_t kSeed = 0x68616e6a69u;  // "hanji"

struct TColour {
    double R = 0;
    double G = 0;
    double B = 0;
};

TColour Mix(const TColour& from, const TColour& to, double amount) {
    return {from.R + (to.R - from.R) * amount, from.G + (to.G - from.G) * amount,
            from.B + (to.B - from.B) * amount};
}

double Clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

double SmoothStep(double edge0, double edge1, double value) {
    const double t = Clamp01((value - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// SplitMix64: small, fast and defined bit for bit, unlike the standard distributions.
class TRandom {
  public:
    explicit TRandom(std::uint64_t seed) : FState(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (FState += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Between(double low, double high) { return low + (high - low) * Unit(); }

  private:
    std::uint64_t FState;
};

// Smooth noise in one dimension: random values on a lattice, eased in between, several octaves.
class TNoise1 {
  public:
    TNoise1(TRandom& random, int points) {
        for (int i = 0; i < points; ++i) {
            FValues.push_back(random.Between(-1, 1));
        }
    }
    double At(double x) const {
        const int count = static_cast<int>(FValues.size());
        const int cell = static_cast<int>(x);
        const double t = SmoothStep(0, 1, x - cell);
        return FValues[cell % count] * (1 - t) + FValues[(cell + 1) % count] * t;
    }
    // `octaves` layers, each twice as fine and half as strong; x >= 0, scale in pixels.
    double Fractal(double x, double scale, int octaves) const {
        double sum = 0;
        double weight = 1;
        double total = 0;
        for (int octave = 0; octave < octaves; ++octave) {
            sum += At(x / scale + octave * 7.31) * weight;
            total += weight;
            scale /= 2;
            weight /= 2;
        }
        return sum / total;
    }

  private:
    std::vector<double> FValues;
};

// Smooth noise in two dimensions on a wrapping lattice, for the cloudy formation of the paper.
class TNoise2 {
  public:
    TNoise2(TRandom& random, int side) : FSide(side) {
        for (int i = 0; i < side * side; ++i) {
            FValues.push_back(random.Between(-1, 1));
        }
    }
    double At(double x, double y) const {
        const int cx = static_cast<int>(x);
        const int cy = static_cast<int>(y);
        const double tx = SmoothStep(0, 1, x - cx);
        const double ty = SmoothStep(0, 1, y - cy);
        const double top = Value(cx, cy) * (1 - tx) + Value(cx + 1, cy) * tx;
        const double bottom = Value(cx, cy + 1) * (1 - tx) + Value(cx + 1, cy + 1) * tx;
        return top * (1 - ty) + bottom * ty;
    }

  private:
    double Value(int x, int y) const { return FValues[(y % FSide) * FSide + x % FSide]; }

    int FSide;
    std::vector<double> FValues;
};

class TCanvas {
  public:
    TCanvas() : FPixels(static_cast<std::size_t>(kWidth) * kHeight) {}

    TColour& At(int x, int y) { return FPixels[static_cast<std::size_t>(y) * kWidth + x]; }
    void Blend(int x, int y, const TColour& colour, double alpha) {
        At(x, y) = Mix(At(x, y), colour, Clamp01(alpha));
    }
    std::vector<unsigned char> Bytes() const {
        std::vector<unsigned char> bytes;
        bytes.reserve(FPixels.size() * 3);
        for (const TColour& pixel : FPixels) {
            for (const double channel : {pixel.R, pixel.G, pixel.B}) {
                bytes.push_back(static_cast<unsigned char>(std::clamp(channel + 0.5, 0.0, 255.0)));
            }
        }
        return bytes;
    }

  private:
    std::vector<TColour> FPixels;
};

const TColour kCream{kCreamR, kCreamG, kCreamB};

// The paper: a touch lighter at the top and warmer at the foot, with a faint cloudy formation.
void DrawPaper(TCanvas& canvas, TRandom& random) {
    const TColour top{255, 252, 200};
    const TColour foot{253, 246, 172};
    const TNoise2 formation(random, 16);
    for (int y = 0; y < kHeight; ++y) {
        const double v = static_cast<double>(y) / (kHeight - 1);
        const TColour row = v < 0.5 ? Mix(top, kCream, SmoothStep(0, 0.5, v))
                                    : Mix(kCream, foot, SmoothStep(0.5, 1, v));
        for (int x = 0; x < kWidth; ++x) {
            const double cloud = formation.At(x / 41.0, y / 37.0) * 0.6 +
                                 formation.At(x / 13.0 + 5.5, y / 11.0 + 3.5) * 0.4;
            const double shade = cloud * 2.2;
            canvas.At(x, y) = {row.R + shade * 0.3, row.G + shade, row.B + shade * 1.4};
        }
    }
}

// A pale sun behind the title at the top right, lighter than the paper.
void DrawSun(TCanvas& canvas) {
    const double cx = 262;
    const double cy = 46;
    const double radius = 34;
    const double halo = 78;
    const TColour light{255, 254, 232};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double d2 = dx * dx + dy * dy;
            if (d2 > halo * halo) {
                continue;
            }
            // Disc with a soft rim, and a wide glow fading out to the halo radius.
            const double distance = std::sqrt(d2);
            const double disc = 1 - SmoothStep(radius - 1.5, radius + 1.5, distance);
            const double glow = 1 - SmoothStep(0, halo, distance);
            canvas.Blend(x, y, light, std::max(disc * 0.6, glow * glow * 0.5));
        }
    }
}

// Long paper fibres: gently bending strands, most a little lighter than the paper, a few a
// little darker, too faint to draw the eye.
void DrawFibres(TCanvas& canvas, TRandom& random) {
    const TColour pale{255, 255, 242};
    const TColour dark{196, 178, 120};
    constexpr int kFibres = 420;
    for (int fibre = 0; fibre < kFibres; ++fibre) {
        const bool isDark = random.Unit() < 0.22;
        const double alpha = isDark ? random.Between(0.05, 0.09) : random.Between(0.22, 0.42);
        const double halfWidth = random.Between(0.3, 0.6);
        const int segments = 3 + static_cast<int>(random.Unit() * 12);
        // Direction as a unit vector turned a little at each step; fibres lie mostly across.
        double px = random.Between(-20, kWidth + 20);
        double py = random.Between(-20, kHeight + 20);
        double dx = random.Between(-1, 1);
        double dy = random.Between(-0.6, 0.6);
        std::vector<double> points{px, py};
        for (int i = 0; i < segments; ++i) {
            const double turn = random.Between(-0.16, 0.16);
            const double ndx = dx - dy * turn;
            const double ndy = dy + dx * turn;
            const double length = std::sqrt(ndx * ndx + ndy * ndy);
            dx = ndx / length;
            dy = ndy / length;
            const double step = random.Between(4, 8);
            px += dx * step;
            py += dy * step;
            points.push_back(px);
            points.push_back(py);
        }
        double minX = points[0], maxX = points[0], minY = points[1], maxY = points[1];
        for (std::size_t i = 0; i < points.size(); i += 2) {
            minX = std::min(minX, points[i]);
            maxX = std::max(maxX, points[i]);
            minY = std::min(minY, points[i + 1]);
            maxY = std::max(maxY, points[i + 1]);
        }
        const int x0 = std::max(0, static_cast<int>(minX) - 2);
        const int x1 = std::min(kWidth - 1, static_cast<int>(maxX) + 2);
        const int y0 = std::max(0, static_cast<int>(minY) - 2);
        const int y1 = std::min(kHeight - 1, static_cast<int>(maxY) + 2);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Squared distance from the pixel centre to the nearest segment of the strand.
                double best = 1e9;
                for (std::size_t i = 0; i + 3 < points.size(); i += 2) {
                    const double ax = points[i], ay = points[i + 1];
                    const double bx = points[i + 2], by = points[i + 3];
                    const double sx = bx - ax, sy = by - ay;
                    const double qx = x + 0.5 - ax, qy = y + 0.5 - ay;
                    const double t = Clamp01((qx * sx + qy * sy) / (sx * sx + sy * sy));
                    const double ex = qx - sx * t, ey = qy - sy * t;
                    best = std::min(best, ex * ex + ey * ey);
                }
                const double reach = halfWidth + 0.5;
                if (best >= reach * reach) {
                    continue;
                }
                const double distance = std::sqrt(best);
                canvas.Blend(x, y, isDark ? dark : pale, alpha * Clamp01(reach - distance));
            }
        }
    }
}

// A ridge of hills along the bottom: strongest along its crest and thinning into mist below,
// like a wash of ink on damp paper.
struct TRidge {
    double Base;   // mean crest height above the bottom edge, in pixels
    double Swing;  // how far the crest rises and falls around it
    double Scale;  // width of the broadest rise, in pixels
    double Mist;   // depth below the crest over which the wash fades, in pixels
    double Strength;
    TColour Colour;
};

void DrawRidge(TCanvas& canvas, TRandom& random, const TRidge& ridge) {
    const TNoise1 noise(random, 64);
    constexpr int kSamples = 4;
    for (int x = 0; x < kWidth; ++x) {
        // Crest heights across the pixel, for smooth edges on the slopes.
        double crests[kSamples];
        for (int s = 0; s < kSamples; ++s) {
            const double sx = x + (s + 0.5) / kSamples + 40;
            crests[s] = kHeight - (ridge.Base + ridge.Swing * noise.Fractal(sx, ridge.Scale, 4));
        }
        for (int y = 0; y < kHeight; ++y) {
            double amount = 0;
            for (const double crest : crests) {
                const double cover = Clamp01(y + 1 - crest);
                const double below = y + 0.5 - crest;
                const double wash = 1 - SmoothStep(0, ridge.Mist, below) * 0.8;
                amount += cover * wash;
            }
            if (amount > 0) {
                canvas.Blend(x, y, ridge.Colour, ridge.Strength * amount / kSamples);
            }
        }
    }
}

std::vector<unsigned char> Draw() {
    TRandom random(kSeed);
    TCanvas canvas;
    DrawPaper(canvas, random);
    DrawSun(canvas);
    DrawFibres(canvas, random);
    // A far ridge in pale sage, a nearer one a shade deeper.
    DrawRidge(canvas, random, {78, 30, 170, 46, 0.16, {150, 170, 120}});
    DrawRidge(canvas, random, {40, 16, 120, 34, 0.22, {120, 150, 110}});
    return canvas.Bytes();
}

struct TCompressorDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TCompressor = std::unique_ptr<std::remove_pointer_t<tjhandle>, TCompressorDeleter>;

struct TJpegBufferDeleter {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

int Run(const std::string& outputPath) {
    const std::vector<unsigned char> pixels = Draw();
    const TCompressor compressor(tjInitCompress());
    if (!compressor) {
        std::fprintf(stderr, "menubg: %s\n", tjGetErrorStr2(nullptr));
        return 1;
    }
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    const int result =
        tjCompress2(compressor.get(), pixels.data(), kWidth, kWidth * 3, kHeight, TJPF_RGB, &jpeg,
                    &jpegSize, TJSAMP_420, kQuality, TJFLAG_ACCURATEDCT);
    const std::unique_ptr<unsigned char, TJpegBufferDeleter> owned(jpeg);
    if (result != 0) {
        std::fprintf(stderr, "menubg: %s\n", tjGetErrorStr2(compressor.get()));
        return 1;
    }
    std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(owned.get()), static_cast<std::streamsize>(jpegSize));
    out.close();
    if (!out) {
        std::fprintf(stderr, "menubg: cannot write %s\n", outputPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: menubg OUTPUT.jpg\n");
        return 2;
    }
    return Run(argv[1]);
}
