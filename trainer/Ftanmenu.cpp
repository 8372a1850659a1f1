/*
 * Builds and runs the main menu: a picture background with a shadowed title, a column of buttons,
 * a judging check box and a results button. On creation it lists the .ktg materials in the program
 * folder, loads the one remembered in config.dat and reads the judging choice from an ini file; on
 * destruction it writes the current path back. The learning windows are borrowed from outside,
 * possibly made on first use through BorrowLater, while the summary and results windows are made
 * here on first use. Button handlers and the callbacks that the runs call hand the loaded material
 * and these windows to the quiz, study and import routines.
 */
#include "trainer/Ftanmenu.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/Application.h"
#include "platform/Cp932.h"
#include "platform/Form.h"
#include "platform/Help.h"
#include "platform/JpegPicture.h"
#include "platform/Modal.h"
#include "platform/ProgramFolder.h"
#include "platform/SafeFile.h"
#include "trainer/Flearn.h"
#include "trainer/Fresults.h"
#include "trainer/Frmelcd.h"
#include "trainer/Fskyzi.h"
#include "trainer/Fsummary.h"
#include "trainer/Kyozai.h"

namespace zelpa {
namespace {
constexpr int kClientWidth = 349;
constexpr int kClientHeight = 363;
constexpr int kHelpTopic = 3;
constexpr QRgb kBackground = qRgb(255, 250, 179);
constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr int kTitleLeft = 16;
constexpr int kTitleTop = 18;
constexpr int kButtonLeft = 16;
constexpr int kButtonTop = 84;
constexpr int kButtonPitch = 39;
constexpr int kButtonWidth = 121;
constexpr int kButtonHeight = 25;

// Row 6 gives 84 + 6 × 39 = 318, the top of both 閉じる and 成績.
constexpr int ButtonTop(int row) {
    return kButtonTop + row * kButtonPitch;
}

// The column of buttons, top to bottom.
constexpr platform::TButtonRow<TfrmTanMenu> kButtons[] = {
    {&TfrmTanMenu::btSelect, "btSelect", "教材選択", kButtonLeft, ButtonTop(0), kButtonWidth,
     kButtonHeight, &TfrmTanMenu::btSelectClick},
    {&TfrmTanMenu::btView, "btView", "基本学習", kButtonLeft, ButtonTop(1), kButtonWidth,
     kButtonHeight, &TfrmTanMenu::btViewClick},
    {&TfrmTanMenu::btK2J, "btK2J", "韓国語->日本語", kButtonLeft, ButtonTop(2), kButtonWidth,
     kButtonHeight, &TfrmTanMenu::btK2JClick},
    {&TfrmTanMenu::btJ2K, "btJ2K", "日本語->韓国語", kButtonLeft, ButtonTop(3), kButtonWidth,
     kButtonHeight, &TfrmTanMenu::btJ2KClick},
    {&TfrmTanMenu::btMelMag, "btMelMag", "メルマガコード入力", kButtonLeft, ButtonTop(4),
     kButtonWidth, kButtonHeight, &TfrmTanMenu::btMelMagClick},
    {&TfrmTanMenu::btHelp, "btHelp", "ヘルプ", kButtonLeft, ButtonTop(5), kButtonWidth,
     kButtonHeight, &TfrmTanMenu::btHelpClick},
    {&TfrmTanMenu::btClose, "btClose", "閉じる", kButtonLeft, ButtonTop(6), kButtonWidth,
     kButtonHeight, &TfrmTanMenu::btCloseClick},
    // Beside the column, on the picture's free right side, level with 閉じる.
    {&TfrmTanMenu::btResults, "btResults", "成績", kClientWidth - kButtonLeft - kButtonWidth,
     ButtonTop(6), kButtonWidth, kButtonHeight, &TfrmTanMenu::btResultsClick},
};

// The translucent background lets the picture show through. The width runs from x to 4 pixels
// short of the right edge, so the shadow, placed 2 pixels further right, is 2 pixels narrower.
QLabel* TitleLabel(QWidget& parent, const char* name, QRgb colour, int x, int y) {
    auto* label = new QLabel(&parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    QFont font = platform::JapaneseUiFont(27);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setGeometry(x, y, kClientWidth - x - 4, 40);
    return label;
}

// The trainer's own settings beside the program: which judge the learner chose.
constexpr auto kTolerantKey = "judging/tolerant";

QString SettingsPath() {
    return QString::fromStdString(platform::ProgramFolder() + "sorvel.ini");
}

std::string ConfigPath() {
    return platform::ProgramFolder() + "config.dat";
}

// A screen reader sees the menu as a window named by its caption. The title's shadow only
// repeats the title, so it is left out.
class TMenuAccessibility : public QAccessibleWidget {
  public:
    explicit TMenuAccessibility(TfrmTanMenu* menu)
        : QAccessibleWidget(menu, QAccessible::Window), FMenu(menu) {}

    // The count and the indices both come from Children(), rebuilt on each call, so they agree
    // while the menu's children stay the same.
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> children = Children();
        return index >= 0 && static_cast<std::size_t>(index) < children.size()
                   ? QAccessible::queryAccessibleInterface(
                         children[static_cast<std::size_t>(index)])
                   : nullptr;
    }
    // Any interface whose object is not among the listed widgets, the shadow included, gets -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QWidget*> children = Children();
        const auto found = std::find(children.begin(), children.end(), child->object());
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }

