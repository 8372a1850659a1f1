#pragma once

#include "platform/Form.h"
#include "platform/Widgets.h"

class QLabel;

namespace zelpa {

// A word's explanation and its link; the caller sets both texts and shows the dialog modally.
class TfrmKTGSetsumei : public platform::TDialogForm {
  public:
    TfrmKTGSetsumei();

    // Hands the link to the desktop when it is a web or mail address; any other text only shows.
    void lbUrlClick();
    void btCloseClick();

    QLabel* lbSetsumei = nullptr;
    platform::TLinkLabel* lbUrl = nullptr;
    QPushButton* btClose = nullptr;
};

}  // namespace zelpa
