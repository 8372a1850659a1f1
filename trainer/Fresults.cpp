/*
 * Shows a material's record as two columns, Korean to Japanese and Japanese to Korean: a line
 * chart of the finished runs' percentages, the count and score of the last run, the run in
 * progress, and the words missed last time with a retry button. Show refills both columns from the
 * material, runs the dialog modally and returns the direction whose retry button was pressed, or
 * nothing after Close or the close box. TRunChart only paints the percentages FillColumn hands it.
 * Each Fill deletes and remakes the missed-word lists, so the tab order is set again after them.
 */
#include "trainer/Fresults.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>

#include "platform/Application.h"
#include "trainer/Fsummary.h"
#include "trainer/Results.h"

namespace zelpa {
namespace {
constexpr int kClientWidth = 560;
constexpr int kClientHeight = 440;
constexpr int kMargin = 12;
// (560 − 3 × 12) / 2 = 262: two columns with a margin on each side and one between.
constexpr int kColumnWidth = (kClientWidth - 3 * kMargin) / 2;
constexpr int kButtonTop = 404;
constexpr int kRetryTop = 370;

// Column 0 starts at 12, column 1 at 12 + 274 = 286 and ends at 548, leaving the 12-pixel margin.
constexpr int ColumnLeft(int column) {
    return kMargin + column * (kColumnWidth + kMargin);
}

constexpr platform::TButtonRow<TfrmResults> kButtons[] = {
    {&TfrmResults::btRetryK2J, "btRetryK2J", "間違えた単語だけもう一度", ColumnLeft(0), kRetryTop,
     200, 25, &TfrmResults::btRetryK2JClick},
    {&TfrmResults::btRetryJ2K, "btRetryJ2K", "間違えた単語だけもう一度", ColumnLeft(1), kRetryTop,
     200, 25, &TfrmResults::btRetryJ2KClick},
    {&TfrmResults::btClose, "btClose", "閉じる", kClientWidth - kMargin - 75, kButtonTop, 75, 25,
     &TfrmResults::btCloseClick},
};

// Column index to direction; FillColumn and the constructor's labels rely on this matching the
// retry buttons set in the constructor.
constexpr std::array<TLearnMode, 2> kDirections{lmK2J, lmJ2K};

// Every label is one column wide; only the height varies.
QLabel* NewLabel(QWidget& parent, int x, int y, int height, bool bold = false) {
    auto* label = new QLabel(&parent);
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    label->setGeometry(x, y, kColumnWidth, height);
    return label;
}

QString ProgressText(const std::optional<TRunProgress>& progress) {
    if (!progress)
        return QStringLiteral("出題中の回はありません");
    // Arguments in order: run size, answered, right.
    return QStringLiteral("出題中: %1 問中 %2 問解答、%3 問正解")
        .arg(progress->size)
        .arg(progress->answered)
        .arg(progress->right);
}
}  // namespace

// White background and tab focus, so keyboard and screen-reader users can reach the chart.
TRunChart::TRunChart(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setFocusPolicy(Qt::TabFocus);
}

void TRunChart::SetPercents(std::vector<std::int32_t> percents) {
    FPercents = std::move(percents);
    // What the chart shows, for screen readers.
    setAccessibleDescription(
        FPercents.empty()
            ? QStringLiteral("記録はありません")
            : QStringLiteral("%1 回、最新 %2%").arg(FPercents.size()).arg(FPercents.back()));
    // Schedules a repaint with the new values.
    update();
}

void TRunChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = painter.fontMetrics();
    // The left margin is wide enough for the widest label, "100%", plus a gap.
    const int left = metrics.horizontalAdvance(QStringLiteral("100%")) + 6;
    const QRect plot(left, 6, width() - left - 8, height() - 12);
    painter.setPen(QColor(200, 200, 200));
    for (const int percent : {0, 50, 100}) {
        // In the 140-pixel chart the plot is 128 high, so the 50% line lies 64 pixels above its
        // bottom.
        const int y = plot.bottom() - plot.height() * percent / 100;
        painter.drawLine(plot.left(), y, plot.right(), y);
        // The pen turns black for each label and back to grey for the next grid line.
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, y - 8, left - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1%").arg(percent));
        painter.setPen(QColor(200, 200, 200));
    }
    if (FPercents.empty()) {
        painter.setPen(Qt::black);
        // With no runs, the notice is centred in the plot's upper half.
        painter.drawText(plot.adjusted(0, 0, 0, -plot.height() / 2), Qt::AlignCenter,
                         QStringLiteral("記録はありません"));
        return;
    }
    const auto point = [&](std::size_t run) {
        // Runs are spread evenly across the plot: with 5 runs and a plot 200 wide, run 2 lands at
        // left + 200 × 2 / 4 = left + 100. A single run is centred, which also avoids dividing by
        // zero.
        const int x =
            FPercents.size() == 1
                ? plot.center().x()
                : plot.left() + static_cast<int>(static_cast<qint64>(plot.width()) *
                                                 static_cast<qint64>(run) /
                                                 static_cast<qint64>(FPercents.size() - 1));
        return QPoint(x, plot.bottom() - plot.height() * FPercents[run] / 100);
    };
    QPolygon line;
    line.reserve(static_cast<qsizetype>(FPercents.size()));
    for (std::size_t run = 0; run < FPercents.size(); ++run)
        line << point(run);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 128), 2));
    painter.drawPolyline(line);
    painter.setBrush(QColor(0, 128, 128));
    // A dot marks the latest run.
    painter.drawEllipse(line.back(), 3, 3);
}

