#include "trainer/Fskyzi.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>

#include "platform/Cp932.h"
#include "platform/Help.h"
#include "vocabulary/Tango.h"

namespace zelpa {
namespace {
constexpr int kHelpTopic = 5;
constexpr int kVisibleTitles = 12;
// The widest entry of the drop-down list: a longer title is shortened with "…" and shown whole
// as the entry's tool tip.
constexpr int kWidestTitle = 420;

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
    cbKyozai->setAccessibleName(QStringLiteral("教材"));
    // However many materials there are, the list drops down as a scrolling list of a few lines
    // (not a menu as tall as the screen).
    cbKyozai->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    cbKyozai->setMaxVisibleItems(kVisibleTitles);
    cbKyozai->view()->setTextElideMode(Qt::ElideRight);
    platform::CreateButtons<TfrmSelectKyozai>(*this, *this, kButtons);
    btOk->setDefault(true);
    platform::SetHelpContext(*this, kHelpTopic);
}

int TfrmSelectKyozai::Choose(const std::vector<std::string>& paths) {
    cbKyozai->clear();
    const QFontMetrics metrics = cbKyozai->fontMetrics();
    for (const std::string& path : paths) {
        const QString title = platform::OneLine(
            QString::fromStdString(platform::Cp932ToUtf8(ReadMaterialTitle(path))));
        cbKyozai->addItem(metrics.elidedText(title, Qt::ElideRight, kWidestTitle));
        cbKyozai->setItemData(cbKyozai->count() - 1, title, Qt::ToolTipRole);
    }
    cbKyozai->setCurrentIndex(-1);
    return platform::ShowModal(*this);
}

void TfrmSelectKyozai::btOkClick() {
    done(platform::mrOk);
}

}  // namespace zelpa
