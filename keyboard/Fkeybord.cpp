/*
 * Builds and drives the on-screen keyboard window: jamo and editing buttons and menus made from
 * constant tables, a picture line of what was typed, clipboard copy and paste in the stored
 * patterns, and the settings file. Input from buttons, menu items and keys goes into Keyboard, and
 * Redraw renders Keyboard's codes onto TargetImage through a TGlyphRenderer built on first use.
 * Settings are loaded while the window is created, reloaded through FSettingsFile before each
 * copy, paste and settings dialog so that another running copy's changes are seen, and saved from
 * the destructor. An application-wide event filter turns keys into button clicks, both for this
 * window and for a window handed over with TakeKeysFrom.
 */
#include "keyboard/Fkeybord.h"

#include <QAction>
#include <QApplication>
#include <QEventLoopLocker>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "keyboard/DesktopTies.h"
#include "keyboard/Fptndlg.h"
#include "keyboard/GlyphData.h"
#include "keyboard/GlyphGrid.h"
#include "keyboard/Jamo.h"
#include "keyboard/TextForms.h"
#include "keyboard/TwoSetLayout.h"
#include "platform/Application.h"
#include "platform/FileDialogs.h"
#include "platform/FileError.h"
#include "platform/Form.h"
#include "platform/Modal.h"
#include "platform/ProgramFolder.h"
#include "platform/SafeFile.h"

