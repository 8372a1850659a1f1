#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// One running instance of a program per program folder. The first start holds a lock named after
// the program and its folder and listens on a local socket of that name; a later start finds the
// lock held, asks the first through the socket to come to the front and learns that it is not
// the first, handing over the file it was started with, if any. The system drops the lock of an
// instance that ended in any way, killed too, so the next start takes it; one that ends normally
// also removes its lock file and socket.
class TSingleInstance {
  public:
    // The path of the socket the first start of `program` in the program folder listens on; the
    // lock file is beside it, named with ".lock" added.
    static QByteArray SocketPath(const QString& program);

    // `raise` is called, in the first instance, whenever a later start asks for it; before it,
    // `open` with the file (path bytes) that later start was handed in `handOver`, if any.
    TSingleInstance(const QString& program, std::function<void()> raise,
                    const std::string& handOver = {},
                    std::function<void(const std::string&)> open = {});
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // False when another instance runs in the same program folder (and has been asked forward).
    bool First() const { return FFirst; }

  private:
    class TListener;

    // The lock file's path, and its descriptor while this instance holds the lock (-1 otherwise).
    QByteArray FLockPath;
    int FLock = -1;
    // Made after the lock, gone before it is released: a later start that finds the lock held
    // finds the socket too, or waits for it.
    std::unique_ptr<TListener> FListener;
    bool FFirst = false;
};

}  // namespace platform
