#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ScopedOverride.h"

class QDialog;
class QWidget;
class QMessageBox;

namespace platform {

// Modal results passed between windows.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Shows a form modally and returns its modal result; a button that sets the result closes the form.
// A form with a parent is modal to that window only, so other windows (the keyboard beside the
// study window) keep taking input.
int ShowModal(QDialog& form);

// A window about to open while a window that stays on top is shown (the keyboard) stays on top
// as well, so nothing of it is hidden; otherwise it is an ordinary window.
void StayAboveOnTopWindows(QWidget& window);

// The next press at the mouse's place within the double-click time, with its release, is
// ignored: the rest of a double-click whose first click closed a window.
void IgnoreRestOfDoubleClick();

using ModalDriver = std::function<int(QDialog&)>;

// While it lives, a test's driver replaces the modal loop: it works the form's controls and
// returns the form's result.
class TModalDriverScope : TScopedOverride<ModalDriver> {
  public:
    explicit TModalDriverScope(ModalDriver driver);
};

enum class TMsgButtons { Ok, YesNo };
enum class TMsgIcon { Stop, Information };

// A message box: text, caption, buttons and icon; returns mrOk, mrYes or mrNo.
int MessageBox(const QString& text, const QString& caption, TMsgButtons buttons, TMsgIcon icon);

// The box MessageBox shows: plain text, above the window that asks and wide enough for its caption.
std::unique_ptr<QMessageBox> MakeMessageBox(const QString& text, const QString& caption,
                                            TMsgButtons buttons, TMsgIcon icon);

struct TRecordedMessage {
    QString text;
    QString caption;
    TMsgButtons buttons;
    TMsgIcon icon;
};

// While it lives, message boxes are recorded instead of shown and answered from `answers`
// (front first; mrOk or mrYes when it runs out).
class TMessageBoxRecorder : TScopedOverride<TMessageBoxRecorder*> {
  public:
    TMessageBoxRecorder();

    std::vector<TRecordedMessage> messages;
    std::deque<int> answers;
};

}  // namespace platform