namespace zelpa {

namespace {
// The client area below the menu bar; FormCreate adds the menu bar's height when it fixes the
// window size.
constexpr int kClientWidth = 573;
constexpr int kClientHeight = 282;
constexpr int kStatusBarHeight = 19;
constexpr int kButtonSize = 32;
// 200 of 255, about 78% opaque.
constexpr double kOpacity = 200.0 / 255.0;
constexpr int kTextLineWidth = 545;
constexpr int kTextLineHeight = 24;

// One row per jamo button, in jamo-code order: the order of JamoButtons.
struct TJamoButtonRow {
    const char* name;
    // The jamo code: the button's Tag, its picture's number and what AddJamo receives; consonants
    // run 1 to 19 and vowels 50 to 70.
    int code;
    int x;
    int y;
    const char* reading;  // nullptr: a compound vowel, which has no hint and no key
    const char* kanaRow;
    const char* key;
};

// Rows follow code order so that JamoButtons[i] is both the button JamoButton finds through
// jamo::JamoIndex and the glyph Renderer passes as jamo i; a reordered row breaks both lookups.
constexpr TJamoButtonRow kJamoButtons[] = {
    {"bbG", 1, 8, 56, "k・g", "か行・が行", "r"},
    {"bbGG", 2, 8, 96, "kk・gg", "っか行・っが行", "SHIFT + r"},
    {"bbN", 3, 48, 56, "n", "な行", "s"},
    {"bbD", 4, 88, 56, "t・d", "た行・だ行", "e"},
    {"bbDD", 5, 88, 96, "tt・dd", "った行・っだ行", "SHIFT + e"},
    {"bbL", 6, 128, 56, "r", "ら行", "f"},
    {"bbM", 7, 168, 56, "m", "ま行", "a"},
    {"bbB", 8, 208, 56, "p・b", "ぱ行・ば行", "q"},
    {"bbBB", 9, 208, 96, "pp・bb", "っぱ行・っば行", "SHIFT + q"},
    {"bbS", 10, 248, 56, "s", "さ行", "t"},
    {"bbSS", 11, 248, 96, "ss", "っさ行", "SHIFT + t"},
    {"bbNG", 12, 288, 56, "a・ng", "あ行・ん", "d"},
    {"bbJ", 13, 328, 56, "z・j", "じゃ行", "w"},
    {"bbJJ", 14, 328, 96, "zz・jj", "っじゃ行", "SHIFT + w"},
    {"bbCH", 15, 368, 56, "ch", "ちゃ行", "c"},
    {"bbKH", 16, 408, 56, "kh", "か行", "z"},
    {"bbTH", 17, 448, 56, "th", "た行", "x"},
    {"bbPH", 18, 488, 56, "ph", "ぱ行", "v"},
    {"bbH", 19, 528, 56, "h", "は行", "g"},
    {"bbA", 50, 8, 168, "a", "あ段", "k"},
    {"bbAE1", 51, 8, 208, "e", "え段", "o"},
    {"bbYA", 52, 48, 168, "ya", "や段", "i"},
    {"bbYAE1", 53, 48, 208, "ye", "いぇ段", "SHIFT + o"},
    {"bbO1", 54, 88, 168, "o", "お段", "j"},
    {"bbOE1", 55, 88, 208, "e", "え段", "p"},
    {"bbYO1", 56, 128, 168, "yo", "よ段", "u"},
    {"bbYOE1", 57, 128, 208, "ye", "いぇ段", "SHIFT + p"},
    {"bbO2", 58, 168, 168, "o", "お段", "h"},
    {"bbOA", 59, 168, 208, nullptr, nullptr, nullptr},
    {"bbOAE", 60, 208, 208, nullptr, nullptr, nullptr},
    {"bbOI", 61, 248, 208, nullptr, nullptr, nullptr},
    {"bbYO2", 62, 208, 168, "yo", "よ段", "y"},
    {"bbU1", 63, 248, 168, "u", "う段", "n"},
    {"bbUO", 64, 288, 208, nullptr, nullptr, nullptr},
    {"bbUOI", 65, 328, 208, nullptr, nullptr, nullptr},
    {"bbUI", 66, 368, 208, nullptr, nullptr, nullptr},
    {"bbYU", 67, 288, 168, "yu", "ゆ段", "b"},
    {"bbU2", 68, 328, 168, "u", "う段", "m"},
    {"bbUI2", 69, 408, 208, nullptr, nullptr, nullptr},
    {"bbI", 70, 368, 168, "i", "い段", "l"},
};
static_assert(std::size(kJamoButtons) == TGlyphRenderer::kJamoCount);

// A compound vowel gets no hint; bbG gives 読み：k・g か行・が行 キー：r.
QString JamoHint(const TJamoButtonRow& row) {
    if (!row.reading)
        return {};
    return QStringLiteral("読み：%1 %2 キー：%3")
        .arg(QString::fromUtf8(row.reading), QString::fromUtf8(row.kanaRow),
             QString::fromUtf8(row.key));
}

// The editing buttons.
constexpr platform::TButtonRow<TfrmKeyboard> kEditButtons[] = {
    {&TfrmKeyboard::btBack, "btBack", "BS", 488, 104, kButtonSize, kButtonSize,
     &TfrmKeyboard::btBackClick, "１文字消去します。"},
    {&TfrmKeyboard::btClear, "btClear", "CL", 528, 104, kButtonSize, kButtonSize,
     &TfrmKeyboard::btClearClick, "文字をクリアします。"},
    {&TfrmKeyboard::btCopy, "btCopy", "CP", 488, 139, kButtonSize, kButtonSize,
     &TfrmKeyboard::btCopyClick, "入力された文字をコピーします。"},
    {&TfrmKeyboard::btPaste, "btPaste", "PS", 528, 139, kButtonSize, kButtonSize,
     &TfrmKeyboard::btPasteClick, "指定された文字コードでコピーされた韓国語を貼り付けます。"},
    {&TfrmKeyboard::btSpace, "btSpace", "SP", 488, 174, kButtonSize, kButtonSize,
     &TfrmKeyboard::btSpaceClick, "空白"},
    {&TfrmKeyboard::btClose, "btClose", "Close", 488, 216, 75, 25, &TfrmKeyboard::btCloseClick,
     "終了します", false},
};

// TMenu values index both kMenuTitles and the menus built from it, so the two must list the menus
// in the same order.
constexpr const char* kMenuTitles[] = {"ﾌｧｲﾙ(&F)", "編集(&E)", "ﾂｰﾙ(&T)", "ｵﾌﾟｼｮﾝ(&O)", "ﾍﾙﾌﾟ(&H)"};
enum TMenu : std::size_t { kFileMenu, kEditMenu, kToolsMenu, kOptionsMenu, kHelpMenu };

// The menu items in menu order: the menu, a separator above, name, caption, hint and handler.
// An item without a handler is enabled only when `enabled` says so.
struct TMenuItemRow {
    QAction* TfrmKeyboard::*member;
    TMenu menu;
    bool separatorBefore;
    const char* name;
    const char* caption;
    const char* hint;
    void (TfrmKeyboard::*onClick)();
    // Read only for rows without a handler; mmField is the one row that turns it off.
    bool enabled = true;
};

constexpr TMenuItemRow kMenuItems[] = {
    {&TfrmKeyboard::mmSave10, kFileMenu, false, "mmSave10", "10進UNICODEで保存(&S)",
     "&#13425・・の形式でファイルに保存します", &TfrmKeyboard::mmSave10Click},
    {&TfrmKeyboard::mmSave16, kFileMenu, false, "mmSave16", "16進UNICODEで保存(&X)",
     "&#x12ad・・の形式でファイルに保存します", &TfrmKeyboard::mmSave16Click},
    {&TfrmKeyboard::mmMin, kFileMenu, true, "mmMin", "最小化(&M)", "画面を最小化します",
     &TfrmKeyboard::mmMinClick},
    {&TfrmKeyboard::mmCLose, kFileMenu, false, "mmCLose", "閉じる(&C)", "終了します",
     &TfrmKeyboard::mmCLoseClick},
    {&TfrmKeyboard::mmCopy1, kEditMenu, false, "mmCopy1", "コピー(&C)",
     "指定された韓国語文字列としてコピーします", &TfrmKeyboard::btCopyClick},
    {&TfrmKeyboard::mmPaste, kEditMenu, false, "mmPaste", "貼り付け(&P)",
     "コピーされた韓国語文字列を画面に貼り付けます", &TfrmKeyboard::btPasteClick},
    {&TfrmKeyboard::mmBack, kEditMenu, true, "mmBack", "Back Space(&B)", "１文字戻って消します",
     &TfrmKeyboard::btBackClick},
    {&TfrmKeyboard::mmAllClear, kEditMenu, false, "mmAllClear", "文字のクリア(&A)",
     "すべての文字をクリアします", &TfrmKeyboard::btClearClick},
    {&TfrmKeyboard::mmField, kEditMenu, true, "mmField", "入力フィールド指定(&F)", nullptr, nullptr,
     false},
    {&TfrmKeyboard::IER1, kToolsMenu, false, "IER1", "IEへの登録(&R)",
     "Internet Explorerのツールバーに登録します", &TfrmKeyboard::IER1Click},
    {&TfrmKeyboard::U1, kToolsMenu, false, "U1", "ｱﾝｲﾝｽﾄｰﾙの準備(&U)", nullptr,
     &TfrmKeyboard::U1Click},
    {&TfrmKeyboard::mmProp, kOptionsMenu, false, "mmProp", "設定(&P)", nullptr,
     &TfrmKeyboard::mmPropClick},
    {&TfrmKeyboard::mmHome, kHelpMenu, false, "mmHome", "Quorin ホームページ(&R)", nullptr,
     &TfrmKeyboard::mmHomeClick},
};
}  // namespace

// FSettingsFile's initialiser reads FSettingsFileName, so FSettingsFileName must be declared
// before FSettingsFile for it to hold the moved name by then.
TfrmKeyboard::TfrmKeyboard(std::string settingsFileName, QWidget* parent)
    : QMainWindow(parent),
      Uni2Euc(platform::DataFolder() + "euc2uni.dll"),
      FSettingsFileName(std::move(settingsFileName)),
      FSettingsFile(platform::ProgramFolder() + FSettingsFileName) {
    FormCreate();
}

TfrmKeyboard::~TfrmKeyboard() {
    // The filter and the hint handler are removed before SaveSettings, whose message boxes run
    // while the window is being destroyed, so no key or hint is routed into it then.
    qApp->removeEventFilter(this);
    platform::SetHintHandler({});
    SaveSettings();
}

void TfrmKeyboard::LoadSettings() {
    // An unreadable file is reported and leaves the defaults; the window opens all the same. Only a
    // missing file counts as a first run.
    SettingsFileFound = true;
    platform::RunGuarded([this] { SettingsFileFound = FSettingsFile.Load(Settings) != -1; });
}

bool TfrmKeyboard::ReloadSettings() {
    // Compared after the reload, since a changed file can still merge to the same values; only a
    // real change is reported and returns true.
    const TKeyboardSettings held = Settings;
    try {
        FSettingsFile.Reload(Settings);
    } catch (const std::system_error&) {
        // Unreadable for now: the settings stay as they are, and the save at the end reports what
        // still fails then.
        return false;
    }
    if (Settings == held)
        return false;
    statusBar()->showMessage(SettingsReloadedText(false));
    return true;
}

void TfrmKeyboard::SaveSettings() {
    const TKeyboardSettings held = Settings;
    const TSharedSettingsFile::TSaveResult saved = FSettingsFile.Save(Settings);
    // A message appears only after Reload took in another record and the merge differs both from
    // what the window held and from theirs: held CopyPattern 2 with theirs setting ClearOnCopy 1
    // saves both changes and tells the user; a merge equal to theirs says nothing.
    if (saved.error) {
        platform::ShowErrorBox(platform::FileErrorText(platform::TFileError(
            saved.error, platform::TFileAction::Save, FSettingsFile.FileName())));
    } else if (saved.theirs && Settings != held && Settings != *saved.theirs) {
        // Only a save that kept changes of both sides is worth a word.
        platform::MessageBox(SettingsReloadedText(true), QStringLiteral("設定"),
                             platform::TMsgButtons::Ok, platform::TMsgIcon::Information);
    }
}

QString TfrmKeyboard::SettingsReloadedText(bool saved) const {
    // The program's name is the settings file's name without folder and extension; a name like
    // jamkey.cfg gives jamkey.
    const QString program =
        QString::fromStdString(std::filesystem::path(FSettingsFileName).stem().string());
    return saved ? QStringLiteral("設定が別の%1で変更されていたので、読み直してから保存しました。")
                       .arg(program)
                 : QStringLiteral("設定が別の%1で変更されたので、読み直しました。").arg(program);
}

void TfrmKeyboard::FormCreate() {
    setWindowTitle(QStringLiteral("Zelpaキーボード"));
    // A fixed window kept above the others, with minimize and close but no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setWindowOpacity(kOpacity);
    platform::CentreOnFirstShow(*this);

    auto* client = new QWidget(this);
    setCentralWidget(client);
    imMoji = new platform::TImage(client);
    imMoji->setObjectName(QStringLiteral("imMoji"));
    imMoji->setGeometry(8, 6, kTextLineWidth, kTextLineHeight);
    imMoji->setAccessibleDescription(QStringLiteral("入力した文字"));
    // A blank line until the first draw.
    imMoji->SetPicture(WhiteMonoPicture(kTextLineWidth, kTextLineHeight));
    Label1 = new QLabel(QStringLiteral("子音"), client);
    Label1->move(8, 32);
    Label2 = new QLabel(QStringLiteral("母音"), client);
    Label2->move(8, 144);
    // The buttons must exist before OrderTabsByRows chains them, and before Renderer first runs,
    // since it takes each jamo button's glyph.
    CreateJamoButtons(*client);
    CreateEditButtons(*client);
    OrderTabsByRows();
    CreateMenu();
    statusBar()->setFixedHeight(kStatusBarHeight);
    statusBar()->setSizeGripEnabled(false);
    // CreateMenu comes first so that the menu bar's size hint includes its menus.
    setFixedSize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight);

