#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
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

TEST(SingleInstance, ALaterStartHandsItsFileToTheFirst) {
    const TTestProgramFolder folder(false);
    std::vector<std::string> opened;
    int raised = 0;
    const TSingleInstance first(
        QStringLiteral("test"), [&] { ++raised; }, {},
        [&](const std::string& path) { opened.push_back(path); });
    const std::string path = "/home/a b/\xb6\xb3\n.ktg";  // any byte but zero
    EXPECT_FALSE(TSingleInstance(
                     QStringLiteral("test"), [] {}, path)
                     .First());
    EXPECT_FALSE(TSingleInstance(QStringLiteral("test"), [] {}).First());
    EXPECT_TRUE(Await([&] { return raised == 2; }));
    EXPECT_EQ(opened, std::vector<std::string>{path});
}

TEST(SingleInstance, TheFolderIsFreeAgainOnceTheFirstHasEnded) {
    const TTestProgramFolder folder(false);
    {
        const TSingleInstance first(QStringLiteral("test"), [] {});
    }
    EXPECT_TRUE(TSingleInstance(QStringLiteral("test"), [] {}).First());
}

}  // namespace
}  // namespace platform
