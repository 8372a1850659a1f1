/*
 * Modal dialog that previews a parsed word list and saves it as a new lesson file. Run stores the
 * list and target folder and clears FWritten. It then fills the preview table and the problem
 * list, pre-selects the default title and enables OK only when there are words. After the modal
 * loop it returns FWritten. Only btOkClick sets FWritten, after TitleBytes, LessonFileName, a
 * check that the file does not exist yet and a successful SaveToFile. Any refusal shows a message
 * and leaves the dialog open.
 */
#include "trainer/Fimport.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "keyboard/Fkeybord.h"
#include "keyboard/GlyphGrid.h"
#include "platform/Cp932.h"
#include "platform/FileError.h"
#include "platform/Help.h"
#include "platform/Modal.h"
#include "platform/Widgets.h"
#include "vocabulary/Lesson.h"
#include "vocabulary/Tango.h"

namespace zelpa {
namespace {
constexpr int kHelpTopic = 5;
// At most this many words appear in the preview table; the label still gives the full count.
constexpr int kPreviewWords = 10;
// The Korean column is at least this wide (four syllables) and at most twice as wide.
constexpr int kKoreanColumnWidth = 4 * glyphgrid::kCellWidth;
// The Japanese column fits its meanings up to this width.
constexpr int kJapaneseColumnWidth = 180;
// Used both as the window title and as the caption of every message box.
const QString kCaption = QStringLiteral("単語リストの取り込み");

constexpr platform::TButtonRow<TfrmImportWords> kButtons[] = {
    {&TfrmImportWords::btOk, "btOk", "OK", 250, 328, 75, 25, &TfrmImportWords::btOkClick},
    {&TfrmImportWords::btCancel, "btCancel", "Cancel", 337, 328, 75, 25, &TfrmImportWords::reject},
};

// Word fields hold CP932 bytes; they are converted to UTF-8 and passed through OneLine, since the
// table shows no wrapped text.
QString Text(const std::string& bytes) {
    return platform::OneLine(QString::fromStdString(platform::Cp932ToUtf8(bytes)));
}

void Say(const QString& text) {
    platform::MessageBox(text, kCaption, platform::TMsgButtons::Ok, platform::TMsgIcon::Stop);
}

// Labels span the dialog's inner width at x 8; the text can be set later, as for lbWords and
// lbProblems.
QLabel* AddLabel(QWidget& form, const char* text, int y) {
    auto* label = new QLabel(QString::fromUtf8(text), &form);
    label->setGeometry(8, y, 404, 16);
    return label;
}
}  // namespace

TfrmImportWords::TfrmImportWords(TfrmKeyboard& keyboard, QWidget* parent)
    : TDialogForm(kCaption, 420, 361, parent), FKeyboard(keyboard) {
    setObjectName(QStringLiteral("frmImportWords"));
    lbWords = AddLabel(*this, "", 8);
    tbWords = new QTableWidget(0, 3, this);
    tbWords->setObjectName(QStringLiteral("tbWords"));
    tbWords->setGeometry(8, 28, 404, 150);
    tbWords->setHorizontalHeaderLabels(
        {QStringLiteral("韓国語"), QStringLiteral("日本語"), QStringLiteral("解説")});
    tbWords->horizontalHeader()->setStretchLastSection(true);
    tbWords->verticalHeader()->setVisible(false);
    tbWords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbWords->setWordWrap(false);
    tbWords->setAccessibleName(QStringLiteral("最初の単語"));
    lbProblems = AddLabel(*this, "", 186);
    lbxProblems = new QListWidget(this);
    lbxProblems->setObjectName(QStringLiteral("lbxProblems"));
    lbxProblems->setGeometry(8, 206, 404, 60);
    lbxProblems->setAccessibleName(QStringLiteral("単語にできない行"));
    lbTitle = AddLabel(*this, "教材のタイトル", 274);
    edTitle = new QLineEdit(this);
    edTitle->setObjectName(QStringLiteral("edTitle"));
    edTitle->setGeometry(8, 294, 404, 24);
    edTitle->setAccessibleName(QStringLiteral("教材のタイトル"));
    lbTitle->setBuddy(edTitle);
    platform::CreateButtons<TfrmImportWords>(*this, *this, kButtons);
    // btOk exists only after CreateButtons, so making it the default must follow that call.
    btOk->setDefault(true);
    platform::SetHelpContext(*this, kHelpTopic);
}

std::optional<std::string> TfrmImportWords::Run(TWordListImport list, const QString& fileName,
                                                const QString& defaultTitle,
                                                const std::string& folder) {
    FList = std::move(list);
    FFolder = folder;
    // Cleared so a path written by an earlier Run of this dialog is not returned again.
    FWritten.reset();
    ShowWords(fileName);
    ShowProblems();
    edTitle->setText(defaultTitle);
    edTitle->selectAll();
    edTitle->setFocus();
    // A list with only problem lines cannot be saved; the user can only cancel.
    btOk->setEnabled(!FList.words.empty());
    platform::ShowModal(*this);
    return FWritten;
}

void TfrmImportWords::ShowWords(const QString& fileName) {
    const int count = static_cast<int>(FList.words.size());
    lbWords->setText(QStringLiteral("%1 の %2 語（最初の語）").arg(fileName).arg(count));
    const int shown = std::min(count, kPreviewWords);
    tbWords->setRowCount(shown);
    int widest = 0;
    for (int row = 0; row < shown; ++row) {
        const TTango& word = FList.words[static_cast<std::size_t>(row)];
        // The Korean is a picture named by its text, as no Korean font need be installed.
        auto* korean = new platform::TImage;
        const QImage picture = FKeyboard.CodesPicture(word.Hangul);
        widest = std::max(widest, picture.width());
        korean->SetPicture(picture, FKeyboard.CodesText(word.Hangul));
        tbWords->setCellWidget(row, 0, korean);
        tbWords->setItem(row, 1, new QTableWidgetItem(Text(word.Japan)));
        tbWords->setItem(row, 2, new QTableWidgetItem(Text(word.Setsumei)));
    }
    // Words up to a few syllables show whole; a longer one is cut at the column's edge.
    tbWords->setColumnWidth(0, std::clamp(widest, kKoreanColumnWidth, 2 * kKoreanColumnWidth) + 4);
    // The column is first fitted to its contents and then capped, so short meanings keep a narrow
    // column.
    tbWords->resizeColumnToContents(1);
    tbWords->setColumnWidth(1, std::min(tbWords->columnWidth(1), kJapaneseColumnWidth));
}

void TfrmImportWords::ShowProblems() {
    lbxProblems->clear();
    for (const TWordListProblem& problem : FList.problems)
        lbxProblems->addItem(QStringLiteral("%1 行目: %2")
                                 .arg(problem.line)
                                 .arg(QString::fromUtf8(FaultText(problem.fault))));
    // The count in the label tells the user these lines will be left out of the lesson.
    lbProblems->setText(FList.problems.empty()
                            ? QStringLiteral("単語にできない行はありません")
                            : QStringLiteral("単語にできない行（%1 行、取り込みません）")
                                  .arg(FList.problems.size()));
    lbxProblems->setEnabled(!FList.problems.empty());
}

std::optional<std::string> TfrmImportWords::TitleBytes() {
    // The trimmed title becomes CP932 bytes; no value means a character CP932 cannot hold.
    const auto title = platform::Utf8ToCp932(edTitle->text().trimmed().toStdString());
    // Both a blank and an unconvertible title show a message and give nullopt, so btOkClick stops.
    if (!title || title->empty()) {
        Say(title ? QStringLiteral("タイトルを入力してください")
                  : QStringLiteral("タイトルに使えない文字があります"));
        return std::nullopt;
    }
    return title;
}

void TfrmImportWords::btOkClick() {
    const auto title = TitleBytes();
    if (!title)
        return;
    const auto name = LessonFileName(*title);
    if (!name) {
        Say(QStringLiteral("このタイトルは教材のファイル名にできません"));
        return;
    }
    // Plain string concatenation, so FFolder must already end with a path separator.
    const std::filesystem::path path = FFolder + *name;
    std::error_code error;
    // A failed existence check is treated like an existing file, so the save never goes ahead when
    // the check errors.
    if (std::filesystem::exists(path, error) || error) {
        Say(QStringLiteral("同じ名前の教材がすでにあります\n%1")
                .arg(QString::fromStdString(path.string())));
        return;
    }
    TTangoList material;
    material.Title = *title;
    AddMissingWords(material, FList.words);
    try {
        // SaveToFile reports failures as std::system_error; the message shows the path and the
        // cause, and the dialog stays open for another try.
        material.SaveToFile(path);
    } catch (const std::system_error& failure) {
        Say(QStringLiteral("教材を保存できません\n%1\n%2")
                .arg(QString::fromStdString(path.string()),
                     QString::fromStdString(platform::FileErrorCause(failure.code()))));
        return;
    }
    // Set just before done(mrOk), so Run returns this path only when the save succeeded.
    FWritten = path.string();
    done(platform::mrOk);
}

}  // namespace zelpa