    platform::SetHintHandler([this](const QString& hint) { OnAppHint(hint); });
    qApp->installEventFilter(this);
    // Runs last, once the window is fully built, since it may report an unreadable file in a box.
    LoadSettings();
}

void TfrmKeyboard::CreateJamoButtons(QWidget& client) {
    for (const TJamoButtonRow& row : kJamoButtons) {
        // The Tag is row.code, read back by bbGClick.
        auto* button = new platform::TPictureButton(LoadMonoPicture(JamoPicturePath(row.code)),
                                                    row.code, JamoHint(row), &client);
        button->setObjectName(QString::fromLatin1(row.name));
        // A screen reader names the button by its jamo, written as other programs write a lone
        // jamo.
        button->setAccessibleName(QString(
            QChar(static_cast<char16_t>(jamo::CompatibilityJamo(jamo::LoneJamoCode(row.code))))));
        button->setGeometry(row.x, row.y, kButtonSize, kButtonSize);
        // The lambda captures the button, whose Tag picks the jamo.
        platform::ConnectHandler(button, &QPushButton::clicked, this,
                                 [this, button] { bbGClick(*button); });
        JamoButtons.push_back(button);
    }
}

void TfrmKeyboard::CreateEditButtons(QWidget& client) {
    platform::CreateButtons<TfrmKeyboard>(*this, client, kEditButtons);
    // Each edit button gets the font once CreateButtons has stored it in its member.
    for (const auto& row : kEditButtons)
        (this->*row.member)->setFont(platform::JapaneseUiFont(15));
}

