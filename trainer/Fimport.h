#pragma once

#include <optional>
#include <string>

#include "platform/Form.h"
#include "vocabulary/WordListImport.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace zelpa {

class TfrmKeyboard;

// The preview of a word list brought in from another program: its first words, the lines that
// cannot become words with their line numbers, and the title of the material it becomes. Nothing
// is written until OK; then the material TITLE.ktg is made in the given folder. The Korean is
// drawn from `keyboard`'s glyph sheets, as everywhere in the trainer.
class TfrmImportWords : public platform::TDialogForm {
  public:
    explicit TfrmImportWords(TfrmKeyboard& keyboard, QWidget* parent = nullptr);

    // Shows `list` read from the file `fileName` with the title `defaultTitle` offered; returns
    // the path of the material written, or std::nullopt when the learner cancelled.
    std::optional<std::string> Run(TWordListImport list, const QString& fileName,
                                   const QString& defaultTitle, const std::string& folder);
    void btOkClick();

    QLabel* lbWords = nullptr;
    QTableWidget* tbWords = nullptr;
    QLabel* lbProblems = nullptr;
    QListWidget* lbxProblems = nullptr;
    QLabel* lbTitle = nullptr;
    QLineEdit* edTitle = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

  private:
    void ShowWords(const QString& fileName);
    void ShowProblems();
    // The title as code page 932 bytes and its material's path, or std::nullopt after saying why
    // it cannot be.
    std::optional<std::string> TitleBytes();

    TfrmKeyboard& FKeyboard;
    TWordListImport FList;
    std::string FFolder;
    std::optional<std::string> FWritten;
};

}  // namespace zelpa
