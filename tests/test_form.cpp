// Window helpers on the offscreen platform: work put off until a window is on the screen.
#include "platform/Form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

namespace platform {
namespace {

using ::testing::ElementsAre;

// A window that notes each of its paints.
class TNotedWindow : public QWidget {
  public:
    explicit TNotedWindow(std::vector<std::string>& noted) : FNoted(noted) {}

  protected:
    void paintEvent(QPaintEvent*) override { FNoted.push_back("paint"); }

  private:
    std::vector<std::string>& FNoted;
};

TEST(AfterFirstPaint, RunsOnceFromTheEventLoopAfterTheFirstPaintOnly) {
    std::vector<std::string> noted;
    TNotedWindow window(noted);
    window.resize(40, 30);
    AfterFirstPaint(window, [&] { noted.push_back("work"); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(noted.empty());

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
    window.repaint();
    QTest::qWait(20);
    EXPECT_THAT(noted, ElementsAre("paint", "work", "paint"));
}

}  // namespace
}  // namespace platform
