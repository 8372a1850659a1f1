#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "keyboard/Cmsaver.h"
#include "keyboard/GlyphRenderer.h"
#include "keyboard/Keybord.h"
#include "keyboard/Uni2euc.h"
#include "platform/Clipboard.h"
#include "platform/Widgets.h"

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
namespace zelpa {

class TfrmPattern;

// The windows the keyboard window borrows, handed over once by the program's start-up after it
// created them all.
struct TKeyboardWindows {
    TfrmPattern& frmPattern;
};

// The on-screen Hangul keyboard: 40 jamo buttons, the editing buttons, a one-line text image, a
// menu and a status bar. Every jamo entered by mouse or Latin key goes to the composer, and after
// every edit the whole line is drawn again from the glyph sheets.
class TfrmKeyboard : public QMainWindow {
  public:
    // The name of the settings file in the program folder ("jamkey.dat" or "sorvel.dat").
    explicit TfrmKeyboard(std::string settingsFileName, QWidget* parent = nullptr);
    ~TfrmKeyboard() override;

    void Borrow(const TKeyboardWindows& windows);

    // Event handlers.
    void bbGClick(const platform::TPictureButton& sender);
    void btBackClick();
    void btClearClick();
    void btSpaceClick();
    void btCloseClick();
    void mmCLoseClick();
    void mmMinClick();
    // Handles one key press of the window; returns true when the key is consumed.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void OnAppHint(const QString& hint);
    void btCopyClick();
    void btPasteClick();
    void mmSave10Click();
    void mmSave16Click();
    void mmPropClick();
    void IER1Click();
    void U1Click();
    void mmHomeClick();

    // The clipboard forms of the text: each adds its format to what one copy places.
    void CopyAsEucKr(const std::vector<std::int32_t>& text, platform::TClipboardData& data) const;
    void CopyAsUnicode(const std::vector<std::int32_t>& text, platform::TClipboardData& data) const;
    void CopyAsDecimalRefs(const std::vector<std::int32_t>& text,
                           platform::TClipboardData& data) const;
    void CopyAsHexRefs(const std::vector<std::int32_t>& text, platform::TClipboardData& data) const;
    // The paste readers: each appends what its clipboard format holds to the committed text.
    void PasteUnicode();
    void PasteEucKr();
    void PasteRefs();

    // Operations other windows call.
    void CommitChar(std::int32_t code);
    // Makes `image` the drawing target, its text the composer's and draws it.
    void ShowCodes(platform::TImage& image, const std::vector<std::int32_t>* codes);
    void DrawCodes(const std::vector<std::int32_t>* codes);
    // While `window` is set, the two-set letter keys (with Shift), BackSpace and Space pressed in
    // it reach this window's composer as if typed here, and no control of `window` sees them;
    // nullptr ends that.
    void TakeKeysFrom(QWidget* window);
    // The drawing of `codes` as a picture of its own, one cell per code point (at least one),
    // for other windows that show Korean; the composer and the drawing target stay as they are.
    QImage CodesPicture(const std::vector<std::int32_t>& codes);
    // The text of `codes`, what a screen reader reads for their picture.
    static QString CodesText(const std::vector<std::int32_t>& codes);
    // Where the text is drawn: the image of the last ShowCodes, or the window's own line when
    // there was none or it has gone.
    platform::TImage& TargetImage() const;

    TKeyboard Keyboard;
    TUni2Euc Uni2Euc;
    std::vector<platform::TPictureButton*> JamoButtons;
    // The glyph sheets, decoded on the first drawing (most of what creating the window would
    // otherwise cost, while sorvel keeps the keyboard hidden at first).
    std::array<QImage, TGlyphRenderer::kSheetCount> GlyphSheets;
    TKeyboardSettings Settings;
    // Whether the settings file existed when the window was created.
    bool SettingsFileFound = false;

    // Components.
    platform::TImage* imMoji = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* btBack = nullptr;
    QPushButton* btClear = nullptr;
    QPushButton* btCopy = nullptr;
    QPushButton* btPaste = nullptr;
    QPushButton* btSpace = nullptr;
    QPushButton* btClose = nullptr;
    QAction* mmSave10 = nullptr;
    QAction* mmSave16 = nullptr;
    QAction* mmMin = nullptr;
    QAction* mmCLose = nullptr;
    QAction* mmCopy1 = nullptr;
    QAction* mmPaste = nullptr;
    QAction* mmBack = nullptr;
    QAction* mmAllClear = nullptr;
    QAction* mmField = nullptr;
    QAction* IER1 = nullptr;
    QAction* U1 = nullptr;
    QAction* mmProp = nullptr;
    QAction* mmHome = nullptr;

    // The jamo button of a jamo code (1 to 19, 50 to 70); nullptr for any other value.
    platform::TPictureButton* JamoButton(int code) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // FormKeyDown under the guard that shows the error box; whether the key was taken.
    bool KeyDownGuarded(const QKeyEvent& key);
    void FormCreate();
    void CreateJamoButtons(QWidget& client);
    void CreateEditButtons(QWidget& client);
    // Tab goes through the jamo buttons row by row as they stand, then the editing buttons.
    void OrderTabsByRows();
    void CreateMenu();
    void Redraw();
    // The renderer over the glyph sheets, made on first use.
    TGlyphRenderer& Renderer();
    void LoadSettings();
    // Takes in what another program saved to the settings file since this one last read or wrote
    // it (MergeSettings), so that copying, pasting and the pattern dialog use the learner's latest
    // choices. Says so in the status bar and returns true when a setting in use here changed.
    bool ReloadSettings();
    // Saves the settings over what another program saved meanwhile; says when both were merged.
    void SaveSettings();
    // The notice that another instance of this program changed the settings file.
    QString SettingsReloadedText(bool saved) const;
    // Saves the text as references to a file the user chooses.
    void SaveRefs(bool hex);

    std::string FSettingsFileName;
    TSharedSettingsFile FSettingsFile;
    std::unique_ptr<TGlyphRenderer> FRenderer;
    QPointer<platform::TImage> FTargetImage;
    QPointer<QWidget> FKeySource;
    std::optional<TKeyboardWindows> FWindows;
};

}  // namespace zelpa
