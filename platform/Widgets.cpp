#include "platform/Widgets.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "platform/Application.h"

namespace platform {
namespace {
// The picture as it is painted: white becomes transparent. Indexed pictures (the text line and the
// jamo glyphs) only need their colour table changed.
QImage WithWhiteTransparent(const QImage& picture) {
    if (picture.colorCount() > 0) {
        QImage shown = picture;
        QList<QRgb> colours = shown.colorTable();
        for (QRgb& colour : colours)
            if ((colour & 0xffffffu) == 0xffffffu)
                colour = qRgba(255, 255, 255, 0);
        shown.setColorTable(colours);
        return shown;
    }
    QImage shown = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if ((line[x] & 0xffffffu) == 0xffffffu)
                line[x] = qRgba(255, 255, 255, 0);
    }
    return shown;
}

// A screen reader takes an image control for text: its name is the text it shows.
QAccessibleInterface* ImageAccessibility(const QString&, QObject* object) {
    if (auto* image = dynamic_cast<TImage*>(object))
        return new QAccessibleWidget(image, QAccessible::StaticText);
    return nullptr;
}
}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
    static const bool accessible = [] {
        QAccessible::installFactory(ImageAccessibility);
        return true;
    }();
    static_cast<void>(accessible);
}

void TImage::SetPicture(QImage picture) {
    FPicture = std::move(picture);
    update();
}

void TImage::SetPicture(QImage picture, const QString& text) {
    SetPicture(std::move(picture));
    setAccessibleName(text);
}

void TImage::paintEvent(QPaintEvent*) {
    if (FPicture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, WithWhiteTransparent(FPicture));
}

TPictureButton::TPictureButton(const QImage& glyph, int tag, const QString& hint, QWidget* parent)
    : QPushButton(parent), FGlyph(glyph), FTag(tag) {
    const QImage shown = WithWhiteTransparent(glyph);
    setIcon(QIcon(QPixmap::fromImage(shown)));
    setIconSize(shown.size());
    if (!hint.isEmpty())
        SetHint(*this, hint);
}

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    setPalette(blue);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick)
        RunGuarded(onClick);
}

void SetHint(QWidget& control, const QString& hint, bool showHint) {
    control.setToolTip(showHint ? hint : QString());
    control.setStatusTip(hint);
}

void FocusByKey(QWidget& control) {
    // Qt marks a window so only for Tab and for shortcuts, and only while it is active; keys also
    // reach the keyboard window when it is not.
    control.window()->setAttribute(Qt::WA_KeyboardFocusChange);
    control.setFocus(Qt::ShortcutFocusReason);
}

}  // namespace platform
