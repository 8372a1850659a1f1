#pragma once

#include <QRgb>
#include <optional>

#include "platform/Form.h"
#include "platform/Widgets.h"
#include "trainer/Runs.h"
#include "trainer/Windows.h"

class QAction;
class QLabel;
class QLineEdit;

namespace zelpa {

class TfrmKoreanDiff;

// The study and quiz window: one word at a time, modally, in one of three modes. The Korean is
// drawn by the keyboard window into `imMoji`; in the Japanese-to-Korean mode the keyboard opens
// below this window and takes the learner's typing while this window is modal.
class TfrmLearn : public platform::TDialogForm {
  public:
    // The menu is the parent: the window is modal to it alone, so the keyboard stays free.
    explicit TfrmLearn(QWidget* menu);

    void Borrow(const TLearningWindows& windows);

    // Shows the step's word in `mode` and returns the modal result: Yes after Next, OK after
    // Close, Cancel after the close box. The answer given goes to `step`, which judges it.
    int ShowWord(TLearnMode mode, TAnswerStep& step);

    // Event handlers.
    void btHanteiClick();
    void btAnsClick();
    void btNextClick();
    void btCloseClick();
    // 正解にする: the answer judged wrong is taken as right.
    void btOverruleClick();
    // The window that shows where a wrong Korean answer went wrong, made when first needed.
    TfrmKoreanDiff& KoreanDiff();
    void btZelpaClick();
    void H1Click();

    // Components.
    QLabel* lbTanName = nullptr;
    QLabel* Label1 = nullptr;
    platform::TImage* imMoji = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lbJapan = nullptr;
    QLineEdit* edJapan = nullptr;
    QLabel* lbHantei = nullptr;
    QPushButton* btZelpa = nullptr;
    QPushButton* btAns = nullptr;
    QPushButton* btHantei = nullptr;
    QPushButton* btNext = nullptr;
    QPushButton* btClose = nullptr;
    QPushButton* btOverrule = nullptr;
    QAction* C1 = nullptr;
    QAction* K1 = nullptr;
    QAction* H1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    void FormCreate();
    // Makes the menu bar above the client area and returns its height.
    int CreateMenu();
    // Shows and places the components as the mode asks.
    void Arrange(TLearnMode mode);
    void ShowMark(bool right);
    // Opens the explanation dialog with the word's explanation and link.
    void ShowExplanation();
    // The keyboard's text, the code being composed included.
    std::vector<std::int32_t> TypedKorean() const;
    // Every pixel of the Korean line that is exactly `from` becomes `to`.
    void RecolourWord(QRgb from, QRgb to);
    // Puts the keyboard window directly below this window's frame, centred across.
    void PlaceKeyboardBelow();

    std::optional<TLearningWindows> FWindows;
    TAnswerStep* FStep = nullptr;
    // A child window: it goes with this one.
    TfrmKoreanDiff* FKoreanDiff = nullptr;
    TLearnMode FMode = lmStudy;
    // Set while the keyboard was placed before a window manager had framed this window, so its
    // frame height was not yet known.
    bool FKeyboardPlacedBeforeFrame = false;
};

}  // namespace zelpa
