#pragma once

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>

namespace platform {

// The colour of the trainer's titles, the menu's and the study window's (the VCL's clTeal).
inline constexpr QRgb kTeal = qRgb(0, 128, 128);

// An image control: shows its picture at its top-left corner; white pixels are transparent, so
// the window background shows through and black strokes seem to stand directly on the window.
class TImage : public QWidget {
  public:
    explicit TImage(QWidget* parent = nullptr);

    const QImage& Picture() const { return FPicture; }
    // Replaces the picture and repaints.
    void SetPicture(QImage picture);
    // Replaces the picture and the text it shows, which is what a screen reader reads as the
    // control's name.
    void SetPicture(QImage picture, const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage FPicture;
};

// A push button that shows a picture (its glyph) and carries an integer tag and a hint; the hint
// is its tool tip and its status-bar text.
class TPictureButton : public QPushButton {
  public:
    TPictureButton(const QImage& glyph, int tag, const QString& hint, QWidget* parent);

    const QImage& Glyph() const { return FGlyph; }
    int Tag() const { return FTag; }

  private:
    QImage FGlyph;
    int FTag;
};

// A label that runs a handler when clicked, drawn as a link: blue, underlined, hand cursor. Its
// text is shown as plain text, never interpreted as markup.
class TLinkLabel : public QLabel {
  public:
    explicit TLinkLabel(QWidget* parent);
    std::function<void()> onClick;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Gives a control its hint: the status-bar text and, when showHint, the tool tip too.
void SetHint(QWidget& control, const QString& hint, bool showHint = true);

// Gives a control the keyboard focus as a key press does, so the style draws its focus mark: the
// mark shows only once the focus has moved by keyboard in that window.
void FocusByKey(QWidget& control);

}  // namespace platform
