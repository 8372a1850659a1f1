#pragma once

namespace zelpa {

class TfrmTanMenu;
class TfrmKeyboard;
class TfrmLearn;
class TfrmSelectKyozai;
class TfrmPattern;
class TfrmKTGSetsumei;
class TfrmRMelCode;

// The windows of the vocabulary trainer, each created once by its start-up in this order and
// handed to the forms that borrow them once all exist.
struct TLearningWindows {
    TfrmTanMenu& frmTanMenu;
    TfrmKeyboard& frmKeyboard;
    TfrmLearn& frmLearn;
    TfrmSelectKyozai& frmSelectKyozai;
    TfrmPattern& frmPattern;
    TfrmKTGSetsumei& frmKTGSetsumei;
    TfrmRMelCode& frmRMelCode;
};

}  // namespace zelpa
