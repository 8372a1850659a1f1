#pragma once

#include "platform/Form.h"

class QLabel;
class QPlainTextEdit;

namespace zelpa {

// Takes the text of a mail-magazine lesson code; the caller empties `mmCode`, shows the dialog
// modally and, after OK, reads its lines.
class TfrmRMelCode : public platform::TDialogForm {
  public:
    // With the menu as parent the dialog is modal to the menu alone, so the help window it opens
    // stays free to use.
    explicit TfrmRMelCode(QWidget* menu = nullptr);

    // Refuses an empty memo with a message and keeps the dialog open; any other text closes it
    // with OK, blanks included: the lesson-code parse judges them.
    void btOkClick();
    // Replaces the memo by the clipboard's text, or says that there is none.
    void btPasteClick();
    void btHelpClick();

    QLabel* Label1 = nullptr;
    QPlainTextEdit* mmCode = nullptr;
    QPushButton* btPaste = nullptr;
    QPushButton* btHelp = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
};

}  // namespace zelpa
