#pragma once

#include "platform/Form.h"
#include "platform/Widgets.h"

class QLabel;

namespace zelpa {

// A word's explanation and its link; the caller sets both texts and shows the dialog modally.
class TfrmKTGSetsumei : public platform::TDialogForm {
  public:
    // The study window that opens it is its parent, so it stays above that window.
    explicit TfrmKTGSetsumei(QWidget* learn = nullptr);

    // Hands the link to the desktop when it is a web or mail address; any other text is refused
    // with a notice.
    void lbUrlClick();
    void btCloseClick();

    QLabel* lbSetsumei = nullptr;
    platform::TLinkLabel* lbUrl = nullptr;
    QPushButton* btClose = nullptr;
};

}  // namespace zelpa
