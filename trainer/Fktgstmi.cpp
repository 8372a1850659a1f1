#include "trainer/Fktgstmi.h"

#include <QLabel>

#include "platform/Shell.h"

namespace zelpa {
namespace {
constexpr platform::TButtonRow<TfrmKTGSetsumei> kButtons[] = {
    {&TfrmKTGSetsumei::btClose, "btClose", "閉じる", 163, 180, 75, 25,
     &TfrmKTGSetsumei::btCloseClick},
};
}  // namespace

TfrmKTGSetsumei::TfrmKTGSetsumei(QWidget* learn)
    : TDialogForm(QStringLiteral("解説"), 402, 214, learn) {
    setObjectName(QStringLiteral("frmKTGSetsumei"));
    // The texts come from materials and lesson codes anybody can write: never markup.
    lbSetsumei = new QLabel(this);
    lbSetsumei->setObjectName(QStringLiteral("lbSetsumei"));
    lbSetsumei->setTextFormat(Qt::PlainText);
    lbSetsumei->setWordWrap(true);
    lbSetsumei->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbSetsumei->setGeometry(12, 12, 377, 137);
    lbUrl = new platform::TLinkLabel(this);
    lbUrl->setObjectName(QStringLiteral("lbUrl"));
    lbUrl->setGeometry(12, 154, 377, 18);
    lbUrl->onClick = [this] { lbUrlClick(); };
    platform::CreateButtons<TfrmKTGSetsumei>(*this, *this, kButtons);
    btClose->setDefault(true);
}

void TfrmKTGSetsumei::lbUrlClick() {
    // An empty link shows nothing to click; any other that is no web or mail address is refused.
    if (!lbUrl->text().trimmed().isEmpty() && !platform::OpenLink(lbUrl->text()))
        platform::MessageBox(
            QStringLiteral(
                "このリンクは開けません。\n開けるのはWebページとメールアドレスのリンクだけです。"),
            QStringLiteral("解説"), platform::TMsgButtons::Ok, platform::TMsgIcon::Information);
}

void TfrmKTGSetsumei::btCloseClick() {
    done(platform::mrOk);
}

}  // namespace zelpa
