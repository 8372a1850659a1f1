/*
 * Shows the result of a quiz run that has just finished, and supplies helpers that other windows
 * share: the direction's name, the score line and a scrolling word list. Show fills four labels
 * and rebuilds the missed-word list from the summary on every call, then runs the dialog modally.
 * The retry button ends the dialog with mrYes and the close button with mrOk, which Show turns
 * into true or false.
 */
#include "trainer/Fsummary.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

#include "keyboard/Fkeybord.h"
#include "platform/Application.h"
#include "platform/Cp932.h"
#include "platform/Widgets.h"

namespace zelpa {
namespace {
constexpr int kClientWidth = 420;
constexpr int kClientHeight = 330;
constexpr int kMargin = 12;
constexpr int kButtonTop = 294;

constexpr platform::TButtonRow<TfrmRunSummary> kButtons[] = {
    {&TfrmRunSummary::btRetry, "btRetry", "間違えた単語だけもう一度", kMargin, kButtonTop, 200, 25,
     &TfrmRunSummary::btRetryClick},
    {&TfrmRunSummary::btClose, "btClose", "閉じる", kClientWidth - kMargin - 75, kButtonTop, 75, 25,
     &TfrmRunSummary::btCloseClick},
};

// Each label spans the client width inside the margins. Plain-text format keeps material text from
// being taken as rich text.
QLabel* NewLabel(QWidget& parent, const char* name, int y, int height, int pixelSize, bool bold) {
    auto* label = new QLabel(&parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    QFont font = platform::JapaneseUiFont(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setGeometry(kMargin, y, kClientWidth - 2 * kMargin, height);
    return label;
}
}  // namespace

QString DirectionName(TLearnMode direction) {
    // Any direction other than lmK2J gets the Japanese-to-Korean name.
    return direction == lmK2J ? QStringLiteral("韓国語->日本語") : QStringLiteral("日本語->韓国語");
}

QString ScoreText(const TRunScore& score) {
    // The args fill %1, %2 and %3 in order: asked 6, right 4 and percent 67 give "6 問中 4
    // 問正解（67%）".
    return QStringLiteral("%1 問中 %2 問正解（%3%）")
        .arg(score.asked)
        .arg(score.right)
        .arg(score.Percent());
}

QScrollArea* NewWordList(QWidget& parent, const QString& name, TfrmKeyboard& keyboard,
                         const TTangoList& material, const std::vector<std::int32_t>& words) {
    auto* area = new QScrollArea(&parent);
    area->setAccessibleName(name);
    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    int row = 0;
    for (const std::int32_t index : words) {
        // Indices with no word in the material are skipped without using a row, so the rows stay
        // contiguous and may be fewer than words.size().
        const TTango* word = material.Objects(index);
        if (!word)
            continue;
        auto* korean = new platform::TImage(rows);
        const QImage picture = keyboard.CodesPicture(word->Hangul);
        // The picture keeps its own size, so the grid neither stretches nor crops the drawn
        // Korean.
        korean->setFixedSize(picture.size());
        korean->SetPicture(picture, keyboard.CodesText(word->Hangul));
        auto* japanese =
            new QLabel(QString::fromStdString(platform::Cp932ToUtf8(word->Japan)), rows);
        japanese->setTextFormat(Qt::PlainText);
        grid->addWidget(korean, row, 0);
        grid->addWidget(japanese, row, 1);
        ++row;
    }
    // The Japanese column takes the spare width. The empty row after the last word takes the spare
    // height, so three words fill rows 0 to 2, row 3 stretches, and the words stay at the top.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    area->setWidget(rows);
    // Resizable, so the inner widget follows the area's width instead of keeping its own.
    area->setWidgetResizable(true);
    return area;
}

TfrmRunSummary::TfrmRunSummary(QWidget* menu, TfrmKeyboard& keyboard)
    : TDialogForm(QStringLiteral("結果"), kClientWidth, kClientHeight, menu), FKeyboard(keyboard) {
    setObjectName(QStringLiteral("frmRunSummary"));
    lbDirection = NewLabel(*this, "lbDirection", kMargin, 20, 13, true);
    lbScore = NewLabel(*this, "lbScore", 36, 32, 22, true);
    lbCompare = NewLabel(*this, "lbCompare", 72, 20, 13, false);
    lbMissed = NewLabel(*this, "lbMissed", 100, 20, 13, false);
    platform::CreateButtons<TfrmRunSummary>(*this, *this, kButtons);
    btClose->setDefault(true);
}

bool TfrmRunSummary::Show(TLearnMode direction, const TTangoList& material,
                          const TRunSummary& summary) {
    lbDirection->setText(DirectionName(direction));
    lbScore->setText(ScoreText(summary.score));
    lbCompare->setText(QString::fromStdString(ComparisonText(summary)));
    lbMissed->setText(summary.missed.empty() ? QStringLiteral("間違えた単語はありません")
                                             : QStringLiteral("間違えた単語"));
    // Each call builds a new list, so the previous run's list is deleted first; on the first call
    // sbMissed is null and the delete does nothing.
    delete sbMissed;
    sbMissed =
        NewWordList(*this, QStringLiteral("間違えた単語"), FKeyboard, material, summary.missed);
    sbMissed->setObjectName(QStringLiteral("sbMissed"));
    sbMissed->setGeometry(kMargin, 122, kClientWidth - 2 * kMargin, 162);
    // With no missed words, both the list and the retry button are hidden, leaving only close.
    sbMissed->setVisible(!summary.missed.empty());
    btRetry->setVisible(!summary.missed.empty());
    // Focus starts on close, so Enter closes the dialog rather than starting a retry.
    btClose->setFocus();
    // Only btRetryClick ends the dialog with mrYes; close, Escape or the close box give false.
    return platform::ShowModal(*this) == platform::mrYes;
}

void TfrmRunSummary::btRetryClick() {
    done(platform::mrYes);
}

void TfrmRunSummary::btCloseClick() {
    done(platform::mrOk);
}

}  // namespace zelpa
