// icongen: draws the program's icon, the Hangul syllable 키 ("key") on a keyboard key cap, and
// writes it as ripso.ico (the toolbar button), ripso2.ico (the same button lit up under the
// pointer) and ripso.png (the icon of the desktop menu entry); and the desktop's icons of both
// programs in the hicolor theme's sizes: the key cap for jamkey, a word card with 가 for sorvel.
// Every size is drawn on its own, with strokes of whole pixels where the size allows, rather than
// scaled from one picture.
//
//     icongen OUTPUT_FOLDER
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

struct TPalette {
    QColor outline;
    QColor side;
    QColor faceTop;
    QColor faceBottom;
    QColor glyph;
};

// The resting key: grey-blue cap, dark blue glyph.
constexpr TPalette kNormal{
    {47, 58, 79}, {91, 107, 134}, {244, 247, 251}, {201, 211, 226}, {29, 43, 74}};
// The hot key: a lit, golden cap with a red glyph.
constexpr TPalette kHot{
    {160, 109, 0}, {232, 176, 48}, {255, 255, 255}, {255, 240, 168}, {192, 57, 43}};

constexpr int kIconSizes[] = {16, 24, 32, 48, 64};
constexpr int kPngSize = 128;
constexpr int kThemeSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Drawn on a grid of 48 units whatever the size.
constexpr double kGrid = 48.0;

// A square picture drawn on the grid: first the background in grid units, then the glyph in
// pixels, with strokes of whole pixels, at least two, the straight ones on the pixel grid, so the
// glyph stays sharp and readable at 16 pixels.
class TIconCanvas {
  public:
    explicit TIconCanvas(int size)
        : FImage(size, size, QImage::Format_ARGB32_Premultiplied),
          FUnit(size / kGrid),
          FStroke(std::max(2, static_cast<int>(std::lround(size * 0.094)))) {
        FImage.fill(Qt::transparent);
        FPainter.begin(&FImage);
        FPainter.setRenderHint(QPainter::Antialiasing);
        FPainter.scale(FUnit, FUnit);
    }

    QPainter& Painter() { return FPainter; }
    // An outline of at least one pixel.
    double OutlineWidth() const { return std::max(1.5, 1.0 / FUnit); }

