/*
 * Lets the learner pick a material from a drop-down of titles read from each path, or bring in a
 * word-list file as a new material. Choose refills the list and shows the dialog modally.
 * Afterwards the caller reads either ImportedPath, when btImportClick wrote a material, or the
 * combo box's current index. Import reads the file whole, parses it with ImportWordList and hands
 * the result to the embedded TfrmImportWords, which writes into the program folder. A read or
 * parse failure is reported and leaves the dialog open.
 */
#include "trainer/Fskyzi.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <system_error>

#include "platform/Cp932.h"
#include "platform/FileDialogs.h"
#include "platform/Help.h"
#include "platform/Modal.h"
#include "platform/ProgramFolder.h"
#include "platform/SafeFile.h"
#include "vocabulary/Tango.h"
#include "vocabulary/WordListImport.h"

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
    {&TfrmSelectKyozai::btImport, "btImport", "単語リストの取り込み…", 8, 97, 225, 25,
     &TfrmSelectKyozai::btImportClick, "表計算ソフトや他の単語帳の単語リストを新しい教材にします",
     false},
};
const QString kWordListFilter = QStringLiteral(
    "単語リスト (CSV, TSV, テキスト, kvtml)|*.csv *.tsv *.txt *.kvtml|すべてのファイル|*");
}  // namespace

TfrmSelectKyozai::TfrmSelectKyozai(TfrmKeyboard& keyboard, QWidget* menu)
    : TDialogForm(QStringLiteral("教材の選択"), 241, 130, menu), FImport(keyboard, this) {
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
    // Cleared first, so a cancelled choice or a plain choice never hands the caller the path of an
    // earlier import.
    FImportedPath.clear();
    cbKyozai->clear();
    const QFontMetrics metrics = cbKyozai->fontMetrics();
    for (const std::string& path : paths) {
        // Titles are stored as CP932 and converted to UTF-8 before they are shown.
        const QString title = platform::OneLine(
            QString::fromStdString(platform::Cp932ToUtf8(ReadMaterialTitle(path))));
        cbKyozai->addItem(metrics.elidedText(title, Qt::ElideRight, kWidestTitle));
        // The item just added is at count() - 1; it keeps the full title as its tool tip, while
        // the shown text may be elided.
        cbKyozai->setItemData(cbKyozai->count() - 1, title, Qt::ToolTipRole);
    }
    // No entry starts selected, so OK without a choice leaves the index at -1, which the caller
    // treats as none.
    cbKyozai->setCurrentIndex(-1);
    return platform::ShowModal(*this);
}

void TfrmSelectKyozai::btOkClick() {
    done(platform::mrOk);
}

void TfrmSelectKyozai::btImportClick() {
    const std::optional<QString> file = platform::OpenFileName(this, kWordListFilter);
    if (!file)
        return;
    const QFileInfo info(*file);
    // Each refusal shows the file and the cause, then the caller returns, leaving the dialog open
    // for another try.
    const auto refuse = [&](const QString& why) {
        platform::MessageBox(QStringLiteral("単語リストを取り込めません\n%1\n%2").arg(*file, why),
                             QStringLiteral("単語リストの取り込み"), platform::TMsgButtons::Ok,
                             platform::TMsgIcon::Stop);
    };
    std::string bytes;
    try {
        bytes = platform::ReadFileWhole(QFile::encodeName(*file).toStdString());
    } catch (const std::system_error& error) {
        refuse(QString::fromLocal8Bit(error.code().message()));
        return;
    }
    TWordListImport list = ImportWordList(bytes);
    if (list.failure) {
        const QString fault = QString::fromUtf8(FaultText(list.failure->fault));
        refuse(list.failure->line > 0
                   ? QStringLiteral("%1 行目: %2").arg(list.failure->line).arg(fault)
                   : fault);
        return;
    }
    // completeBaseName drops only the last suffix, so "n5.words.csv" is passed as the file name
    // and "n5.words" as the base name.
    const auto written = FImport.Run(std::move(list), info.fileName(), info.completeBaseName(),
                                     platform::ProgramFolder());
    // An empty result means Run wrote nothing, and the dialog stays open with no import recorded.
    if (!written)
        return;
    FImportedPath = *written;
    done(platform::mrOk);
}

}  // namespace zelpa
