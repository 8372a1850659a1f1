#include "trainer/Fskyzi.h"

#include <QComboBox>
#include <QLabel>

#include "platform/Cp932.h"
#include "platform/Help.h"
#include "vocabulary/Tango.h"

namespace zelpa {
namespace {
constexpr int kHelpTopic = 5;

constexpr platform::TButtonRow<TfrmSelectKyozai> kButtons[] = {
    {&TfrmSelectKyozai::btOk, "btOk", "OK", 40, 64, 75, 25, &TfrmSelectKyozai::btOkClick},
    {&TfrmSelectKyozai::btCancel, "btCancel", "Cancel", 128, 64, 75, 25, &TfrmSelectKyozai::reject},
};
}  // namespace

TfrmSelectKyozai::TfrmSelectKyozai(QWidget* menu)
    : TDialogForm(QStringLiteral("教材の選択"), 241, 97, menu) {
    setObjectName(QStringLiteral("frmSelectKyozai"));
    Label1 = new QLabel(QStringLiteral("教材の選択"), this);
    Label1->setGeometry(8, 8, 225, 16);
    cbKyozai = new QComboBox(this);
    cbKyozai->setObjectName(QStringLiteral("cbKyozai"));
    cbKyozai->setEditable(false);
    cbKyozai->setGeometry(8, 28, 225, 24);
    platform::CreateButtons<TfrmSelectKyozai>(*this, *this, kButtons);
    btOk->setDefault(true);
    platform::SetHelpContext(*this, kHelpTopic);
}

int TfrmSelectKyozai::Choose(const std::vector<std::string>& paths) {
    cbKyozai->clear();
    for (const std::string& path : paths)
        cbKyozai->addItem(QString::fromStdString(platform::Cp932ToUtf8(ReadMaterialTitle(path))));
    cbKyozai->setCurrentIndex(-1);
    return platform::ShowModal(*this);
}

void TfrmSelectKyozai::btOkClick() {
    done(platform::mrOk);
}

}  // namespace zelpa