    void BeginGlyph(const QColor& colour) {
        FPainter.resetTransform();
        FPainter.setPen(QPen(colour, FStroke, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        FPainter.setBrush(Qt::NoBrush);
    }
    // A position in grid units on the pixel grid: an edge, or the centre of a stroke.
    double Edge(double units) const { return std::round(units * FUnit); }
    double Centre(double units) const {
        return FStroke % 2 == 0 ? Edge(units) : std::floor(units * FUnit) + 0.5;
    }

    QImage Finish() {
        FPainter.end();
        return FImage.convertToFormat(QImage::Format_ARGB32);
    }

  private:
    QImage FImage;
    QPainter FPainter;
    double FUnit;
    int FStroke;
};

QImage DrawIcon(int size, const TPalette& palette) {
    TIconCanvas canvas(size);
    QPainter& painter = canvas.Painter();
    // The key's sides, seen below and around its top face.
    painter.setPen(QPen(palette.outline, canvas.OutlineWidth()));
    painter.setBrush(palette.side);
    painter.drawRoundedRect(QRectF(3.5, 4.5, 41, 40), 7, 7);
    // The top face, lit from above.
    QLinearGradient face(0, 7, 0, 37);
    face.setColorAt(0, palette.faceTop);
    face.setColorAt(1, palette.faceBottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(8, 7, 32, 30), 5, 5);

    // 키: ㅋ (a top bar turning into a slanting stem, crossed by a middle bar), then ㅣ.
    canvas.BeginGlyph(palette.glyph);
    QPainterPath khieukh;
    khieukh.moveTo(canvas.Edge(13), canvas.Centre(14));
    khieukh.lineTo(canvas.Edge(27), canvas.Centre(14));
    khieukh.lineTo(canvas.Edge(24), canvas.Edge(32));
    khieukh.moveTo(canvas.Edge(14), canvas.Centre(23));
    khieukh.lineTo(canvas.Edge(26), canvas.Centre(23));
    painter.drawPath(khieukh);
    painter.drawLine(QPointF(canvas.Centre(35), canvas.Edge(11)),
                     QPointF(canvas.Centre(35), canvas.Edge(33)));
    return canvas.Finish();
}

// The trainer: a word card on a green board, the syllable 가 (ㄱ then ㅏ) on it in dark blue.
QImage DrawTrainerIcon(int size) {
    TIconCanvas canvas(size);
    QPainter& painter = canvas.Painter();
    painter.setPen(QPen(QColor(24, 84, 62), canvas.OutlineWidth()));
    painter.setBrush(QColor(46, 139, 87));
    painter.drawRoundedRect(QRectF(3.5, 3.5, 41, 41), 7, 7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 250, 244));
    painter.drawRoundedRect(QRectF(9, 8, 30, 32), 3, 3);

    canvas.BeginGlyph(QColor(29, 43, 74));
    QPainterPath giyeok;
    giyeok.moveTo(canvas.Edge(14), canvas.Centre(15));
    giyeok.lineTo(canvas.Edge(25), canvas.Centre(15));
    giyeok.lineTo(canvas.Edge(20), canvas.Edge(33));
    painter.drawPath(giyeok);
    painter.drawLine(QPointF(canvas.Centre(30), canvas.Edge(12)),
                     QPointF(canvas.Centre(30), canvas.Edge(36)));
    painter.drawLine(QPointF(canvas.Centre(30), canvas.Centre(23)),
                     QPointF(canvas.Edge(35), canvas.Centre(23)));
    return canvas.Finish();
}

// The programs' icons in the hicolor theme: FOLDER/NxN/apps/NAME.png.
bool WriteThemeIcons(const QString& folder) {
    for (const int size : kThemeSizes) {
        const QString apps = folder + QStringLiteral("%1x%1/apps/").arg(size);
        if (!QDir().mkpath(apps) ||
            !DrawIcon(size, kNormal).save(apps + QStringLiteral("org.zelpa.jamkey.png")) ||
            !DrawTrainerIcon(size).save(apps + QStringLiteral("org.zelpa.sorvel.png")))
            return false;
    }
    return true;
}

void AppendLe(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// One image of an ICO file: a device-independent bitmap of twice the height (the colour picture
// and its transparency mask), 32-bit BGRA from the bottom row up, then the 1-bit mask, set where
// the picture is transparent, each row padded to four bytes.
std::vector<std::uint8_t> IcoImage(const QImage& image) {
    const int width = image.width();
    const int height = image.height();
    const int maskRow = (width + 31) / 32 * 4;
    std::vector<std::uint8_t> bytes;
    AppendLe(bytes, 40, 4);  // header size
    AppendLe(bytes, static_cast<std::uint32_t>(width), 4);
    AppendLe(bytes, static_cast<std::uint32_t>(2 * height), 4);
    AppendLe(bytes, 1, 2);   // planes
    AppendLe(bytes, 32, 2);  // bits per pixel
    AppendLe(bytes, 0, 4);   // no compression
    AppendLe(bytes, static_cast<std::uint32_t>(height * (width * 4 + maskRow)), 4);
    for (int i = 0; i < 4; ++i)
        AppendLe(bytes, 0, 4);  // resolution and palette: unused
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            bytes.push_back(static_cast<std::uint8_t>(qBlue(pixel)));
            bytes.push_back(static_cast<std::uint8_t>(qGreen(pixel)));
            bytes.push_back(static_cast<std::uint8_t>(qRed(pixel)));
            bytes.push_back(static_cast<std::uint8_t>(qAlpha(pixel)));
        }
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < width; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

// An ICO file: the header, one directory entry per image, then the images.
std::vector<std::uint8_t> IcoFile(const TPalette& palette) {
    std::vector<std::vector<std::uint8_t>> images;
    for (const int size : kIconSizes)
        images.push_back(IcoImage(DrawIcon(size, palette)));
    std::vector<std::uint8_t> bytes;
    AppendLe(bytes, 0, 2);  // reserved
    AppendLe(bytes, 1, 2);  // an icon, not a cursor
    AppendLe(bytes, static_cast<std::uint32_t>(images.size()), 2);
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        bytes.push_back(static_cast<std::uint8_t>(kIconSizes[i]));  // width
        bytes.push_back(static_cast<std::uint8_t>(kIconSizes[i]));  // height
        bytes.push_back(0);                                         // no palette
        bytes.push_back(0);                                         // reserved
        AppendLe(bytes, 1, 2);                                      // planes
        AppendLe(bytes, 32, 2);                                     // bits per pixel
        AppendLe(bytes, static_cast<std::uint32_t>(images[i].size()), 4);
        AppendLe(bytes, offset, 4);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images)
        bytes.insert(bytes.end(), image.begin(), image.end());
    return bytes;
}

bool Write(const QString& path, const std::vector<std::uint8_t>& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
           file.commit();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const bool written = Write(folder + QStringLiteral("ripso.ico"), IcoFile(kNormal)) &&
                         Write(folder + QStringLiteral("ripso2.ico"), IcoFile(kHot)) &&
                         DrawIcon(kPngSize, kNormal).save(folder + QStringLiteral("ripso.png")) &&
                         WriteThemeIcons(folder + QStringLiteral("hicolor/"));
    if (!written) {
        std::fprintf(stderr, "icongen: cannot write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
