#pragma once

#include <QDialog>
#include <QPushButton>
#include <QString>
#include <functional>
#include <span>

#include "platform/Application.h"
#include "platform/Modal.h"
#include "platform/Widgets.h"

namespace platform {

// A text shown on one line: line breaks, tabs and other control characters become blanks.
QString OneLine(const QString& text);

// The lines of `text` in `font`, wrapped to `box`'s width, that fit whole into its height: at
// least the first. Lines break between words, or between characters where a word is too long.
QString FittedLines(const QString& text, const QFont& font, QSize box);

// Gives a window `caption` on one line. An empty caption stays empty: the desktop would otherwise
// put the program's name there.
void SetCaption(QWidget& window, const QString& caption);

// Gives a window its caption and a fixed client size, and makes it a window with a system menu
// and a minimise box but no maximise box.
void MakeFixedWindow(QWidget& window, const QString& caption, int clientWidth, int clientHeight,
                     Qt::WindowType kind = Qt::Window);

// Moves a window to the centre of the screen the first time it is shown, unless the program has
// placed it already; later it stays where the user put it.
void CentreOnFirstShow(QWidget& window);

// Runs `work` once from the event loop right after `window` was first painted, so that work
// never keeps the window from the screen.
void AfterFirstPaint(QWidget& window, std::function<void()> work);

// A dialog form of fixed size, centred on the screen the first time it is shown. Its close box
// closes it with Cancel; a button that sets a result closes it with that result. With a parent it
// is modal to that window only.
class TDialogForm : public QDialog {
  public:
    TDialogForm(const QString& caption, int clientWidth, int clientHeight,
                QWidget* parent = nullptr);
    void reject() override { done(mrCancel); }
};

// One push button of a form: the member that holds it, its name, caption, place and size, the
// handler its click runs (none: the button is shown disabled) and its hint, which goes to the
// status bar and, with `showHint`, to the tool tip.
template <class Form>
struct TButtonRow {
    QPushButton* Form::*member;
    const char* name;
    const char* caption;
    int x;
    int y;
    int width;
    int height;
    void (Form::*onClick)();
    const char* hint = nullptr;
    bool showHint = true;
};

template <class Form>
void CreateButtons(Form& form, QWidget& parent, std::span<const TButtonRow<Form>> rows) {
    for (const TButtonRow<Form>& row : rows) {
        auto* button = new QPushButton(QString::fromUtf8(row.caption), &parent);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setGeometry(row.x, row.y, row.width, row.height);
        if (row.hint)
            SetHint(*button, QString::fromUtf8(row.hint), row.showHint);
        if (row.onClick)
            ConnectHandler(button, &QPushButton::clicked, &form, row.onClick);
        else
            button->setEnabled(false);
        form.*row.member = button;
    }
}

}  // namespace platform
