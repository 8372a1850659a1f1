/*
 * Shows the Qt save and open dialogs, or returns a test's answer instead when one is set for that
 * mode. Each mode has one answer slot; the scope classes fill a slot through TScopedOverride for
 * as long as they live. The "description|pattern" filter string is turned into Qt name filters
 * before the dialog runs.
 */
#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/Modal.h"

namespace platform {
namespace {
// Two separate slots; any mode other than AcceptSave uses the open slot.
SaveFileAnswer& TestAnswer(QFileDialog::AcceptMode mode) {
    static SaveFileAnswer save;
    static SaveFileAnswer open;
    return mode == QFileDialog::AcceptSave ? save : open;
}

// "テキストファイル(*.txt)|*.txt" becomes the name filter "テキストファイル(*.txt) (*.txt)": Qt
// takes the pattern from the last parentheses, and the dialog, hiding them, shows the description
// alone.
QStringList NameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs, so "A|*.a|B|*.b" gives two filters, and a trailing description
    // without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    return filters;
}

std::optional<QString> FileName(QWidget* parent, const QString& filter,
                                QFileDialog::AcceptMode mode) {
    // A set answer replaces the dialog entirely and receives the same filter the dialog would have
    // used.
    if (TestAnswer(mode))
        return TestAnswer(mode)(filter);
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(NameFilters(filter));
    StayAboveOnTopWindows(dialog);
    // Cancelling, or accepting with no file selected, gives nothing; otherwise the first selected
    // file is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
}  // namespace

std::optional<QString> SaveFileName(QWidget* parent, const QString& filter) {
    return FileName(parent, filter, QFileDialog::AcceptSave);
}

std::optional<QString> OpenFileName(QWidget* parent, const QString& filter) {
    return FileName(parent, filter, QFileDialog::AcceptOpen);
}

TSaveFileAnswerScope::TSaveFileAnswerScope(SaveFileAnswer answer)
    : TScopedOverride(TestAnswer(QFileDialog::AcceptSave), std::move(answer)) {}

TOpenFileAnswerScope::TOpenFileAnswerScope(SaveFileAnswer answer)
    : TScopedOverride(TestAnswer(QFileDialog::AcceptOpen), std::move(answer)) {}

}  // namespace platform
