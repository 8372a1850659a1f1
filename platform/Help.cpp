#include "platform/Help.h"

#include <QFile>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <optional>
#include <string>

#include "platform/Application.h"
#include "platform/FileError.h"
#include "platform/Form.h"
#include "platform/Modal.h"
#include "platform/SafeFile.h"

namespace platform {
namespace {
std::string& HelpFile() {
    static std::string path;
    return path;
}

THelpRecorder*& Recorder() {
    static THelpRecorder* recorder = nullptr;
    return recorder;
}

constexpr int kWindowWidth = 560;
constexpr int kWindowHeight = 480;

// One help window for the whole run, made on first use; it is an independent top-level window,
// so it can stay open beside the program's modal windows.
QTextBrowser& HelpWindow() {
    static QPointer<QTextBrowser> window;
    if (!window) {
        window = new QTextBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Only the program's main window ends the program.
        window->setAttribute(Qt::WA_QuitOnClose, false);
        window->setWindowTitle(QStringLiteral("ヘルプ"));
        window->setOpenExternalLinks(false);
        window->setFont(JapaneseUiFont(14));
        window->resize(kWindowWidth, kWindowHeight);
        CentreOnFirstShow(*window);
    }
    return *window;
}
}  // namespace

void SetHelpFile(const std::string& path) {
    HelpFile() = path;
}

void ShowHelpTopic(int topic) {
    if (THelpRecorder* recorder = Recorder()) {
        recorder->topics.push_back(topic);
        return;
    }
    // Read as bytes: the program folder's name need not be UTF-8, which a QString path loses.
    std::optional<std::string> html;
    try {
        html = ReadFileIfExists(HelpFile());
    } catch (const TFileError& error) {
        // There, but unreadable: the cause is said.
        MessageBox(FileErrorText(error), QStringLiteral("ヘルプ"), TMsgButtons::Ok, TMsgIcon::Stop);
        return;
    }
    if (!html) {
        MessageBox(QStringLiteral("ヘルプファイルが見つかりません: %1")
                       .arg(QFile::decodeName(QByteArray::fromStdString(HelpFile()))),
                   QStringLiteral("ヘルプ"), TMsgButtons::Ok, TMsgIcon::Stop);
        return;
    }
    QTextBrowser& window = HelpWindow();
    window.setHtml(QString::fromUtf8(html->data(), static_cast<qsizetype>(html->size())));
    StayAboveOnTopWindows(window);
    window.show();
    window.raise();
    window.activateWindow();
    window.scrollToAnchor(QStringLiteral("topic%1").arg(topic));
}

void SetHelpContext(QWidget& window, int topic) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    shortcut->setContext(Qt::WindowShortcut);
    ConnectHandler(shortcut, &QShortcut::activated, &window, [topic] { ShowHelpTopic(topic); });
}

THelpRecorder::THelpRecorder() : TScopedOverride(Recorder(), this) {}

}  // namespace platform
