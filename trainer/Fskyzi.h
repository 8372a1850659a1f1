#pragma once

#include <string>
#include <vector>

#include "platform/Form.h"
#include "trainer/Fimport.h"

class QComboBox;
class QLabel;

namespace zelpa {

class TfrmKeyboard;

// The material choice: one entry per material, its title, in the order of the paths given.
class TfrmSelectKyozai : public platform::TDialogForm {
  public:
    // With the menu as parent the dialog is modal to the menu alone, so the help window it opens
    // stays free to use. A word list brought in shows its Korean drawn by `keyboard`.
    explicit TfrmSelectKyozai(TfrmKeyboard& keyboard, QWidget* menu = nullptr);

    // Shows the titles of the materials at `paths` and returns the modal result; afterwards the
    // current index of `cbKyozai` is the index of the chosen path, -1 when none was chosen.
    int Choose(const std::vector<std::string>& paths);
    void btOkClick();
    // Brings a word list of another program in as a new material of the program folder; once
    // written, the dialog closes with OK and `ImportedPath` names it.
    void btImportClick();
    // The material the last `Choose` imported, or "".
    const std::string& ImportedPath() const { return FImportedPath; }

    QLabel* Label1 = nullptr;
    QComboBox* cbKyozai = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btImport = nullptr;

  private:
    TfrmImportWords FImport;
    std::string FImportedPath;
};

}  // namespace zelpa
