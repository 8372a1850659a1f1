/*
 * Shows, in a tool window, how a typed Korean answer differs from the closest accepted one.
 * ShowDiff drops a trailing zero code from the typed text and picks a candidate with
 * ClosestCandidate. It then compares the two with DiffKorean and draws both through the keyboard's
 * CodesPicture, with MarkedPicture recolouring the flagged cells. Each call rebuilds the note rows
 * from scratch, sizes the window, places it above the study window and shows it. NoteTexts reads
 * the rows' accessible names back in creation order.
 */
#include "trainer/Fdiff.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "keyboard/Fkeybord.h"
#include "platform/Widgets.h"
#include "trainer/KoreanDiff.h"

namespace zelpa {
namespace {
// Width of one code's cell in a CodesPicture, so cell i spans x = i*24 to i*24+23; cell 2, for
// example, covers x 48 to 71.
constexpr int kCellWidth = 24;
// Both colours carry full alpha, matching what pixel() returns from an RGB32 image; only exactly
// black pixels count as ink, so grey edge pixels keep their colour.
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlack = qRgb(0, 0, 0);

// The fixed size policy stops the layouts from stretching the picture; SetPicture then fixes the
// widget to the picture's own size.
platform::TImage* NewPicture(QWidget* parent) {
    auto* image = new platform::TImage(parent);
    image->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return image;
}

void SetPicture(platform::TImage& image, const QImage& picture, const QString& text) {
    image.setFixedSize(picture.size());
    image.SetPicture(picture, text);
}
}  // namespace

TfrmKoreanDiff::TfrmKoreanDiff(QWidget* study, TfrmKeyboard& keyboard)
    : QWidget(study, Qt::Tool), FStudy(study), FKeyboard(keyboard) {
    setObjectName(QStringLiteral("frmKoreanDiff"));
    setWindowTitle(QStringLiteral("違い"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    auto* answers = new QGridLayout;
    lbTyped = new QLabel(QStringLiteral("あなたの答え"), this);
    imTyped = NewPicture(this);
    lbAccepted = new QLabel(QStringLiteral("正しい答え"), this);
    imAccepted = NewPicture(this);
    imTyped->setAccessibleDescription(lbTyped->text());
    imAccepted->setAccessibleDescription(lbAccepted->text());
    answers->addWidget(lbTyped, 0, 0);
    answers->addWidget(imTyped, 0, 1, Qt::AlignLeft);
    answers->addWidget(lbAccepted, 1, 0);
    answers->addWidget(imAccepted, 1, 1, Qt::AlignLeft);
    // Only the picture column takes extra width, and with AlignLeft the pictures stay against the
    // labels.
    answers->setColumnStretch(1, 1);
    layout->addLayout(answers);
    pnNotes = new QWidget(this);
    pnNotes->setObjectName(QStringLiteral("pnNotes"));
    // A layout constructed with pnNotes as parent is installed on it, and ShowDiff later reaches
    // it through pnNotes->layout().
    new QVBoxLayout(pnNotes);
    pnNotes->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnNotes);
}

QImage TfrmKoreanDiff::MarkedPicture(const std::vector<std::int32_t>& codes,
                                     const std::vector<bool>& differs) {
    QImage picture = FKeyboard.CodesPicture(codes).convertToFormat(QImage::Format_RGB32);
    // Cells beyond the picture's width are clipped by the x bound, so a longer differs vector
    // draws nothing extra.
    for (std::size_t cell = 0; cell < differs.size(); ++cell) {
        if (!differs[cell])
            continue;
        const int left = static_cast<int>(cell) * kCellWidth;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = left; x < left + kCellWidth && x < picture.width(); ++x)
                if (picture.pixel(x, y) == kBlack || y >= picture.height() - 2)
                    picture.setPixel(x, y, kRed);
    }
    return picture;
}

void TfrmKoreanDiff::ShowDiff(const std::vector<std::int32_t>& typedText,
                              const std::vector<std::vector<std::int32_t>>& candidates) {
    // Only a single trailing 0 code is removed before comparing and drawing.
    std::vector<std::int32_t> typed = typedText;
    if (!typed.empty() && typed.back() == 0)
        typed.pop_back();
    // With no candidates the accepted answer is empty, and every typed letter is compared against
    // nothing.
    const std::vector<std::int32_t> accepted =
        candidates.empty() ? std::vector<std::int32_t>{}
                           : candidates[ClosestCandidate(typed, candidates)];
    const TKoreanDiff diff = DiffKorean(typed, accepted);
    SetPicture(*imTyped, MarkedPicture(typed, diff.typedDiffers), TfrmKeyboard::CodesText(typed));
    SetPicture(*imAccepted, MarkedPicture(accepted, diff.acceptedDiffers),
               TfrmKeyboard::CodesText(accepted));

    // Only direct child widgets are the old note rows; deleting them also takes them out of
    // pnNotes' layout.
    for (QWidget* old : pnNotes->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete old;
    for (const TDiffNote& note : diff.notes) {
        auto* row = new QWidget(pnNotes);
        // The row's accessible name holds the whole note as text; NoteTexts returns exactly these
        // strings.
        row->setAccessibleName(QString::fromStdString(NoteText(note)));
        auto* pieces = new QHBoxLayout(row);
        pieces->setContentsMargins(0, 0, 0, 0);
        pieces->setSpacing(2);
        for (const TNotePiece& piece : NotePieces(note)) {
            // A piece with no Korean is plain Japanese text; otherwise its jamo are drawn as a
            // picture, named by their text for screen readers.
            if (piece.korean.empty()) {
                pieces->addWidget(new QLabel(QString::fromStdString(piece.japanese), row));
            } else {
                platform::TImage* jamo = NewPicture(row);
                SetPicture(*jamo, FKeyboard.CodesPicture(piece.korean),
                           TfrmKeyboard::CodesText(piece.korean));
                pieces->addWidget(jamo);
            }
        }
        pieces->addStretch();
        pnNotes->layout()->addWidget(row);
    }
    // adjustSize must come first, because PlaceAboveStudy uses height() to put the bottom edge on
    // the study window's top.
    adjustSize();
    PlaceAboveStudy();
    show();
}

void TfrmKoreanDiff::PlaceAboveStudy() {
    const QRect study = FStudy->frameGeometry();
    // Before a window manager has framed this window its frame is taken to be the study
    // window's, so the two stand edge to edge from the first showing on.
    const bool framed = isVisible() && frameGeometry() != geometry();
    const int frame =
        framed ? frameGeometry().height() - height() : study.height() - FStudy->height();
    // Moves the frame so its bottom meets the study frame's top, clamped to the screen top: a
    // study top of 300, height 120 and frame 30 give y = 150.
    move(study.left(), std::max(0, study.top() - height() - frame));
}

QStringList TfrmKoreanDiff::NoteTexts() const {
    QStringList texts;
    for (const QWidget* row : pnNotes->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        texts << row->accessibleName();
    return texts;
}

}  // namespace zelpa
