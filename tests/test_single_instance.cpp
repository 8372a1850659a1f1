#include "platform/SingleInstance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestFolder.h"

namespace platform {
namespace {

// Waits (up to 5 s) until `done` holds, letting the event loop run meanwhile.
bool Await(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 5000)
        QTest::qWait(10);
    return done();
}

TEST(SingleInstance, ALaterStartInTheSameFolderRaisesTheFirst) {
    const TTestProgramFolder folder(false);
    int raised = 0;
    const TSingleInstance first(QStringLiteral("test"), [&] { ++raised; });
    ASSERT_TRUE(first.First());
    {
        const TSingleInstance second(QStringLiteral("test"), [] { ADD_FAILURE(); });
        EXPECT_FALSE(second.First());
    }
    EXPECT_TRUE(Await([&] { return raised == 1; }));
    // Another program, or the same in another folder, runs beside it.
    EXPECT_TRUE(TSingleInstance(QStringLiteral("other"), [] {}).First());
    const TTestProgramFolder elsewhere(false);
    EXPECT_TRUE(TSingleInstance(QStringLiteral("test"), [] {}).First());
}

// The first start in a test program folder, noting what later starts ask of it.
struct TNotingFirst {
    TTestProgramFolder folder{false};
    std::vector<std::string> opened;
    int raised = 0;
    TSingleInstance instance{QStringLiteral("test"),
                             [this] { ++raised; },
                             {},
                             [this](const std::string& path) { opened.push_back(path); }};
};

TEST(SingleInstance, ALaterStartHandsItsFileToTheFirst) {
    TNotingFirst first;
    const std::string path = "/home/a b/\xb6\xb3\n.ktg";  // any byte but zero
    EXPECT_FALSE(TSingleInstance(
                     QStringLiteral("test"), [] {}, path)
                     .First());
    EXPECT_FALSE(TSingleInstance(QStringLiteral("test"), [] {}).First());
    EXPECT_TRUE(Await([&] { return first.raised == 2; }));
    EXPECT_EQ(first.opened, std::vector<std::string>{path});
}

// A connection of its own to the first instance's socket, as any program of the user could make.
class TRawPeer {
  public:
    explicit TRawPeer(const QByteArray& path)
        : FSocket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        connected =
            ::connect(FSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~TRawPeer() { ::close(FSocket); }
    TRawPeer(const TRawPeer&) = delete;
    TRawPeer& operator=(const TRawPeer&) = delete;

    bool Send(const QByteArray& bytes) const {
        return ::send(FSocket, bytes.constData(), static_cast<std::size_t>(bytes.size()),
                      MSG_NOSIGNAL) == bytes.size();
    }
    // Whether the first instance has closed the connection.
    bool ClosedByTheOtherEnd() const {
        char byte = 0;
        return ::recv(FSocket, &byte, 1, 0) == 0;
    }

    bool connected = false;

  private:
    int FSocket;
};

struct TPiecesCase {
    std::vector<QByteArray> pieces;  // sent one by one, the event loop running in between
    int raised;
    std::vector<std::string> opened;
};

class SingleInstanceMessages : public ::testing::TestWithParam<TPiecesCase> {};

TEST_P(SingleInstanceMessages, EachWholeLineIsActedOnOnceHoweverItArrives) {
    TNotingFirst first;
    {
        const TRawPeer peer(TSingleInstance::SocketPath(QStringLiteral("test")));
        ASSERT_TRUE(peer.connected);
        for (const QByteArray& piece : GetParam().pieces) {
            ASSERT_TRUE(peer.Send(piece));
            QTest::qWait(20);
        }
    }
    // Another start is heard after it, so everything before has been acted on.
    EXPECT_FALSE(TSingleInstance(QStringLiteral("test"), [] {}).First());
    EXPECT_TRUE(Await([&] { return first.raised == GetParam().raised + 1; }));
    EXPECT_EQ(first.raised, GetParam().raised + 1);
    EXPECT_EQ(first.opened, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(Pieces, SingleInstanceMessages,
                         ::testing::Values(TPiecesCase{{"ra", "ise\n"}, 1, {}},
                                           TPiecesCase{{"open 2f61", "2f62\nraise\n"}, 2, {"/a/b"}},
                                           TPiecesCase{{"raise\nrai", "se\n"}, 2, {}},
                                           // A line never ended is not acted on.
                                           TPiecesCase{{"open 2f61"}, 0, {}},
                                           // Not a path: only raised.
                                           TPiecesCase{{"open zz\n", "\n"}, 2, {}}));

TEST(SingleInstance, APeerSendingAnEndlessLineIsCutOffAndLaterStartsAreStillHeard) {
    const TTestProgramFolder folder(false);
    int raised = 0;
    const TSingleInstance first(QStringLiteral("test"), [&] { ++raised; });
    const TRawPeer peer(TSingleInstance::SocketPath(QStringLiteral("test")));
    ASSERT_TRUE(peer.connected);
    ASSERT_TRUE(peer.Send(QByteArray(100 * 1024, 'x')));
    EXPECT_TRUE(Await([&] { return peer.ClosedByTheOtherEnd(); }));
    EXPECT_FALSE(TSingleInstance(QStringLiteral("test"), [] {}).First());
    EXPECT_TRUE(Await([&] { return raised == 1; }));
}

TEST(SingleInstance, TheFolderIsFreeAgainOnceTheFirstHasEndedAndNothingIsLeftBehind) {
    const TTestProgramFolder folder(false);
    const std::string socket = TSingleInstance::SocketPath(QStringLiteral("test")).toStdString();
    {
        const TSingleInstance first(QStringLiteral("test"), [] {});
        EXPECT_TRUE(std::filesystem::exists(socket + ".lock"));
    }
    EXPECT_FALSE(std::filesystem::exists(socket + ".lock"));
    EXPECT_FALSE(std::filesystem::exists(socket));
    EXPECT_TRUE(TSingleInstance(QStringLiteral("test"), [] {}).First());
}

}  // namespace
}  // namespace platform