  private:
    std::vector<QWidget*> Children() const {
        std::vector<QWidget*> children;
        // Only direct child widgets are listed; separate windows and the shadow label are skipped.
        for (QObject* object : FMenu->children())
            if (auto* widget = qobject_cast<QWidget*>(object);
                widget && !widget->isWindow() && widget != FMenu->lbTitle2)
                children.push_back(widget);
        return children;
    }

    TfrmTanMenu* FMenu;
};

// The factory answers only for the menu; for every other object it returns nullptr, so Qt uses its
// usual interface.
QAccessibleInterface* MenuAccessibility(const QString&, QObject* object) {
    if (auto* menu = dynamic_cast<TfrmTanMenu*>(object))
        return new TMenuAccessibility(menu);
    return nullptr;
}

// Paths are held as local 8-bit strings; decodeName turns them back into text for messages.
QString DisplayPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}
}  // namespace

TfrmTanMenu::TfrmTanMenu() : FTangoList(std::make_unique<TTangoList>()) {
    // A function-local static is initialised once, so the factory is installed a single time
    // however many menus are made.
    static const bool accessible = [] {
        QAccessible::installFactory(MenuAccessibility);
        return true;
    }();
    static_cast<void>(accessible);
    platform::MakeFixedWindow(*this, QStringLiteral("Vestra"), kClientWidth, kClientHeight);
    setObjectName(QStringLiteral("frmTanMenu"));
    platform::CentreOnFirstShow(*this);
    // The components must exist first: FormCreate uses btSelect, cbTolerant and lbTitle1.
    CreateComponents();
    FormCreate();
}

// FormDestroy writes the current material's path to config.dat.
TfrmTanMenu::~TfrmTanMenu() {
    FormDestroy();
}

void TfrmTanMenu::CreateComponents() {
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(kBackground));
    setPalette(background);
    imTitle = new QLabel(this);
    imTitle->setObjectName(QStringLiteral("imTitle"));
    imTitle->setGeometry(0, 0, kClientWidth, kClientHeight);
    imTitle->setScaledContents(true);
    // A damaged or missing picture leaves the plain background colour.
    QFile pictureFile(QStringLiteral(":/menu/menu.jpg"));
    if (pictureFile.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = pictureFile.readAll();
        const QImage picture =
            platform::JpegPicture({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size())});
        if (!picture.isNull())
            imTitle->setPixmap(QPixmap::fromImage(picture));
    }

    // The shadow is made first, so the title stands in front of it.
    lbTitle2 = TitleLabel(*this, "lbTitle2", kSilver, kTitleLeft + 2, kTitleTop + 3);
    lbTitle1 = TitleLabel(*this, "lbTitle1", platform::kTeal, kTitleLeft, kTitleTop);
    platform::CreateButtons<TfrmTanMenu>(*this, *this, kButtons);
    // Return or Enter presses the focused button, as in the dialogs.
    for (const auto& row : kButtons)
        (this->*row.member)->setAutoDefault(true);
    // Above 成績, on the picture's free right side.
    cbTolerant = new QCheckBox(QStringLiteral("ゆるやかな判定"), this);
    cbTolerant->setObjectName(QStringLiteral("cbTolerant"));
    // Placed at btResults' x, so CreateButtons must already have made btResults.
    cbTolerant->setGeometry(btResults->x(), ButtonTop(5), kButtonWidth, kButtonHeight);
    platform::SetHint(
        *cbTolerant,
        QStringLiteral("前後や重なった空白、全角と半角、（ ）の注、区切られた別の意味を"
                       "許して判定します"));
    // clicked is emitted only by user toggles and not by setChecked, so loading the setting in
    // FormCreate does not write it back.
    platform::ConnectHandler(cbTolerant, &QCheckBox::clicked, this, &TfrmTanMenu::cbTolerantClick);
    platform::SetHelpContext(*this, kHelpTopic);
}

