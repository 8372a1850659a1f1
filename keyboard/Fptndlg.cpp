/*
 * Builds the pattern dialog from two identical groups, one for copying and one for pasting, each
 * with four radio buttons and a clear check box. A radio button's place in its array is the
 * pattern number it stands for, so SelectPattern and SelectedPattern translate between a stored
 * integer and a button by position alone. Execute loads the four settings into the controls, runs
 * the dialog modally and writes the controls back only when the result is OK. The OK button, the
 * Cancel button and the close box all end the dialog through done with a platform result code, so
 * Execute sees one of two values.
 */
#include "keyboard/Fptndlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Application.h"
#include "platform/Modal.h"

namespace zelpa {

namespace {
// The captions of the four patterns, in pattern order; both groups show them.
constexpr const char* kPatternCaptions[] = {
    "UNICODE(NT,2000,XPかつIE,メモ帳など)要ハングルフォント",
    "EUC-KR(UNICODEの条件以外のソフト)要ハングルフォント",
    "10進UNICODE(&&#46020;&&#48708;など)HP作成用",
    "16進UNICODE(&&#xb3c4;&&#xbe44;など)HP作成用",
};

// Builds one group: its four radio buttons and its clear check box.
QGroupBox* PatternGroup(const char* title, const char* name, std::array<QRadioButton*, 4>& radios,
                        QCheckBox*& clear, const char* clearName, const char* clearCaption,
                        QWidget* parent) {
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    auto* layout = new QVBoxLayout(group);
    for (std::size_t i = 0; i < radios.size(); ++i) {
        radios[i] = new QRadioButton(QString::fromUtf8(kPatternCaptions[i]), group);
        // Object names count from 1 while the array counts from 0; for example, name "rbCopy" and
        // i = 2 give "rbCopy3".
        radios[i]->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(i + 1));
        layout->addWidget(radios[i]);
    }
    clear = new QCheckBox(QString::fromUtf8(clearCaption), group);
    clear->setObjectName(QString::fromLatin1(clearName));
    layout->addWidget(clear);
    return group;
}

// Selects the radio button of a stored pattern; any other value leaves the selection as it is.
void SelectPattern(const std::array<QRadioButton*, 4>& radios, std::int32_t pattern) {
    // Because the dialog keeps its controls between uses, an out-of-range value such as -1 or 4
    // leaves checked whatever button was chosen last time.
    if (pattern >= 0 && pattern < static_cast<std::int32_t>(radios.size()))
        radios[pattern]->setChecked(true);
}

// The pattern of the first selected radio button; `current` when none is selected.
std::int32_t SelectedPattern(const std::array<QRadioButton*, 4>& radios, std::int32_t current) {
    // The radio buttons share one group box as parent and are auto-exclusive there, so at most one
    // is checked. When none is, the stored value passes through unchanged.
    for (std::size_t i = 0; i < radios.size(); ++i)
        if (radios[i]->isChecked())
            return static_cast<std::int32_t>(i);
    return current;
}
}  // namespace

TfrmPattern::TfrmPattern(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("コピー・貼り付けパターン"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    GroupBox1 = PatternGroup("コピーしたいパターンを選んでください", "rbCopy", rbCopy, cbClear1,
                             "cbClear1", "コピー時にデータを消去する", this);
    GroupBox2 = PatternGroup("貼り付けたいパターンを選んでください", "rbPaste", rbPaste, cbClear2,
                             "cbClear2", "貼り付け時にデータを消去する", this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    lbNotice = new QLabel(this);
    lbNotice->setObjectName(QStringLiteral("lbNotice"));
    // It stays hidden until ShowNotice is given non-empty text.
    lbNotice->hide();
    layout->addWidget(lbNotice);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btOk = new QPushButton(QStringLiteral("OK"), this);
    btCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btOk->setDefault(true);
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint, so it grows and shrinks when the notice is shown or
    // hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    platform::ConnectHandler(btOk, &QPushButton::clicked, this, &TfrmPattern::btOkClick);
    platform::ConnectHandler(btCancel, &QPushButton::clicked, this, &TfrmPattern::reject);
}

void TfrmPattern::btOkClick() {
    done(platform::mrOk);
}

void TfrmPattern::reject() {
    done(platform::mrCancel);
}

void TfrmPattern::EnableEucKr(bool enabled) {
    // tpEucKr indexes both arrays. Disabling a button does not uncheck it.
    rbCopy[tpEucKr]->setEnabled(enabled);
    rbPaste[tpEucKr]->setEnabled(enabled);
}

void TfrmPattern::ShowNotice(const QString& text) {
    lbNotice->setText(text);
    lbNotice->setVisible(!text.isEmpty());
}

int TfrmPattern::Execute(TKeyboardSettings& settings) {
    SelectPattern(rbCopy, settings.CopyPattern);
    SelectPattern(rbPaste, settings.PastePattern);
    // The flags are stored as integers: any nonzero value counts as checked, and they are written
    // back as exactly 0 or 1.
    cbClear1->setChecked(settings.ClearOnCopy != 0);
    cbClear2->setChecked(settings.ClearOnPaste != 0);
    const int result = platform::ShowModal(*this);
    QApplication::processEvents();
    if (result == platform::mrOk) {
        // The current pattern is passed as the fallback, so a group with no selection keeps the
        // stored value.
        settings.CopyPattern = SelectedPattern(rbCopy, settings.CopyPattern);
        settings.PastePattern = SelectedPattern(rbPaste, settings.PastePattern);
        settings.ClearOnCopy = cbClear1->isChecked() ? 1 : 0;
        settings.ClearOnPaste = cbClear2->isChecked() ? 1 : 0;
    }
    return result;
}

}  // namespace zelpa
