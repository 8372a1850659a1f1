/*
 * Loads and creates 1-bit pictures with one fixed palette order, index 0 white and index 1 black.
 * It also wraps their pixel buffers as raw views for the monochrome bitmap routines. The resource
 * paths number files with two zero-padded digits.
 */
#include "keyboard/GlyphData.h"

namespace zelpa {

QImage LoadMonoPicture(const QString& path) {
    QImage picture(path);
    if (picture.isNull())
        return picture;
    picture = picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    // If index 1 is the lighter colour, the pixel bits are flipped and the palette is rewritten,
    // so index 1 means black afterwards.
    if (qGray(picture.color(1)) > qGray(picture.color(0))) {
        picture.invertPixels();
        picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    }
    return picture;
}

QImage WhiteMonoPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_Mono);
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    // Index 0 is white, so every pixel starts white.
    picture.fill(0);
    return picture;
}

QString GlyphSheetPath(int sheetIndex) {
    // For example, sheet 3 gives ":/glyphs/sheet03.png".
    return QStringLiteral(":/glyphs/sheet%1.png").arg(sheetIndex, 2, 10, QLatin1Char('0'));
}

QString JamoPicturePath(int jamoCode) {
    return QStringLiteral(":/jamo/jamo%1.png").arg(jamoCode, 2, 10, QLatin1Char('0'));
}

TMonoConstView ConstMonoView(const QImage& picture) {
    return {picture.constBits(), picture.width(), picture.height(),
            static_cast<int>(picture.bytesPerLine())};
}

// The view points into the picture's own buffer. It stays usable only while that picture lives and
// is not reallocated.
TMonoView MonoView(QImage& picture) {
    return {picture.bits(), picture.width(), picture.height(),
            static_cast<int>(picture.bytesPerLine())};
}

}  // namespace zelpa
