#include "platform/Modal.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QSpacerItem>

namespace platform {
namespace {
ModalDriver& Driver() {
    static ModalDriver driver;
    return driver;
}
TMessageBoxRecorder*& Recorder() {
    static TMessageBoxRecorder* recorder = nullptr;
    return recorder;
}
}  // namespace

int ShowModal(QDialog& form) {
    if (Driver())
        return Driver()(form);
    form.setWindowModality(form.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    // A form minimised with the application the last time opens normal again.
    form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
    StayAboveOnTopWindows(form);
    const int result = form.exec();
    IgnoreRestOfDoubleClick();
    return result;
}

void StayAboveOnTopWindows(QWidget& window) {
    bool onTopShown = false;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible() && !other->isMinimized() &&
            other->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            onTopShown = true;
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTopShown)
        window.setWindowFlag(Qt::WindowStaysOnTopHint, onTopShown);
}

namespace {
// Eats the second click of a double-click whose first click closed a modal form, so it does not
// land on the window beneath: a press at the same place within the double-click time, with its
// release.
class TDoubleClickRest : public QObject {
  public:
    using QObject::QObject;

    // Watches from now on, from the mouse's place now.
    void Arm() {
        FAt = QCursor::pos();
        FSince.start();
        FPressEaten = false;
        if (!FArmed)
            qApp->installEventFilter(this);
        FArmed = true;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease)
            return QObject::eventFilter(watched, event);
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        const bool rest = FSince.elapsed() <= QApplication::doubleClickInterval() &&
                          (at - FAt).manhattanLength() <= QApplication::startDragDistance();
        if (type == QEvent::MouseButtonRelease || !rest) {
            qApp->removeEventFilter(this);
            FArmed = false;
            return rest && FPressEaten;
        }
        FPressEaten = true;
        return true;
    }

  private:
    QElapsedTimer FSince;
    QPoint FAt;
    bool FPressEaten = false;
    bool FArmed = false;
};
}  // namespace

void IgnoreRestOfDoubleClick() {
    // One watcher serves every closing: windows closed by keys alone leave no watchers behind.
    static QPointer<TDoubleClickRest> watcher;
    if (!watcher)
        watcher = new TDoubleClickRest(qApp);
    watcher->Arm();
}

TModalDriverScope::TModalDriverScope(ModalDriver driver)
    : TScopedOverride(Driver(), std::move(driver)) {}

int MessageBox(const QString& text, const QString& caption, TMsgButtons buttons, TMsgIcon icon) {
    if (TMessageBoxRecorder* recorder = Recorder()) {
        recorder->messages.push_back({text, caption, buttons, icon});
        if (recorder->answers.empty())
            return buttons == TMsgButtons::Ok ? mrOk : mrYes;
        const int answer = recorder->answers.front();
        recorder->answers.pop_front();
        return answer;
    }
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(text, caption, buttons, icon);
    switch (box->exec()) {
        case QMessageBox::Yes:
            return mrYes;
        case QMessageBox::No:
            return mrNo;
        default:
            return mrOk;
    }
}

std::unique_ptr<QMessageBox> MakeMessageBox(const QString& text, const QString& caption,
                                            TMsgButtons buttons, TMsgIcon icon) {
    // The window that asks owns the box, so a window manager keeps the box above it.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    auto box = std::make_unique<QMessageBox>(
        icon == TMsgIcon::Stop ? QMessageBox::Critical : QMessageBox::Information, caption, text,
        buttons == TMsgButtons::Ok ? QMessageBox::Ok : QMessageBox::Yes | QMessageBox::No, owner);
    // Texts name files and titles anybody can write: never markup.
    box->setTextFormat(Qt::PlainText);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    // Wide enough for the whole caption in the title bar beside its buttons.
    QFont titleFont = box->font();
    titleFont.setBold(true);
    constexpr int kTitleBarButtons = 140;
    const int captionWidth = QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

TMessageBoxRecorder::TMessageBoxRecorder() : TScopedOverride(Recorder(), this) {}

}  // namespace platform