void TfrmKeyboard::OrderTabsByRows() {
    std::vector<QWidget*> order(JamoButtons.begin(), JamoButtons.end());
    // Jamo buttons go row by row, top to bottom and then left to right: bbG (8,56), bbN (48,56)
    // and so on, then bbGG (8,96); the sort is stable, so equal positions keep code order.
    std::stable_sort(order.begin(), order.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    // Edit buttons follow in table order, unsorted.
    for (const auto& row : kEditButtons)
        order.push_back(this->*row.member);
    // Each widget is chained to the one before it: n-1 calls for n widgets.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TfrmKeyboard::CreateMenu() {
    const std::array<QMenu*, std::size(kMenuTitles)> menus = [this] {
        std::array<QMenu*, std::size(kMenuTitles)> made{};
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = menuBar()->addMenu(QString::fromUtf8(kMenuTitles[i]));
        return made;
    }();
    for (const TMenuItemRow& row : kMenuItems) {
        QMenu& menu = *menus[row.menu];
        if (row.separatorBefore)
            menu.addSeparator();
        QAction* action = menu.addAction(QString::fromUtf8(row.caption));
        action->setObjectName(QString::fromLatin1(row.name));
        if (row.hint)
            action->setStatusTip(QString::fromUtf8(row.hint));
        // Rows with a handler are always enabled; only rows without one read enabled.
        if (row.onClick)
            platform::ConnectHandler(action, &QAction::triggered, this, row.onClick);
        else
            action->setEnabled(row.enabled);
        // Handlers such as IER1Click and U1Click reach their entry through this member.
        this->*row.member = action;
    }
}

void TfrmKeyboard::Borrow(const TKeyboardWindows& windows) {
    // Until Borrow is called FWindows is empty, and the settings entry does nothing.
    FWindows.emplace(windows);
}

platform::TImage& TfrmKeyboard::TargetImage() const {
    // imMoji is the target until ShowCodes names another image.
    return FTargetImage ? *FTargetImage : *imMoji;
}

platform::TPictureButton* TfrmKeyboard::JamoButton(int code) const {
    const int index = jamo::JamoIndex(code);
    // Codes without a button give a negative index and a null result.
    return index < 0 ? nullptr : JamoButtons[index];
}

void TfrmKeyboard::bbGClick(const platform::TPictureButton& sender) {
    // Tags are jamo codes 1 to 70, so the narrowing keeps them whole.
    Keyboard.AddJamo(static_cast<std::uint8_t>(sender.Tag()));
    Redraw();
}

void TfrmKeyboard::btBackClick() {
    Keyboard.BackSpace();
    Redraw();
}

void TfrmKeyboard::btClearClick() {
    Keyboard.Clear();
    // Draws with no codes, which also clears the line's accessible name.
    DrawCodes(nullptr);
}

void TfrmKeyboard::btSpaceClick() {
    // 32 is the space character's code.
    CommitChar(32);
}

void TfrmKeyboard::btCloseClick() {
    close();
}

void TfrmKeyboard::mmCLoseClick() {
    close();
}

void TfrmKeyboard::mmMinClick() {
    showMinimized();
}

void TfrmKeyboard::CommitChar(std::int32_t code) {
    Keyboard.AddChar(code);
    Redraw();
}

void TfrmKeyboard::Redraw() {
    std::vector<std::int32_t> codes;
    Keyboard.GetCodes(codes);
    DrawCodes(&codes);
}

void TfrmKeyboard::ShowCodes(platform::TImage& image, const std::vector<std::int32_t>* codes) {
    // Every later draw goes to this image; Keyboard restarts from the given codes, so typing
    // continues that text, or from nothing when codes is null.
    FTargetImage = &image;
    image.SetPicture(WhiteMonoPicture(image.width(), image.height()), QString());
    Keyboard.Clear();
    if (codes)
        Keyboard.Committed = *codes;
    DrawCodes(codes);
}

TGlyphRenderer& TfrmKeyboard::Renderer() {
    // Built on the first draw and then kept; the jamo glyphs come from the buttons, so this must
    // run after CreateJamoButtons.
    if (FRenderer)
        return *FRenderer;
    for (int i = 0; i < TGlyphRenderer::kSheetCount; ++i)
        GlyphSheets[i] = LoadMonoPicture(GlyphSheetPath(i));
    std::array<TMonoConstView, TGlyphRenderer::kSheetCount> sheets;
    for (int i = 0; i < TGlyphRenderer::kSheetCount; ++i)
        sheets[i] = ConstMonoView(GlyphSheets[i]);
    std::array<TMonoConstView, TGlyphRenderer::kJamoCount> jamo;
    for (int i = 0; i < TGlyphRenderer::kJamoCount; ++i)
        jamo[i] = ConstMonoView(JamoButtons[i]->Glyph());
    FRenderer = std::make_unique<TGlyphRenderer>(sheets, jamo);
    return *FRenderer;
}

void TfrmKeyboard::DrawCodes(const std::vector<std::int32_t>* codes) {
    platform::TImage& target = TargetImage();
    QImage line = WhiteMonoPicture(target.width(), target.height());
    Renderer().Draw(codes, MonoView(line));
    // The line's name is its text, so a screen reader can follow the typing.
    target.SetPicture(std::move(line), codes ? CodesText(*codes) : QString());
}

QImage TfrmKeyboard::CodesPicture(const std::vector<std::int32_t>& codes) {
    // At least one cell wide, so an empty list still gives a picture: 3 codes give 3 × kCellWidth,
    // and none gives 1 × kCellWidth.
    const auto cells = static_cast<int>(std::max<std::size_t>(codes.size(), 1));
    QImage picture = WhiteMonoPicture(cells * glyphgrid::kCellWidth, kTextLineHeight);
    Renderer().Draw(&codes, MonoView(picture));
    return picture;
}

QString TfrmKeyboard::CodesText(const std::vector<std::int32_t>& codes) {
    return QString::fromStdU16String(Utf16Text(codes));
}

void TfrmKeyboard::btCopyClick() {
    // Reloaded first, so the pattern used is the one last saved by either copy of the program.
    ReloadSettings();
    std::vector<std::int32_t> text;
    Keyboard.GetCodes(text);
    platform::TClipboardData data;
    // tpUnicode places both forms, EUC-KR text and UTF-16 text, in one clipboard set.
    switch (Settings.CopyPattern) {
        case tpUnicode:
            CopyAsEucKr(text, data);
            CopyAsUnicode(text, data);
            break;
        case tpEucKr:
            CopyAsEucKr(text, data);
            break;
        case tpDecimalRef:
            CopyAsDecimalRefs(text, data);
            break;
        case tpHexRef:
            CopyAsHexRefs(text, data);
            break;
        default:  // a damaged settings file: nothing is placed
            break;
    }
    // The clipboard keeps its content when no form was produced, as with an unknown pattern.
    if (data.text || data.unicodeText)
        platform::Clipboard().Set(data);
    // Only exactly 1 clears, after the copy; the window is then minimized.
    if (Settings.ClearOnCopy == 1)
        btClearClick();
    platform::MinimizeApplication();
}

void TfrmKeyboard::CopyAsEucKr(const std::vector<std::int32_t>& text,
                               platform::TClipboardData& data) const {
    data.text = EucKrBytes(text, Uni2Euc);
}

void TfrmKeyboard::CopyAsUnicode(const std::vector<std::int32_t>& text,
                                 platform::TClipboardData& data) const {
    data.unicodeText = Utf16Text(text);
}

void TfrmKeyboard::CopyAsDecimalRefs(const std::vector<std::int32_t>& text,
                                     platform::TClipboardData& data) const {
    data.text = DecimalRefs(text);
}

void TfrmKeyboard::CopyAsHexRefs(const std::vector<std::int32_t>& text,
                                 platform::TClipboardData& data) const {
    data.text = HexRefs(text);
}

void TfrmKeyboard::btPasteClick() {
    ReloadSettings();
    // The clear comes before the read, so the pasted text replaces the line instead of adding to
    // it.
    if (Settings.ClearOnPaste == 1)
        btClearClick();
    switch (Settings.PastePattern) {
        case tpUnicode:
            PasteUnicode();
            break;
        case tpEucKr:
            PasteEucKr();
            break;
        case tpDecimalRef:
        case tpHexRef:
            PasteRefs();
            break;
        default:  // a damaged settings file: nothing is read
            break;
    }
    // Redraws even when the clipboard lacked the form and nothing changed.
    Redraw();
}

void TfrmKeyboard::PasteUnicode() {
    const std::optional<std::u16string> data = platform::Clipboard().UnicodeText();
    // Without UTF-16 text on the clipboard, Keyboard is left as it was.
    if (!data)
        return;
    // FlushComposing runs only once there is text, and before the pasted codes are appended to
    // Committed.
    Keyboard.FlushComposing();
    AppendUtf16Text(*data, Keyboard.Committed);
}

void TfrmKeyboard::PasteEucKr() {
    const std::optional<std::string> data = platform::Clipboard().Text();
    if (!data)
        return;
    Keyboard.FlushComposing();
    AppendEucKrText(*data, Uni2Euc, Keyboard.Committed);
}

void TfrmKeyboard::PasteRefs() {
    const std::optional<std::string> data = platform::Clipboard().Text();
    if (!data)
        return;
    Keyboard.FlushComposing();
    AppendRefsText(*data, Keyboard.Committed);
}

void TfrmKeyboard::mmSave10Click() {
    SaveRefs(false);
}

void TfrmKeyboard::mmSave16Click() {
    SaveRefs(true);
}

void TfrmKeyboard::SaveRefs(bool hex) {
    // A cancelled dialog saves nothing and shows no message.
    const std::optional<QString> fileName =
        platform::SaveFileName(this, QStringLiteral("テキストファイル(*.txt)|*.txt"));
    if (!fileName)
        return;
    std::vector<std::int32_t> text;
    Keyboard.GetCodes(text);
    // The QString name is turned into the local 8-bit encoding for the file path; WriteFileWhole
    // reports a failed write by throwing std::system_error, as TCommonSaver::Save's catch shows,
    // and the message below is then skipped.
    platform::WriteFileWhole(QFile::encodeName(*fileName).toStdString(),
                             RefsFileBytes(hex ? HexRefs(text) : DecimalRefs(text)));
    platform::MessageBox(QStringLiteral("保存しました"),
                         hex ? QStringLiteral("16進で保存") : QStringLiteral("10進で保存"),
                         platform::TMsgButtons::Ok, platform::TMsgIcon::Information);
}

void TfrmKeyboard::IER1Click() {
    ToggleToolbarButton(*IER1);
}

void TfrmKeyboard::U1Click() {
    PrepareUninstall(*U1);
}

void TfrmKeyboard::mmHomeClick() {
    OpenHomePage();
}

void TfrmKeyboard::mmPropClick() {
    // Does nothing until Borrow has supplied the windows.
    if (!FWindows)
        return;
    // While the keyboard is hidden the dialog is the last window; closing it must not end the
    // program.
    const QEventLoopLocker keepRunning;
    // Reloaded before hiding, so the dialog can say that another copy changed the settings.
    const bool reloaded = ReloadSettings();
    hide();
    FWindows->frmPattern.ShowNotice(reloaded ? SettingsReloadedText(false) : QString());
    FWindows->frmPattern.EnableEucKr(Uni2Euc.IsLoaded());
    FWindows->frmPattern.Execute(Settings);
    // Shown again once the dialog's Execute returns.
    show();
}

void TfrmKeyboard::OnAppHint(const QString& hint) {
    statusBar()->showMessage(hint);
}

bool TfrmKeyboard::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // Only Space returns true; every other key, handled or not, returns false, so the window's
    // focused control still receives it after the handler has run.
    const bool ctrl = modifiers & Qt::ControlModifier;
    // Each key moves the focus, and with it the focus mark, to the button it stands for.
    if (key == Qt::Key_Space) {
        platform::FocusByKey(*btSpace);
        CommitChar(32);
        return true;
    }
    if (key == Qt::Key_Backspace) {
        platform::FocusByKey(*btBack);
        btBackClick();
    } else if (ctrl && key == Qt::Key_C) {
        platform::FocusByKey(*btCopy);
        btCopyClick();
    } else if (ctrl && key == Qt::Key_V) {
        platform::FocusByKey(*btPaste);
        btPasteClick();
    } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const bool shift = modifiers & Qt::ShiftModifier;
        // Qt's letter key values equal the ASCII capitals, so Key_R passes 'R', with Shift passed
        // separately.
        platform::TPictureButton* button = JamoButton(JamoForKey(static_cast<char>(key), shift));
        platform::FocusByKey(*button);
        bbGClick(*button);
    }
    return false;
}

