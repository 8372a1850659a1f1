#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/Modal.h"

namespace platform {
namespace {
SaveFileAnswer& TestAnswer() {
    static SaveFileAnswer answer;
    return answer;
}

// "テキストファイル(*.txt)|*.txt" becomes the name filter "テキストファイル(*.txt) (*.txt)": Qt
// takes the pattern from the last parentheses, and the dialog, hiding them, shows the description
// alone.
QStringList NameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    return filters;
}
}  // namespace

std::optional<QString> SaveFileName(QWidget* parent, const QString& filter) {
    if (TestAnswer())
        return TestAnswer()(filter);
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(NameFilters(filter));
    StayAboveOnTopWindows(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

TSaveFileAnswerScope::TSaveFileAnswerScope(SaveFileAnswer answer)
    : TScopedOverride(TestAnswer(), std::move(answer)) {}

}  // namespace platform
