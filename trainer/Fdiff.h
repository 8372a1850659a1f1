#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <vector>

class QLabel;

namespace platform {
class TImage;
}

namespace zelpa {

class TfrmKeyboard;

// Where a wrong Korean answer went wrong, in a small window above the study window: the learner's
// answer over the closest accepted one, both drawn by the glyph renderer with the letters that
// differ in red and underlined, and one line per difference in Japanese words with its jamo drawn
// the same way (「パッチム ㄴ → ㅇ」). It only shows; the study window keeps the focus.
class TfrmKoreanDiff : public QWidget {
  public:
    // `study` is the window it stands above; the keyboard window draws the Korean.
    TfrmKoreanDiff(QWidget* study, TfrmKeyboard& keyboard);

    // Shows the differences of `typed` (the keyboard's text) from the closest of `candidates`.
    void ShowDiff(const std::vector<std::int32_t>& typed,
                  const std::vector<std::vector<std::int32_t>>& candidates);

    // The difference lines as a screen reader reads them, e.g. "パッチム ㄴ → ㅇ".
    QStringList NoteTexts() const;

    QLabel* lbTyped = nullptr;
    platform::TImage* imTyped = nullptr;
    QLabel* lbAccepted = nullptr;
    platform::TImage* imAccepted = nullptr;
    QWidget* pnNotes = nullptr;

  private:
    // The picture of `codes` with the letters flagged in `differs` red and underlined.
    QImage MarkedPicture(const std::vector<std::int32_t>& codes, const std::vector<bool>& differs);
    // Puts the window directly above the study window, at its left edge.
    void PlaceAboveStudy();

    QWidget* FStudy;
    TfrmKeyboard& FKeyboard;
};

}  // namespace zelpa