void TfrmKeyboard::TakeKeysFrom(QWidget* window) {
    // A null window stops the handing over of keys.
    FKeySource = window;
}

namespace {
// The keys another window hands on to the keyboard: those of the two-set layout, plain or with
// Shift (Ctrl and Alt keep their meaning there: shortcuts and menus), BackSpace and Space.
bool IsTypingKey(const QKeyEvent& key) {
    // Ctrl, Alt or Meta keeps the key with its own window.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) || key.key() == Qt::Key_Backspace ||
           key.key() == Qt::Key_Space;
}
}  // namespace

bool TfrmKeyboard::eventFilter(QObject* watched, QEvent* event) {
    // Every key reaches the window's focused control first and then its parents; act on the first
    // delivery only, and only for keys meant for this window. The window's own focus widget decides
    // it: keys also reach this window while another one is active, and the application's focus
    // widget is then that window's or none.
    const bool press = event->type() == QEvent::KeyPress;
    const bool release = event->type() == QEvent::KeyRelease;
    if ((press || release) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* focus = focusWidget();
        // With nothing focused, the key reaches the window itself first.
        const bool firstDelivery = focus ? widget == focus : widget == this;
        QWidget* source = FKeySource;
        // Only the source window's first delivery counts, to its focus widget or to the window
        // itself; press and release are both consumed so its control never sees the typing key,
        // but only the press types.
        if (source && widget->window() == source &&
            widget == (source->focusWidget() ? source->focusWidget() : source) &&
            IsTypingKey(*static_cast<QKeyEvent*>(event))) {
            if (press)
                KeyDownGuarded(*static_cast<QKeyEvent*>(event));
            return true;
        }
        // Keys for this window's controls are handled on their first delivery only, so one press
        // acts once even though it also reaches the parents.
        if (widget->window() == this && firstDelivery) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            // Space is consumed whole, so the focused button never sees it pressed or released.
            if (release)
                return keyEvent->key() == Qt::Key_Space;
            return KeyDownGuarded(*keyEvent);
        }
    }
    // Everything else, including the later deliveries to parents, passes on unchanged.
    return QMainWindow::eventFilter(watched, event);
}

bool TfrmKeyboard::KeyDownGuarded(const QKeyEvent& key) {
    // A key whose handler failed is taken all the same: it did its work as far as it went.
    bool taken = true;
    // If the handler throws, the lambda never assigns, and taken stays true.
    platform::RunGuarded([&] { taken = FormKeyDown(key.key(), key.modifiers()); });
    return taken;
}

}  // namespace zelpa