TfrmResults::TfrmResults(QWidget* menu, TfrmKeyboard& keyboard)
    : TDialogForm(QStringLiteral("成績"), kClientWidth, kClientHeight, menu), FKeyboard(keyboard) {
    setObjectName(QStringLiteral("frmResults"));
    platform::CreateButtons<TfrmResults>(*this, *this, kButtons);
    // The buttons are bound to their columns before the loop, which names them for screen readers.
    Columns[0].btRetry = btRetryK2J;
    Columns[1].btRetry = btRetryJ2K;
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        TColumn& column = Columns[c];
        const int x = ColumnLeft(static_cast<int>(c));
        column.lbDirection = NewLabel(*this, x, kMargin, 20, true);
        column.lbDirection->setText(DirectionName(kDirections[c]));
        column.chart = new TRunChart(this);
        // Vertical stack per column: chart 36 to 176, three labels at 182, 204 and 226, the
        // missed-word list 248 to 362, retry at 370.
        column.chart->setGeometry(x, 36, kColumnWidth, 140);
        column.chart->setAccessibleName(DirectionName(kDirections[c]) +
                                        QStringLiteral("の正答率の推移"));
        column.lbRuns = NewLabel(*this, x, 182, 20);
        column.lbProgress = NewLabel(*this, x, 204, 20);
        column.lbMissed = NewLabel(*this, x, 226, 20);
        column.btRetry->setAccessibleName(DirectionName(kDirections[c]) +
                                          QStringLiteral("の間違えた単語だけもう一度"));
    }
    btClose->setDefault(true);
}

void TfrmResults::FillColumn(TColumn& column, TLearnMode direction, const TTangoList& material) {
    // Each direction keeps its own history in the material.
    const TRirekiList& history = direction == lmK2J ? material.RirekiK2J : material.RirekiJ2K;
    column.chart->SetPercents(RunPercents(history));
    column.lbRuns->setText(history.Records.empty()
                               ? QStringLiteral("終わった回はありません")
                               : QStringLiteral("%1 回、前回 %2")
                                     .arg(history.Records.size())
                                     .arg(ScoreText({history.Records.back().CorrectCount,
                                                     history.Records.back().RunSize})));
    column.lbProgress->setText(ProgressText(RunInProgress(history)));
    // The words missed in the latest run, checked against the material's word count.
    const std::vector<std::int32_t> missed = MissedWords(history, material.Count());
    column.lbMissed->setText(missed.empty() ? QStringLiteral("前回間違えた単語はありません")
                                            : QStringLiteral("前回間違えた単語"));
    // The old list is destroyed and a new one made on every Fill; on the first Fill the pointer is
    // still null and the delete does nothing.
    delete column.sbMissed;
    column.sbMissed =
        NewWordList(*this, DirectionName(direction) + QStringLiteral("で前回間違えた単語"),
                    FKeyboard, material, missed);
    column.sbMissed->setGeometry(column.lbMissed->x(), 248, kColumnWidth, 114);
    // With nothing missed, both the list and the retry button are hidden; only the notice remains.
    column.sbMissed->setVisible(!missed.empty());
    column.btRetry->setVisible(!missed.empty());
}

void TfrmResults::Fill(const TTangoList& material) {
    for (std::size_t c = 0; c < Columns.size(); ++c)
        FillColumn(Columns[c], kDirections[c], material);
    // The lists were made anew: they follow the charts in the tab order.
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        setTabOrder(Columns[c].chart, Columns[c].sbMissed);
        setTabOrder(Columns[c].sbMissed, Columns[c].btRetry);
    }
}

std::optional<TLearnMode> TfrmResults::Show(const TTangoList& material) {
    // Cleared first, so a retry chosen at an earlier showing is not returned again.
    FRetry.reset();
    Fill(material);
    btClose->setFocus();
    platform::ShowModal(*this);
    return FRetry;
}

void TfrmResults::btRetryK2JClick() {
    // Set before closing, so Show returns this direction.
    FRetry = lmK2J;
    done(platform::mrYes);
}

void TfrmResults::btRetryJ2KClick() {
    FRetry = lmJ2K;
    done(platform::mrYes);
}

void TfrmResults::btCloseClick() {
    // Leaves FRetry empty, so Show returns nothing.
    done(platform::mrOk);
}

}  // namespace zelpa
