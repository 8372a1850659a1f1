#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Form.h"
#include "trainer/Runs.h"

class QLabel;
class QScrollArea;

namespace zelpa {

class TfrmKeyboard;

// The percentage right of each finished run, oldest first, as a line over the runs with the
// 0, 50 and 100 percent lines behind it; painted, so it needs no chart library.
class TRunChart : public QWidget {
  public:
    explicit TRunChart(QWidget* parent);
    void SetPercents(std::vector<std::int32_t> percents);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<std::int32_t> FPercents;
};

// 成績: for the current material and each quiz direction, the finished runs as a chart, the run
// in progress, the last run's score and the words it missed, from which they can be asked again.
class TfrmResults : public platform::TDialogForm {
  public:
    // The menu is the parent; the keyboard window draws the Korean.
    TfrmResults(QWidget* menu, TfrmKeyboard& keyboard);

    // Fills the window from the material's histories and shows it modally; the direction whose
    // missed words the learner asked for, if any.
    std::optional<TLearnMode> Show(const TTangoList& material);
    // Fills the window without showing it.
    void Fill(const TTangoList& material);

    void btRetryK2JClick();
    void btRetryJ2KClick();
    void btCloseClick();

    // One column per direction, K→J first.
    struct TColumn {
        QLabel* lbDirection = nullptr;
        TRunChart* chart = nullptr;
        QLabel* lbRuns = nullptr;
        QLabel* lbProgress = nullptr;
        QLabel* lbMissed = nullptr;
        QScrollArea* sbMissed = nullptr;
        QPushButton* btRetry = nullptr;
    };
    std::array<TColumn, 2> Columns;
    QPushButton* btRetryK2J = nullptr;
    QPushButton* btRetryJ2K = nullptr;
    QPushButton* btClose = nullptr;

  private:
    void FillColumn(TColumn& column, TLearnMode direction, const TTangoList& material);

    TfrmKeyboard& FKeyboard;
    std::optional<TLearnMode> FRetry;
};

}  // namespace zelpa
