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

TfrmKTGSetsumei::TfrmKTGSetsumei() : TDialogForm(QStringLiteral("解説"), 402, 214) {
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
    platform::OpenLink(lbUrl->text());
}

void TfrmKTGSetsumei::btCloseClick() {
    done(platform::mrOk);
}

}  // namespace zelpa
