/*
 * Runs one study or quiz step per modal showing. ShowWord resets the mark and buttons, places the
 * components from the mode's row of kModeLayouts, fills in the word and blocks until Next, Close
 * or the close box ends the showing. Every handler works on the step pointer and mode that
 * ShowWord stored, and reaches the keyboard and explanation windows through FWindows, so Borrow
 * must come first. Judging hands the answer to the step, shows ○ or ×, and swaps 判定 for 次へ. The
 * keyboard draws the Korean into imMoji and is kept directly below this window's frame.
 */
#include "trainer/Flearn.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMoveEvent>
#include <QScreen>
#include <array>

#include "keyboard/Fkeybord.h"
#include "platform/Application.h"
#include "platform/Cp932.h"
#include "platform/Help.h"
#include "trainer/Fdiff.h"
#include "trainer/Fktgstmi.h"
#include "trainer/Judge.h"

namespace zelpa {
namespace {
// The client area only; FormCreate adds the menu bar's height to the window's fixed size.
constexpr int kClientWidth = 477;
constexpr int kClientHeight = 172;
constexpr int kLineLeft = 8;
constexpr int kButtonTop = 140;
constexpr QRgb kOlive = qRgb(128, 128, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlack = qRgb(0, 0, 0);

// Per mode: what is shown besides the components every mode shows, the top edges of the two
// lines (what is shown stands above what is asked) and the help topic.
struct TModeLayout {
    // Visibility of the components that differ between modes; the others are shown in every mode.
    bool edJapan;
    bool lbJapan;
    bool btZelpa;
    bool btHantei;
    bool btNext;
    int label1Top;
    int koreanTop;  // imMoji
    int label2Top;
    int japaneseTop;  // lbJapan or edJapan
    int helpTopic;
};

// Indexed by the mode in Arrange and H1Click, so the rows must stand in the order of the mode
// values, as the trailing names mark. In lmJ2K the two tops swap, putting the Japanese line (40)
// above the Korean one (88).
constexpr std::array<TModeLayout, 3> kModeLayouts{{
    {false, true, false, false, true, 40, 56, 88, 102, 9},   // lmStudy
    {true, false, false, true, false, 40, 56, 88, 102, 13},  // lmK2J
    {false, true, true, true, false, 88, 102, 40, 56, 18},   // lmJ2K
}};

// Each row gives the member to fill, object name, caption, geometry, handler and an optional
// tooltip. The bottom row steps by 75 plus 8 pixels: 129, 212, 295, 378, so 閉じる ends at 453 inside
// the 477 width.
constexpr platform::TButtonRow<TfrmLearn> kButtons[] = {
    {&TfrmLearn::btZelpa, "btZelpa", "Zelpaキーボード", 8, kButtonTop, 113, 25,
     &TfrmLearn::btZelpaClick},
    {&TfrmLearn::btAns, "btAns", "答え", 129, kButtonTop, 75, 25, &TfrmLearn::btAnsClick},
    {&TfrmLearn::btHantei, "btHantei", "判定", 212, kButtonTop, 75, 25, &TfrmLearn::btHanteiClick},
    {&TfrmLearn::btNext, "btNext", "次へ", 295, kButtonTop, 75, 25, &TfrmLearn::btNextClick},
    {&TfrmLearn::btClose, "btClose", "閉じる", 378, kButtonTop, 75, 25, &TfrmLearn::btCloseClick},
    // Shown after ×, between the title and the mark, where nothing else stands.
    {&TfrmLearn::btOverrule, "btOverrule", "正解にする", 272, 6, 88, 25,
     &TfrmLearn::btOverruleClick, "答えが正しい別の形のとき、正解として記録します"},
};

// Plain text, so titles and words from materials are never read as markup.
QLabel* Label(QWidget& parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, &parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Changes one role of a copy of the widget's palette; the other roles keep their colours.
void Colour(QWidget& widget, QPalette::ColorRole role, QRgb colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, QColor(colour));
    widget.setPalette(palette);
}

QFont BoldFont(int pixelSize) {
    QFont font = platform::JapaneseUiFont(pixelSize);
    font.setBold(true);
    return font;
}

// Materials keep their text as code page 932 bytes; every text shown passes through here.
QString FromCp932(const std::string& bytes) {
    return QString::fromStdString(platform::Cp932ToUtf8(bytes));
}
}  // namespace

TfrmLearn::TfrmLearn(QWidget* menu) : TDialogForm(QString(), kClientWidth, kClientHeight, menu) {
    setObjectName(QStringLiteral("frmLearn"));
    FormCreate();
}

void TfrmLearn::FormCreate() {
    // The client widget starts below the menu bar; with a 22-pixel bar, for example, the window
    // becomes 477 by 194.
    const int menuHeight = CreateMenu();
    auto* client = new QWidget(this);
    client->setGeometry(0, menuHeight, kClientWidth, kClientHeight);
    setFixedSize(kClientWidth, kClientHeight + menuHeight);

    lbTanName = Label(*client, "lbTanName", {});
    lbTanName->setGeometry(kLineLeft, 4, 257, 29);
    lbTanName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbTanName->setFont(BoldFont(13));
    Colour(*lbTanName, QPalette::WindowText, platform::kTeal);
    Label1 = Label(*client, "Label1", QStringLiteral("韓国語"));
    Label2 = Label(*client, "Label2", QStringLiteral("日本語"));
    imMoji = new platform::TImage(client);
    imMoji->setObjectName(QStringLiteral("imMoji"));
    imMoji->resize(456, 24);
    lbJapan = Label(*client, "lbJapan", {});
    lbJapan->setFont(BoldFont(15));
    lbJapan->resize(360, 24);
    Colour(*lbJapan, QPalette::WindowText, kOlive);
    edJapan = new QLineEdit(client);
    edJapan->setObjectName(QStringLiteral("edJapan"));
    edJapan->setAccessibleName(QStringLiteral("日本語"));
    edJapan->resize(201, 24);
    lbHantei = Label(*client, "lbHantei", {});
    // The mark is drawn in a 96-pixel font at the right, in a box taller than the word lines.
    lbHantei->setFont(BoldFont(96));
    // Translucent so the large mark box does not paint over anything under it.
    lbHantei->setAttribute(Qt::WA_TranslucentBackground);
    lbHantei->setAlignment(Qt::AlignCenter);
    lbHantei->setGeometry(365, 4, 108, 130);
    // The buttons are placed in the client widget, so their tops are measured from below the menu
    // bar.
    platform::CreateButtons<TfrmLearn>(*this, *client, kButtons);
    // Return in the answer field judges, as it does once 判定 has the focus.
    btHantei->setDefault(true);
    // 答え and 正解にする only appear after a judgement.
    btAns->hide();
    btOverrule->hide();

    // Placed once, a third of the free height down and centred across; it keeps its place.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // With a 1920 by 1080 screen and a 477 by 194 window: x = (1920 − 477) / 2 = 721, y =
        // (1080 − 194) / 3 = 295.
        move((area.width() - width()) / 2, (area.height() - height()) / 3);
    }
}

int TfrmLearn::CreateMenu() {
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    C1 = file->addAction(QStringLiteral("閉じる(&C)"));
    C1->setObjectName(QStringLiteral("C1"));
    platform::ConnectHandler(C1, &QAction::triggered, this, &TfrmLearn::btCloseClick);
    QMenu* edit = bar->addMenu(QStringLiteral("編集(&E)"));
    K1 = edit->addAction(QStringLiteral("Zelpaｷｰﾎﾞｰﾄﾞ(&K)"));
    K1->setObjectName(QStringLiteral("K1"));
    platform::ConnectHandler(K1, &QAction::triggered, this, &TfrmLearn::btZelpaClick);
    // ヘルプ is an action on the bar itself, not a menu.
    H1 = bar->addAction(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    H1->setObjectName(QStringLiteral("H1"));
    // F1 opens the topic of the mode shown, as the window's help context.
    H1->setShortcut(QKeySequence(Qt::Key_F1));
    addAction(H1);
    platform::ConnectHandler(H1, &QAction::triggered, this, &TfrmLearn::H1Click);
    // The bar takes its preferred height, which the caller uses to place the client area.
    const int height = bar->sizeHint().height();
    bar->setGeometry(0, 0, kClientWidth, height);
    return height;
}

// Keeps a copy of the windows given; nearly every method dereferences FWindows unchecked.
void TfrmLearn::Borrow(const TLearningWindows& windows) {
    FWindows.emplace(windows);
}

int TfrmLearn::ShowWord(TLearnMode mode, TAnswerStep& step) {
    TfrmKeyboard& keyboard = FWindows->frmKeyboard;
    // Only the address is kept: the step must outlive this modal showing, because the handlers
    // answer through it.
    FStep = &step;
    const TTango& word = step.word;
    // The title is made one line, then fitted into the label's box.
    lbTanName->setText(platform::FittedLines(platform::OneLine(FromCp932(step.material.Title)),
                                             lbTanName->font(), lbTanName->size()));
    btAns->hide();
    btOverrule->hide();
    lbHantei->clear();
    // The Korean line is cleared first; lmJ2K leaves it empty, the other modes draw the word into
    // it.
    keyboard.ShowCodes(*imMoji, nullptr);
    // The mode is stored before the modal showing, because showEvent and the handlers read it.
    FMode = mode;
    Arrange(mode);
    switch (mode) {
        case lmStudy:
            keyboard.ShowCodes(*imMoji, &word.Hangul);
            lbJapan->setText(FromCp932(word.Japan));
            break;
        case lmK2J:
            keyboard.ShowCodes(*imMoji, &word.Hangul);
            edJapan->clear();
            Colour(*edJapan, QPalette::Text, kBlack);
            edJapan->setFocus();
            break;
        case lmJ2K:
            lbJapan->setText(FromCp932(word.Japan));
            // With 判定 focused and the default button, Return judges the typed Korean.
            btHantei->setFocus();
            // The answer is typed on the computer's keyboard while this window stays active.
            keyboard.TakeKeysFrom(this);
            break;
    }
    const int result = platform::ShowModal(*this);
    // Whatever ended the showing, the keyboard stops taking keys and, like the diff window, is
    // hidden.
    keyboard.TakeKeysFrom(nullptr);
    keyboard.hide();
    if (FKoreanDiff)
        FKoreanDiff->hide();
    return result;
}

void TfrmLearn::Arrange(TLearnMode mode) {
    // lbJapan and edJapan share one place, and each row shows exactly one of them.
    const TModeLayout& layout = kModeLayouts[mode];
    edJapan->setVisible(layout.edJapan);
    lbJapan->setVisible(layout.lbJapan);
    btZelpa->setVisible(layout.btZelpa);
    btHantei->setVisible(layout.btHantei);
    btNext->setVisible(layout.btNext);
    Label1->move(kLineLeft, layout.label1Top);
    imMoji->move(kLineLeft, layout.koreanTop);
    Label2->move(kLineLeft, layout.label2Top);
    lbJapan->move(kLineLeft, layout.japaneseTop);
    edJapan->move(kLineLeft, layout.japaneseTop);
}

void TfrmLearn::showEvent(QShowEvent* event) {
    TDialogForm::showEvent(event);
    // In lmJ2K every showing opens the keyboard below the window before bringing this window
    // forward.
    if (FMode == lmJ2K)
        btZelpaClick();
    raise();
    activateWindow();
}

void TfrmLearn::moveEvent(QMoveEvent* event) {
    TDialogForm::moveEvent(event);
    // A window manager frames the window only after its first showing has begun; the keyboard
    // placed then stood too high by the title bar's height and is moved once the frame is known.
    if (FKeyboardPlacedBeforeFrame && frameGeometry() != geometry()) {
        FKeyboardPlacedBeforeFrame = false;
        if (FWindows->frmKeyboard.isVisible())
            PlaceKeyboardBelow();
    }
}

// With a frame at left 100 and 485 wide and a keyboard frame 600 wide, x = 100 + (485 − 600) / 2 =
// 43, and the keyboard's top is the frame's bottom edge. A frame equal to the geometry means no
// frame yet, which sets the flag for moveEvent.
void TfrmLearn::PlaceKeyboardBelow() {
    TfrmKeyboard& keyboard = FWindows->frmKeyboard;
    const QRect frame = frameGeometry();
    keyboard.move(frame.left() + (frame.width() - keyboard.frameGeometry().width()) / 2,
                  frame.top() + frame.height());
    FKeyboardPlacedBeforeFrame = frame == geometry();
}

void TfrmLearn::btZelpaClick() {
    TfrmKeyboard& keyboard = FWindows->frmKeyboard;
    PlaceKeyboardBelow();
    // Opacity is set to full and any minimised state cleared, so the keyboard always shows
    // normally and in front.
    keyboard.setWindowOpacity(1.0);
    // Shown normal and in front, also when it was minimised with the application.
    keyboard.setWindowState(keyboard.windowState() & ~Qt::WindowMinimized);
    keyboard.show();
    keyboard.raise();
}

void TfrmLearn::btHanteiClick() {
    // A character that code page 932 lacks reaches the step as no answer: it cannot be right.
    const std::vector<std::int32_t> typed =
        FMode == lmJ2K ? TypedKorean() : std::vector<std::int32_t>{};
    const TVerdict verdict =
        FMode == lmK2J ? FStep->AnswerJapanese(platform::Utf8ToCp932(edJapan->text().toStdString()))
                       : FStep->AnswerKorean(typed);
    // Typing ends after reading, so the judged text stays on the keyboard.
    FWindows->frmKeyboard.TakeKeysFrom(nullptr);
    ShowMark(verdict.right);
    btOverrule->setVisible(!verdict.right);
    if (!verdict.right && FMode == lmJ2K)
        KoreanDiff().ShowDiff(typed, KoreanCandidates(FStep->material, FStep->word));
    if (verdict.explain)
        ShowExplanation();
    // 次へ replaces 判定 and takes the focus, so the next Return moves on; 答え is offered only after a
    // wrong answer.
    btHantei->hide();
    if (FMode == lmJ2K)
        btZelpa->hide();
    btNext->show();
    btAns->setVisible(!verdict.right);
    btNext->setFocus();
}

std::vector<std::int32_t> TfrmLearn::TypedKorean() const {
    std::vector<std::int32_t> typed;
    FWindows->frmKeyboard.Keyboard.GetCodes(typed);
    return typed;
}

void TfrmLearn::btOverruleClick() {
    // The mark shown is the one the step reports after overruling, not a fixed ○.
    ShowMark(FStep->Overrule().right);
    btOverrule->hide();
    if (FKoreanDiff)
        FKoreanDiff->hide();
    btNext->setFocus();
}

// Made on the first wrong Korean answer, as a child of this window, so it is destroyed with it;
// other methods check FKoreanDiff before hiding it.
TfrmKoreanDiff& TfrmLearn::KoreanDiff() {
    if (!FKoreanDiff)
        FKoreanDiff = new TfrmKoreanDiff(this, FWindows->frmKeyboard);
    return *FKoreanDiff;
}

void TfrmLearn::ShowMark(bool right) {
    lbHantei->setText(right ? QStringLiteral("○") : QStringLiteral("×"));
    Colour(*lbHantei, QPalette::WindowText, right ? kBlue : kRed);
}

void TfrmLearn::ShowExplanation() {
    TfrmKTGSetsumei& dialog = FWindows->frmKTGSetsumei;
    dialog.lbSetsumei->setText(FromCp932(FStep->word.Setsumei));
    dialog.lbUrl->setText(FromCp932(FStep->word.Url));
    // Modal over this window: the handler goes on only after the dialog is closed.
    platform::ShowModal(dialog);
}

void TfrmLearn::btAnsClick() {
    if (FMode == lmK2J) {
        // In lmK2J the accepted answers replace the learner's text in red; in lmJ2K they are drawn
        // on the keyboard and black pixels of the Korean line turn red.
        edJapan->setText(FromCp932(JapaneseAnswers(FStep->material, FStep->word)));
        // The first answers are what the learner reads first.
        edJapan->setCursorPosition(0);
        Colour(*edJapan, QPalette::Text, kRed);
    } else {
        const std::vector<std::int32_t> answers = KoreanAnswers(FStep->material, FStep->word);
        FWindows->frmKeyboard.DrawCodes(&answers);
        RecolourWord(kBlack, kRed);
    }
    btNext->setFocus();
}

void TfrmLearn::RecolourWord(QRgb from, QRgb to) {
    QImage picture = imMoji->Picture();
    // An indexed image only needs its colour table changed; any other format is converted to
    // 32-bit RGB and walked pixel by pixel. kBlack is 0xff000000, as RGB32 stores opaque black, so
    // the exact comparison matches; pixels that are nearly black stay unchanged.
    if (picture.colorCount() > 0) {
        QList<QRgb> colours = picture.colorTable();
        for (QRgb& colour : colours)
            if (colour == from)
                colour = to;
        picture.setColorTable(colours);
    } else {
        picture = picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if (line[x] == from)
                    line[x] = to;
        }
    }
    imMoji->SetPicture(std::move(picture));
}

void TfrmLearn::btNextClick() {
    // In study mode there is no judgement, so the explanation comes when moving on, if the step
    // asks for it.
    if (FMode == lmStudy && FStep->Explains())
        ShowExplanation();
    // Yes tells ShowWord's caller to go on to the next word; Close gives OK.
    done(platform::mrYes);
}

void TfrmLearn::btCloseClick() {
    done(platform::mrOk);
}

void TfrmLearn::H1Click() {
    // F1 and the menu open the topic of the mode currently shown.
    platform::ShowHelpTopic(kModeLayouts[FMode].helpTopic);
}

}  // namespace zelpa