// Refills the list from the program folder and sorts it ignoring ASCII case. With one material or
// none, the select button is hidden because there is nothing to choose between.
void TfrmTanMenu::FindKyozai() {
    FKyozaiList.clear();
    FindFiles(platform::ProgramFolder(), ".ktg", true, &FKyozaiList);
    SortIgnoringAsciiCase(FKyozaiList);
    btSelect->setVisible(FKyozaiList.size() > 1);
}

void TfrmTanMenu::FormCreate() {
    FindKyozai();
    if (!FKyozaiList.empty()) {
        // The index goes straight into FKyozaiList; this runs only when the list is not empty.
        const std::size_t remembered =
            RememberedIndex(FKyozaiList, ReadRememberedPath(ConfigPath()));
        FKyozaiPath = FKyozaiList[remembered];
        // The window opens even when the remembered material cannot be read; the error is shown,
        // and the runs refuse it with the same cause.
        try {
            // Any outcome other than Complete, a partial read included, leaves FLoadedWhole false,
            // and the material stays as read.
            FLoadedWhole = FTangoList->LoadFromFile(FKyozaiPath) == TReadOutcome::Complete;
        } catch (const std::system_error& error) {
            FReadError = error.code();
            platform::ShowErrorBox(platform::ErrorText(error));
        }
    }
    platform::SetHelpFile(platform::DataFolder() + "sorvel.hlp");
    // A missing file or key yields false, so exact judging is the default.
    cbTolerant->setChecked(
        QSettings(SettingsPath(), QSettings::IniFormat).value(kTolerantKey, false).toBool());
    ShowTitle(QStringLiteral("Vestra"));
}

void TfrmTanMenu::FormDestroy() {
    // The path written is the last one loaded, or empty when no material was found at start.
    platform::RunGuarded([this] { WriteRememberedPath(ConfigPath(), FKyozaiPath); });
}

void TfrmTanMenu::Borrow(const TLearningWindows& windows) {
    // emplace replaces any set borrowed before.
    FWindows.emplace(windows);
}

void TfrmTanMenu::BorrowLater(std::function<void()> make) {
    FMakeWindows = std::move(make);
}

const TLearningWindows& TfrmTanMenu::Windows() {
    // FMakeWindows is expected to call Borrow; if neither was set, or it does not borrow, value()
    // throws std::bad_optional_access.
    if (!FWindows && FMakeWindows)
        FMakeWindows();
    return FWindows.value();
}

// Both labels get the same fitted text, so the shadow lines up with the title, while the window
// caption keeps the whole text.
void TfrmTanMenu::ShowTitle(const QString& text) {
    // A title too long for the window shows the words that fit whole.
    const QString shown =
        platform::FittedLines(platform::OneLine(text), lbTitle1->font(), lbTitle1->size());
    lbTitle1->setText(shown);
    lbTitle2->setText(shown);
    platform::SetCaption(*this, text);
}

