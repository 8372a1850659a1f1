/*
 * Helpers for Qt windows: one-line captions, text that fits a box, fixed-size windows, and two
 * one-shot event filters. Each filter acts on a window's first Show or first Paint, then removes
 * itself and schedules its own deletion. TDialogForm combines the fixed size and centring on first
 * show, and stops its closing from ending the program.
 */
#include "platform/Form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>

namespace platform {

QString OneLine(const QString& text) {
    QString line = text;
    // Each character is replaced one for one, so the length does not change; tab and line feed
    // fall under Other_Control.
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return line;
}

QString FittedLines(const QString& text, const QFont& font, QSize box) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    qreal top = 0;
    layout.beginLayout();
    // Each line's height is added before the check, so a line is kept only when its bottom fits
    // inside the box; the first line is kept whatever its height.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        top += line.height();
        if (!lines.isEmpty() && top > box.height())
            break;
        // Trimmed so that blanks left at wrap points do not start or end a line.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

void SetCaption(QWidget& window, const QString& caption) {
    const QString line = OneLine(caption);
    window.setWindowTitle(line.isEmpty() ? QStringLiteral(" ") : line);
}

void MakeFixedWindow(QWidget& window, const QString& caption, int clientWidth, int clientHeight,
                     Qt::WindowType kind) {
    SetCaption(window, caption);
    // With CustomizeWindowHint, only the listed buttons are shown, so there is no maximise box.
    window.setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.setFixedSize(clientWidth, clientHeight);
}

namespace {
class TCentreOnFirstShow : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto& window = *static_cast<QWidget*>(watched);
            // A window placed by the program before it was first shown keeps that place.
            QScreen* screen = QGuiApplication::primaryScreen();
            // WA_Moved is set when the program has moved the window before showing it; without a
            // primary screen the window is left where it is.
            if (screen && !window.testAttribute(Qt::WA_Moved))
                window.move(screen->availableGeometry().center() - window.rect().center());
            // deleteLater rather than delete, because the filter is still running inside its own
            // eventFilter call; removing it keeps later Show events from centring the window
            // again.
            deleteLater();
            watched->removeEventFilter(this);
        }
        // Returning false lets the Show event still reach the window.
        return false;
    }
};
}  // namespace

void CentreOnFirstShow(QWidget& window) {
    // The filter is parented to the window, so it is deleted with the window even if the window is
    // never shown.
    window.installEventFilter(new TCentreOnFirstShow(&window));
}

namespace {
class TAfterFirstPaint : public QObject {
  public:
    TAfterFirstPaint(QWidget& window, std::function<void()> work)
        : QObject(&window), FWork(std::move(work)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The work is moved into the lambda so the filter can go. A zero timer runs it after
            // the paint has finished, and with `watched` as the context the call is dropped if the
            // window is destroyed first.
            QTimer::singleShot(0, watched, [work = std::move(FWork)] { RunGuarded(work); });
            deleteLater();
        }
        return false;
    }

  private:
    std::function<void()> FWork;
};
}  // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> work) {
    window.installEventFilter(new TAfterFirstPaint(window, std::move(work)));
}

TDialogForm::TDialogForm(const QString& caption, int clientWidth, int clientHeight, QWidget* parent)
    : QDialog(parent) {
    MakeFixedWindow(*this, caption, clientWidth, clientHeight, Qt::Dialog);
    CentreOnFirstShow(*this);
    // Only the program's main window ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
}

}  // namespace platform
