#include "platform/Application.h"

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QStatusTipEvent>
#include <QTranslator>
#include <exception>
#include <filesystem>
#include <new>
#include <system_error>

#include "platform/FileError.h"
#include "platform/Modal.h"

namespace platform {
namespace {
QString& Title() {
    static QString title;
    return title;
}

std::function<void(const QString&)>& HintHandler() {
    static std::function<void(const QString&)> handler;
    return handler;
}

// Sees every status tip on its way through the application and hands it to the hint handler.
class THintFilter : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::StatusTip && HintHandler())
            HintHandler()(static_cast<QStatusTipEvent*>(event)->tip());
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace

namespace {
QString ShownPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}
}  // namespace

QString ErrorText(const std::exception& error) {
    if (const auto* file = dynamic_cast<const TFileError*>(&error))
        return FileErrorText(*file);
    if (const auto* system = dynamic_cast<const std::filesystem::filesystem_error*>(&error))
        return QStringLiteral("「%1」\n%2")
            .arg(ShownPath(system->path1()),
                 QString::fromStdString(FileErrorCause(system->code())));
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return QString::fromStdString(FileErrorCause(system->code()));
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("メモリが足りません。");
    return QStringLiteral("予期しないエラーが発生しました。");
}

QString FileErrorText(const TFileError& error) {
    return QString::fromStdString(platform::FileErrorText(
        error.Action(), ShownPath(error.Path()).toStdString(), error.code()));
}

void ShowErrorBox(const QString& text) {
    MessageBox(text, Title(), TMsgButtons::Ok, TMsgIcon::Stop);
}

TFontConfigurationLoader::TFontConfigurationLoader() : FLoading([] { FcInit(); }) {}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    Wait();
    // Every window speaks Japanese: one face serves them all, Qt's own dialogs too, so no second
    // face is loaded at start-up.
    setFont(JapaneseUiFont(12));
    // Qt's own dialogs and buttons speak Japanese like the rest, whatever the desktop's language.
    auto* translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowErrorBox(ErrorText(error));
    } catch (...) {
        ShowErrorBox(QStringLiteral("予期しないエラーが発生しました。"));
    }
}

void SetApplicationTitle(const QString& title) {
    // Kept here rather than as Qt's display name, which Qt would append to every other caption.
    Title() = title;
}

void SetHintHandler(std::function<void(const QString&)> handler) {
    static THintFilter* filter = nullptr;
    if (!filter) {
        filter = new THintFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
    HintHandler() = std::move(handler);
}

namespace {
// The faces of the Japanese UI font in order of preference, only those installed: each face named
// but missing is looked for again by the font system for each new size and style, which costs
// the start-up about a millisecond. With none installed, all are named and the font system's
// fallback decides.
const QStringList& JapaneseUiFamilies() {
    static const QStringList families = [] {
        const QStringList preferred{
            QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
            QStringLiteral("IPAPGothic"),      QStringLiteral("IPAGothic"),
            QStringLiteral("VL PGothic"),      QStringLiteral("Noto Sans CJK JP")};
        const QStringList installed = QFontDatabase::families();
        QStringList found;
        for (const QString& family : preferred)
            if (installed.contains(family, Qt::CaseInsensitive))
                found << family;
        return found.isEmpty() ? preferred : found;
    }();
    return families;
}
}  // namespace

QFont JapaneseUiFont(int pixelSize) {
    QFont font;
    font.setFamilies(JapaneseUiFamilies());
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace platform