bool TfrmTanMenu::LoadKyozai(const std::string& path) {
    // The file is loaded into a fresh list, so a missing file leaves the current material, path
    // and state as they were.
    auto material = std::make_unique<TTangoList>();
    const TReadOutcome outcome = material->LoadFromFile(path);
    // Only NoFile refuses. A partial read is accepted with FLoadedWhole false, and the startup
    // read error is cleared once a file loads.
    if (outcome == TReadOutcome::NoFile) {
        platform::MessageBox(
            QStringLiteral("教材ファイルが見つかりません\n%1").arg(DisplayPath(path)),
            QStringLiteral("教材選択"), platform::TMsgButtons::Ok, platform::TMsgIcon::Stop);
        return false;
    }
    FTangoList = std::move(material);
    FKyozaiPath = path;
    FLoadedWhole = outcome == TReadOutcome::Complete;
    FReadError.clear();
    return true;
}

void TfrmTanMenu::btSelectClick() {
    TfrmSelectKyozai& dialog = Windows().frmSelectKyozai;
    // Any result other than mrOk, cancel included, keeps the current material.
    if (dialog.Choose(FKyozaiList) != platform::mrOk)
        return;
    // A word list brought in became a new material: the list takes it in, and it is chosen.
    if (!dialog.ImportedPath().empty()) {
        // Relisted before loading so the new file appears in later choices, and btSelect's
        // visibility is worked out again: importing into a folder of one material shows the
        // button.
        FindKyozai();
        if (LoadKyozai(dialog.ImportedPath()))
            ShowTitle(QString::fromStdString(platform::Cp932ToUtf8(FTangoList->Title)));
        return;
    }
    const int index = dialog.cbKyozai->currentIndex();
    // The index is -1 when nothing was picked; the bound check also holds if the list changed in
    // between.
    if (index < 0 || static_cast<std::size_t>(index) >= FKyozaiList.size())
        return;
    if (LoadKyozai(FKyozaiList[static_cast<std::size_t>(index)]))
        ShowTitle(QString::fromStdString(platform::Cp932ToUtf8(FTangoList->Title)));
}

void TfrmTanMenu::OpenKyozaiFile(const std::string& path) {
    std::string chosen = path;
    // A file already inside the program folder is opened in place; any other is copied there
    // first, once the learner agrees.
    if (!LiesInFolder(path, platform::ProgramFolder())) {
        const QString caption = QStringLiteral("教材を開く");
        const auto stop = [&](const QString& text) {
            platform::MessageBox(text, caption, platform::TMsgButtons::Ok,
                                 platform::TMsgIcon::Stop);
        };
        if (platform::MessageBox(
                QStringLiteral("この教材をプログラムフォルダにコピーして使いますか？\n%1")
                    .arg(DisplayPath(path)),
                caption, platform::TMsgButtons::YesNo,
                platform::TMsgIcon::Information) != platform::mrYes)
            return;
        const std::filesystem::path target = std::filesystem::path(platform::ProgramFolder()) /
                                             std::filesystem::path(path).filename();
        std::error_code error;
        // An error from exists is treated like a clash, so the copy goes ahead only when the
        // target is known to be absent.
        if (std::filesystem::exists(target, error) || error) {
            stop(QStringLiteral("同じ名前の教材がすでにあります\n%1")
                     .arg(DisplayPath(target.string())));
            return;
        }
        try {
            // The whole source is read, then written. On failure the message gives the source path
            // and the system's cause.
            platform::WriteFileWhole(target, platform::ReadFileWhole(path));
        } catch (const std::system_error& failure) {
            stop(QStringLiteral("教材をコピーできません\n%1\n%2")
                     .arg(DisplayPath(path), QString::fromLocal8Bit(failure.code().message())));
            return;
        }
        chosen = target.string();
        // Relisted so that later choices find the copy.
        FindKyozai();
    }
    if (LoadKyozai(chosen))
        ShowTitle(QString::fromStdString(platform::Cp932ToUtf8(FTangoList->Title)));
}

void TfrmTanMenu::btViewClick() {
    // Basic study gets the current material and the path of cont.dat in the program folder.
    RunBasicStudy(*this, Current(), platform::ProgramFolder() + "cont.dat");
}

void TfrmTanMenu::btK2JClick() {
    RunMenuQuiz(*this, lmK2J, Current());
}

