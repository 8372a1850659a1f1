#include "platform/SingleInstance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

#include "platform/Application.h"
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

// The message of a later start: "raise", or "open " and the handed-over path's bytes in hex (a
// path may hold any byte but zero), each ended by a line feed.
QByteArray Message(const std::string& handOver) {
    if (handOver.empty())
        return QByteArrayLiteral("raise\n");
    return QByteArrayLiteral("open ") + QByteArray::fromStdString(handOver).toHex() + '\n';
}

// Asks the first instance to come to the front; it may still be starting, so its socket is
// waited for a little.
void AskForward(const QString& name, const std::string& handOver) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kConnectMilliseconds) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(kRetryMilliseconds)) {
            socket.write(Message(handOver));
            socket.waitForBytesWritten(kConnectMilliseconds);
            socket.disconnectFromServer();
            return;
        }
        QThread::msleep(kRetryMilliseconds);
    }
}

}  // namespace

TSingleInstance::TSingleInstance(const QString& program, std::function<void()> raise,
                                 const std::string& handOver,
                                 std::function<void(const std::string&)> open) {
    const QString name = InstanceName(program);
    FLock = std::make_unique<QLockFile>(QDir::temp().filePath(name + QStringLiteral(".lock")));
    // Only a lock whose holder has ended is stale, however old it is.
    FLock->setStaleLockTime(0);
    FFirst = FLock->tryLock(0);
    if (!FFirst) {
        AskForward(name, handOver);
        return;
    }
    // A socket left by a killed first instance is in the way of listening.
    QLocalServer::removeServer(name);
    FServer = std::make_unique<QLocalServer>();
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    // Each whole line a later start sent is acted on once, from the event loop rather than inside
    // the socket's signal: opening may show a modal question, during which the socket goes.
    QLocalServer* server = FServer.get();
    const auto act = [server, raise = std::move(raise),
                      open = std::move(open)](QLocalSocket* socket) {
        while (socket->canReadLine()) {
            const QByteArray line = socket->readLine().trimmed();
            const std::string path = line.startsWith("open ")
                                         ? QByteArray::fromHex(line.mid(5)).toStdString()
                                         : std::string();
            QMetaObject::invokeMethod(
                server,
                [raise, open, path] {
                    RunGuarded([&] {
                        if (!path.empty() && open)
                            open(path);
                        raise();
                    });
                },
                Qt::QueuedConnection);
        }
    };
    ConnectHandler(FServer.get(), &QLocalServer::newConnection, FServer.get(), [server, act] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            ConnectHandler(socket, &QLocalSocket::readyRead, socket,
                           [socket, act] { act(socket); });
            act(socket);
        }
    });
    FServer->listen(name);
}

TSingleInstance::~TSingleInstance() = default;

}  // namespace platform
