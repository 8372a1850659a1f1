// icongen: draws the program's icon, the Hangul syllable 키 ("key") on a keyboard key cap, and
// writes it as ripso.ico (the toolbar button), ripso2.ico (the same button lit up under the
// pointer) and ripso.png (the icon of the desktop menu entry). Every size is drawn on its own,
// with strokes of whole pixels where the size allows, rather than scaled from one picture.
//
//     icongen OUTPUT_FOLDER
#include <QColor>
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

// Drawn on a grid of 48 units whatever the size.
constexpr double kGrid = 48.0;

QImage DrawIcon(int size, const TPalette& palette) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = size / kGrid;
    painter.scale(unit, unit);

    // The key's sides, seen below and around its top face.
    // An outline of at least one pixel.
    painter.setPen(QPen(palette.outline, std::max(1.5, 1.0 / unit)));
    painter.setBrush(palette.side);
    painter.drawRoundedRect(QRectF(3.5, 4.5, 41, 40), 7, 7);
    // The top face, lit from above.
    QLinearGradient face(0, 7, 0, 37);
    face.setColorAt(0, palette.faceTop);
    face.setColorAt(1, palette.faceBottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(8, 7, 32, 30), 5, 5);

    // 키: ㅋ (a top bar turning into a slanting stem, crossed by a middle bar), then ㅣ, in
    // pixels: strokes of whole pixels, at least two, with the straight ones on the pixel grid, so
    // the glyph stays sharp and readable at 16 pixels.
    painter.resetTransform();
    const int stroke = std::max(2, static_cast<int>(std::lround(size * 0.094)));
    const auto edge = [&](double units) { return std::round(units * unit); };
    const auto centre = [&](double units) {
        return stroke % 2 == 0 ? edge(units) : std::floor(units * unit) + 0.5;
    };
    painter.setPen(QPen(palette.glyph, stroke, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    QPainterPath khieukh;
    khieukh.moveTo(edge(13), centre(14));
    khieukh.lineTo(edge(27), centre(14));
    khieukh.lineTo(edge(24), edge(32));
    khieukh.moveTo(edge(14), centre(23));
    khieukh.lineTo(edge(26), centre(23));
    painter.drawPath(khieukh);
    painter.drawLine(QPointF(centre(35), edge(11)), QPointF(centre(35), edge(33)));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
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
                         DrawIcon(kPngSize, kNormal).save(folder + QStringLiteral("ripso.png"));
    if (!written) {
        std::fprintf(stderr, "icongen: cannot write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