void TfrmTanMenu::btJ2KClick() {
    RunMenuQuiz(*this, lmJ2K, Current());
}

void TfrmTanMenu::btMelMagClick() {
    const std::optional<std::string> written =
        RunLessonImport(*this, *FTangoList, platform::ProgramFolder());
    // A lesson whose title names the current material wrote that very file: the menu takes the
    // new word in, so the next quiz does not save the old word list over it.
    std::error_code error;
    // equivalent compares the files themselves, so two spellings of one path match. An error, such
    // as either file missing, gives false and no reload.
    if (written && !FKyozaiPath.empty() &&
        std::filesystem::equivalent(*written, FKyozaiPath, error))
        LoadKyozai(FKyozaiPath);
}

bool TfrmTanMenu::ShowWord(TLearnMode mode, TAnswerStep& step) {
    // Only mrYes from the learning window counts as true.
    return Windows().frmLearn.ShowWord(mode, step) == platform::mrYes;
}

void TfrmTanMenu::SetCaption(std::string_view caption) {
    platform::SetCaption(Windows().frmLearn,
                         QString::fromStdString(platform::Cp932ToUtf8(caption)));
}

void TfrmTanMenu::Notify(std::string_view text, std::string_view caption, bool stop) {
    // The text and caption here arrive as UTF-8, unlike material text, which is CP932.
    platform::MessageBox(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                         QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                         platform::TMsgButtons::Ok,
                         stop ? platform::TMsgIcon::Stop : platform::TMsgIcon::Information);
}

std::optional<std::string> TfrmTanMenu::AskLessonCode() {
    TfrmRMelCode& dialog = Windows().frmRMelCode;
    // Cleared before each showing, so an earlier code is never read back.
    dialog.mmCode->clear();
    if (platform::ShowModal(dialog) != platform::mrOk)
        return std::nullopt;
    // toStdString yields UTF-8.
    return dialog.mmCode->toPlainText().toStdString();
}

void TfrmTanMenu::ShowMenu(bool shown) {
    setVisible(shown);
}

TfrmRunSummary& TfrmTanMenu::RunSummaryWindow() {
    // Built on first use with the menu as parent and the borrowed keyboard window; later calls
    // reuse the same window.
    if (!FRunSummary)
        FRunSummary = std::make_unique<TfrmRunSummary>(this, Windows().frmKeyboard);
    return *FRunSummary;
}

TfrmResults& TfrmTanMenu::ResultsWindow() {
    if (!FResults)
        FResults = std::make_unique<TfrmResults>(this, Windows().frmKeyboard);
    return *FResults;
}

TJudging TfrmTanMenu::Judging() const {
    // Read at the moment of the call, so a run judges by the box's state when it asks.
    return cbTolerant->isChecked() ? TJudging::Tolerant : TJudging::Exact;
}

bool TfrmTanMenu::ShowRunSummary(TLearnMode direction, TTangoList& material,
                                 const TRunSummary& summary) {
    return RunSummaryWindow().Show(direction, material, summary);
}

void TfrmTanMenu::btResultsClick() {
    // A direction comes back only when the learner asked for a direction's missed words; those are
    // then run again on the current material.
    if (const std::optional<TLearnMode> retry = ResultsWindow().Show(*FTangoList))
        RunMissedWordsAgain(*this, *retry, Current());
}

void TfrmTanMenu::cbTolerantClick() {
    // A settings file that cannot be written leaves the choice for this run only.
    QSettings(SettingsPath(), QSettings::IniFormat).setValue(kTolerantKey, cbTolerant->isChecked());
}

void TfrmTanMenu::btHelpClick() {
    platform::ShowHelpTopic(kHelpTopic);
}

void TfrmTanMenu::btCloseClick() {
    // close() goes through closeEvent below, which ends the program.
    close();
}

void TfrmTanMenu::closeEvent(QCloseEvent* event) {
    // The main window: its closing ends the program, whatever other windows are still open.
    QWidget::closeEvent(event);
    // quit is called after the base handler, and only while the event stays accepted.
    if (event->isAccepted())
        QCoreApplication::quit();
}

}  // namespace zelpa
