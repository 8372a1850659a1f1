#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "trainer/Runs.h"
#include "trainer/Windows.h"
#include "vocabulary/Tango.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace zelpa {

class TfrmResults;
class TfrmRunSummary;

// The menu window, the trainer's main window: it finds the materials below the program folder,
// keeps the current one, lets the learner choose another and starts the ways of learning.
// Closing it ends the program. It is the front end of the study, quiz and lesson-import runs.
class TfrmTanMenu : public QWidget, private TLearnFrontEnd {
  public:
    TfrmTanMenu();
    ~TfrmTanMenu() override;

    void Borrow(const TLearningWindows& windows);
    // Hands over `make`, which makes the windows the menu borrows and hands them over by Borrow:
    // the menu calls it when it first needs them and they have not been handed over yet.
    void BorrowLater(std::function<void()> make);
    // A material handed over at start (opened from the file manager): one in the program folder
    // or below it is chosen; one elsewhere is copied into the program folder after asking, then
    // chosen.
    void OpenKyozaiFile(const std::string& path);

    // Event handlers.
    void btSelectClick();
    void btViewClick();
    void btK2JClick();
    void btJ2KClick();
    void btMelMagClick();
    void btHelpClick();
    void btCloseClick();
    // 成績: the results window of the current material; a retry asked for there runs at once.
    void btResultsClick();
    // ゆるやかな判定: the judge for the answers from now on, kept in the settings file.
    void cbTolerantClick();

    // The full paths of the materials found at start-up, sorted; the current material and the
    // path it was loaded from ("" when no material was found).
    const std::vector<std::string>& KyozaiList() const { return FKyozaiList; }
    TTangoList& TangoList() const { return *FTangoList; }
    const std::string& KyozaiPath() const { return FKyozaiPath; }

    // Components.
    QLabel* imTitle = nullptr;
    QLabel* lbTitle1 = nullptr;
    QLabel* lbTitle2 = nullptr;
    QPushButton* btSelect = nullptr;
    QPushButton* btView = nullptr;
    QPushButton* btK2J = nullptr;
    QPushButton* btJ2K = nullptr;
    QPushButton* btMelMag = nullptr;
    QPushButton* btHelp = nullptr;
    QPushButton* btClose = nullptr;
    QPushButton* btResults = nullptr;
    QCheckBox* cbTolerant = nullptr;

    // The summary and results windows, made when first shown.
    TfrmRunSummary& RunSummaryWindow();
    TfrmResults& ResultsWindow();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    bool ShowWord(TLearnMode mode, TAnswerStep& step) override;
    void SetCaption(std::string_view caption) override;
    void Notify(std::string_view text, std::string_view caption, bool stop) override;
    std::optional<std::string> AskLessonCode() override;
    void ShowMenu(bool shown) override;
    TJudging Judging() const override;
    bool ShowRunSummary(TLearnMode direction, TTangoList& material,
                        const TRunSummary& summary) override;
    // The windows borrowed, made first when they have not been handed over yet.
    const TLearningWindows& Windows();
    TCurrentMaterial Current() const {
        return {*FTangoList, FKyozaiPath, FLoadedWhole, FReadError};
    }

    void FormCreate();
    // Lists the materials of the program folder; 教材選択 shows when there are two or more.
    void FindKyozai();
    void FormDestroy();
    void CreateComponents();
    // Shows `text` in both title labels and the caption.
    void ShowTitle(const QString& text);
    // Loads the material at `path` as the current one; a missing or unreadable file is reported
    // and leaves the current material and its path as they were.
    bool LoadKyozai(const std::string& path);

    std::vector<std::string> FKyozaiList;
    std::unique_ptr<TTangoList> FTangoList;
    std::string FKyozaiPath;
    // Whether the current material's file was read whole; a damaged one is never written over.
    bool FLoadedWhole = false;
    // Why the current material's file could not be read at all; empty when it was read.
    std::error_code FReadError;
    std::optional<TLearningWindows> FWindows;
    std::function<void()> FMakeWindows;
    std::unique_ptr<TfrmRunSummary> FRunSummary;
    std::unique_ptr<TfrmResults> FResults;
};

}  // namespace zelpa
