#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// One running instance of a program per program folder. The first start holds a lock named after
// the program and its folder and listens on a local socket of that name; a later start finds the
// lock held, asks the first through the socket to come to the front and learns that it is not
// the first, handing over the file it was started with, if any. The lock of a killed instance is
// stale and taken over by the next start.
class TSingleInstance {
  public:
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
    std::unique_ptr<QLockFile> FLock;
    std::unique_ptr<QLocalServer> FServer;
    bool FFirst = false;
};

}  // namespace platform
