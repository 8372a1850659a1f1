#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/Form.h"
#include "trainer/Results.h"
#include "trainer/Runs.h"

class QLabel;
class QScrollArea;

namespace zelpa {

class TfrmKeyboard;

// The quiz direction as the menu's button names it: 韓国語->日本語 or 日本語->韓国語.
QString DirectionName(TLearnMode direction);
// "6 問中 4 問正解（67%）".
QString ScoreText(const TRunScore& score);

// A scrolling list of words, one row each: the Korean drawn by the keyboard's glyph renderer and
// the Japanese beside it. The list is named `name` for screen readers, each Korean picture by
// its text.
QScrollArea* NewWordList(QWidget& parent, const QString& name, TfrmKeyboard& keyboard,
                         const TTangoList& material, const std::vector<std::int32_t>& words);

// The score of a quiz run that has just finished: the direction, right of asked, the change from
// the run before and the words missed. From it the learner goes over the missed words again
// (offered only when some were) or closes it.
class TfrmRunSummary : public platform::TDialogForm {
  public:
    // The menu is the parent; the keyboard window draws the Korean.
    TfrmRunSummary(QWidget* menu, TfrmKeyboard& keyboard);

    // Shows the summary modally; true when the learner asked for the missed words again.
    bool Show(TLearnMode direction, const TTangoList& material, const TRunSummary& summary);

    void btRetryClick();
    void btCloseClick();

    QLabel* lbDirection = nullptr;
    QLabel* lbScore = nullptr;
    QLabel* lbCompare = nullptr;
    QLabel* lbMissed = nullptr;
    QScrollArea* sbMissed = nullptr;
    QPushButton* btRetry = nullptr;
    QPushButton* btClose = nullptr;

  private:
    TfrmKeyboard& FKeyboard;
};

}  // namespace zelpa
