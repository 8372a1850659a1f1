/*
 * Builds the lesson-code dialog: a caption line, a memo with both scroll bars always shown and no
 * wrapping, and a row of four buttons laid out from a table. Paste fills the memo from the
 * clipboard. OK closes with mrOk only when the memo holds text, and Cancel rejects. Help opens the
 * same topic that the dialog registers as its context.
 */
#include "trainer/Frmelcd.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "platform/Clipboard.h"
#include "platform/Help.h"

namespace zelpa {
namespace {
constexpr int kHelpTopic = 21;

// Each row names the member to fill, its object name, caption, geometry and handler. Cancel maps
// straight to reject, so it ends the dialog with a result other than mrOk.
constexpr platform::TButtonRow<TfrmRMelCode> kButtons[] = {
    {&TfrmRMelCode::btPaste, "btPaste", "メルマガコード貼り付け", 8, 166, 161, 25,
     &TfrmRMelCode::btPasteClick},
    {&TfrmRMelCode::btHelp, "btHelp", "ヘルプ", 200, 166, 75, 25, &TfrmRMelCode::btHelpClick},
    {&TfrmRMelCode::btOk, "btOk", "OK", 288, 166, 75, 25, &TfrmRMelCode::btOkClick},
    {&TfrmRMelCode::btCancel, "btCancel", "Cancel", 376, 166, 75, 25, &TfrmRMelCode::reject},
};
}  // namespace

TfrmRMelCode::TfrmRMelCode(QWidget* menu)
    : TDialogForm(QStringLiteral("メルマガコード入力"), 459, 199, menu) {
    setObjectName(QStringLiteral("frmRMelCode"));
    Label1 = new QLabel(
        QStringLiteral(
            "コピーしたメルマガコードをCtrlキーを押しながらVキーを押して貼り付けてください。"),
        this);
    Label1->setWordWrap(true);
    Label1->setGeometry(8, 6, 443, 32);
    mmCode = new QPlainTextEdit(this);
    mmCode->setObjectName(QStringLiteral("mmCode"));
    mmCode->setAccessibleName(QStringLiteral("メルマガコード"));
    // With wrapping off, a long code line is shown as it is and scrolled sideways rather than
    // broken.
    mmCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmCode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmCode->setGeometry(8, 42, 443, 116);
    platform::CreateButtons<TfrmRMelCode>(*this, *this, kButtons);
    // The context set here and btHelpClick both use kHelpTopic, so both lead to one page.
    platform::SetHelpContext(*this, kHelpTopic);
}

void TfrmRMelCode::btOkClick() {
    if (mmCode->toPlainText().isEmpty()) {
        platform::MessageBox(QStringLiteral("メルマガコードを入力してください"),
                             QStringLiteral("メルマガコード入力"), platform::TMsgButtons::Ok,
                             platform::TMsgIcon::Stop);
        return;
    }
    done(platform::mrOk);
}

void TfrmRMelCode::btPasteClick() {
    // An absent optional means the clipboard held no Unicode text; a present but empty string
    // still counts as text and blanks the memo.
    const std::optional<std::u16string> text = platform::Clipboard().UnicodeText();
    if (!text) {
        platform::MessageBox(QStringLiteral("メルマガのメルマガコードをコピーしてください"),
                             QStringLiteral("メルマガコード貼り付け"), platform::TMsgButtons::Ok,
                             platform::TMsgIcon::Stop);
        return;
    }
    mmCode->setPlainText(QString::fromStdU16String(*text));
}

void TfrmRMelCode::btHelpClick() {
    platform::ShowHelpTopic(kHelpTopic);
}

}  // namespace zelpa
