#include "platform/SingleInstance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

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

// Asks the first instance to come to the front; it may still be starting, so its socket is
// waited for a little.
void AskForward(const QString& name) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kConnectMilliseconds) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(kRetryMilliseconds)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(kConnectMilliseconds);
            socket.disconnectFromServer();
            return;
        }
        QThread::msleep(kRetryMilliseconds);
    }
}

}  // namespace

TSingleInstance::TSingleInstance(const QString& program, std::function<void()> raise) {
    const QString name = InstanceName(program);
    FLock = std::make_unique<QLockFile>(QDir::temp().filePath(name + QStringLiteral(".lock")));
    // Only a lock whose holder has ended is stale, however old it is.
    FLock->setStaleLockTime(0);
    FFirst = FLock->tryLock(0);
    if (!FFirst) {
        AskForward(name);
        return;
    }
    // A socket left by a killed first instance is in the way of listening.
    QLocalServer::removeServer(name);
    FServer = std::make_unique<QLocalServer>();
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(FServer.get(), &QLocalServer::newConnection, FServer.get(),
                     [server = FServer.get(), raise = std::move(raise)] {
                         while (QLocalSocket* socket = server->nextPendingConnection()) {
                             QObject::connect(socket, &QLocalSocket::disconnected, socket,
                                              &QObject::deleteLater);
                             raise();
                         }
                     });
    FServer->listen(name);
}

TSingleInstance::~TSingleInstance() = default;

}  // namespace platform
