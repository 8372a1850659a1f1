#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/Application.h"
#include "platform/InstanceMessages.h"
#include "platform/ProgramFolder.h"

namespace platform {
namespace {

constexpr int kConnectMilliseconds = 3000;
constexpr int kRetryMilliseconds = 50;

// The name of the lock and of the socket: the program, the user and the program folder, short
// enough for a socket path.
QString InstanceName(const QString& program) {
    const QByteArray folder = QByteArray::fromStdString(ProgramFolder());
    const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("zelpa-%1-%2-%3")
        .arg(program, QString::number(::getuid()), QString::fromLatin1(hash.left(16)));
}

// The socket address of a path; none when the path is too long for one.
std::optional<sockaddr_un> SocketAddress(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return address;
}

// Whether the open file is still the one at `path`: a first instance that ends removes it.
bool StillAt(int file, const QByteArray& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(file, &opened) == 0 && ::lstat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Takes the lock on the file at `path`, held while the returned descriptor is open: the system
// drops it when the process ends, however it ends, so there is never a stale lock to break, and
// taking it writes nothing. -1 when another instance holds it or the file cannot be opened. A
// holder that ends removes the file before it lets the lock go, so a start that locked the file
// just removed tries again with the one at the path now.
int TakeLock(const QByteArray& path) {
    for (;;) {
        const int file =
            ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
        if (file < 0)
            return -1;
        int locked = 0;
        while ((locked = ::flock(file, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (locked == 0 && StillAt(file, path))
            return file;
        ::close(file);
        if (locked != 0)
            return -1;
    }
}

// Sends all of `bytes` through the connected socket, waiting for room while the first instance
// reads, for a while at most.
void SendAll(int socket, const QByteArray& bytes) {
    const QDeadlineTimer deadline(kConnectMilliseconds);
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count = ::send(socket, bytes.constData() + sent,
                                     static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (count > 0)
            sent += count;
        else if (count < 0 && errno == EINTR)
            continue;
        else if (count < 0 && errno == EAGAIN && !deadline.hasExpired()) {
            pollfd room{socket, POLLOUT, 0};
            ::poll(&room, 1, static_cast<int>(deadline.remainingTime()));
        } else
            return;
    }
}

// Asks the first instance to come to the front; it may still be starting, so its socket is
// waited for a little.
void AskForward(const QByteArray& path, const std::string& handOver) {
    const std::optional<sockaddr_un> address = SocketAddress(path);
    if (!address)
        return;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kConnectMilliseconds) {
        // Non-blocking, so a first instance too busy to accept is waited for here, not forever.
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (socket < 0)
            return;
        const bool connected =
            ::connect(socket, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
        if (connected)
            SendAll(socket, QByteArray::fromStdString(InstanceMessage(handOver)));
        ::close(socket);
        if (connected)
            return;
        QThread::msleep(kRetryMilliseconds);
    }
}

// One later start's connection, read as its bytes come; `act` gets the file each whole line
// hands over ("" for none). It goes once the peer has closed it.
class TConnection : public QSocketNotifier {
  public:
    TConnection(int socket, std::function<void(const std::string&)> act, QObject* parent)
        : QSocketNotifier(socket, QSocketNotifier::Read, parent), FAct(std::move(act)) {
        ConnectHandler(this, &QSocketNotifier::activated, this, [this] { Read(); });
    }
    ~TConnection() override {
        setEnabled(false);
        ::close(static_cast<int>(socket()));
    }

  private:
    void Read() {
        char chunk[4096];
        const ssize_t count = ::read(static_cast<int>(socket()), chunk, sizeof chunk);
        if (count < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (count > 0 &&
            FReader.Take(std::string_view(chunk, static_cast<std::size_t>(count)), FAct))
            return;
        // Closed, failed, or a line too long: the connection goes.
        setEnabled(false);
        deleteLater();
    }

    std::function<void(const std::string&)> FAct;
    TInstanceMessageReader FReader;
};

}  // namespace

// The first instance's listening socket. Each message a later start of the same user sent is
// acted on once, from the event loop rather than inside the socket's signal: opening may show a
// modal question, during which the connection goes.
class TSingleInstance::TListener : public QObject {
  public:
    // Listens at `path`, in place of a socket a killed first instance left there; none when it
    // cannot.
    static std::unique_ptr<TListener> Listen(const QByteArray& path, std::function<void()> raise,
                                             std::function<void(const std::string&)> open) {
        const std::optional<sockaddr_un> address = SocketAddress(path);
        if (!address)
            return nullptr;
        ::unlink(path.constData());
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (socket < 0)
            return nullptr;
        if (::bind(socket, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
            ::close(socket);
            return nullptr;
        }
        auto listener =
            std::make_unique<TListener>(socket, path, std::move(raise), std::move(open));
        if (::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(socket, SOMAXCONN) != 0)
            return nullptr;
        return listener;
    }

    TListener(int socket, QByteArray path, std::function<void()> raise,
              std::function<void(const std::string&)> open)
        : FPath(std::move(path)),
          FNotifier(socket, QSocketNotifier::Read),
          FRaise(std::move(raise)),
          FOpen(std::move(open)) {
        ConnectHandler(&FNotifier, &QSocketNotifier::activated, this, [this] { Accept(); });
    }
    ~TListener() override {
        FNotifier.setEnabled(false);
        ::close(static_cast<int>(FNotifier.socket()));
        ::unlink(FPath.constData());
    }

  private:
    void Accept() {
        const int listening = static_cast<int>(FNotifier.socket());
        for (;;) {
            const int peer = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (peer < 0 && errno == EINTR)
                continue;
            if (peer < 0)
                return;
            // Only the same user's starts are heard, whatever the socket file's permissions.
            ucred peerIdentity{};
            socklen_t size = sizeof peerIdentity;
            if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &peerIdentity, &size) != 0 ||
                peerIdentity.uid != ::getuid()) {
                ::close(peer);
                continue;
            }
            new TConnection(
                peer, [this](const std::string& path) { Act(path); }, this);
        }
    }

    void Act(const std::string& path) {
        QMetaObject::invokeMethod(
            this,
            [this, path] {
                RunGuarded([&] {
                    if (!path.empty() && FOpen)
                        FOpen(path);
                    FRaise();
                });
            },
            Qt::QueuedConnection);
    }

    QByteArray FPath;
    QSocketNotifier FNotifier;
    std::function<void()> FRaise;
    std::function<void(const std::string&)> FOpen;
};

QByteArray TSingleInstance::SocketPath(const QString& program) {
    return QFile::encodeName(QDir::temp().filePath(InstanceName(program)));
}

TSingleInstance::TSingleInstance(const QString& program, std::function<void()> raise,
                                 const std::string& handOver,
                                 std::function<void(const std::string&)> open) {
    const QByteArray path = SocketPath(program);
    FLockPath = path + ".lock";
    FLock = TakeLock(FLockPath);
    FFirst = FLock >= 0;
    if (!FFirst) {
        AskForward(path, handOver);
        return;
    }
    FListener = TListener::Listen(path, std::move(raise), std::move(open));
}

TSingleInstance::~TSingleInstance() {
    FListener.reset();
    if (FLock >= 0) {
        ::unlink(FLockPath.constData());
        ::close(FLock);
    }
}

}  // namespace platform
