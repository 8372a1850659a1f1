#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>
#include <array>

#include "platform/ProgramFolder.h"

namespace platform {
namespace {
TShellRecorder*& Recorder() {
    static TShellRecorder* recorder = nullptr;
    return recorder;
}

constexpr std::array kOpenableSchemes = {"http", "https", "mailto"};

void OpenUrl(const QUrl& url, const QString& recorded) {
    if (TShellRecorder* recorder = Recorder()) {
        recorder->opened.push_back(recorded);
        return;
    }
    QDesktopServices::openUrl(url);
}

// The address a link text stands for: "www." starts a web address, and blanks inside are
// encoded as a browser does.
QUrl LinkUrl(const QString& link) {
    QString text = link.trimmed();
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        text.prepend(QLatin1String("http://"));
    return QUrl(text, QUrl::TolerantMode);
}
}  // namespace

bool IsOpenableLink(const QString& link) {
    const QUrl url = LinkUrl(link);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    const bool known = std::any_of(kOpenableSchemes.begin(), kOpenableSchemes.end(),
                                   [&](const char* s) { return scheme == QLatin1String(s); });
    // A web address needs a host; "http:foo" names nothing to open.
    return known &&
           (scheme == QLatin1String("mailto") ? !url.path().isEmpty() : !url.host().isEmpty());
}

bool OpenLink(const QString& link) {
    if (!IsOpenableLink(link))
        return false;
    const QUrl url = LinkUrl(link);
    OpenUrl(url, url.toString(QUrl::FullyEncoded));
    return true;
}

void OpenProgramFile(const std::string& fileName) {
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(DataFolder() + fileName));
    OpenUrl(url, url.toString(QUrl::FullyEncoded));
}

TShellRecorder::TShellRecorder() : TScopedOverride(Recorder(), this) {}

}  // namespace platform
