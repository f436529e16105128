// The clock pane: the injected local time at every tick of the real timer.
#include "window/handlers.h"
#include "window_fixture.h"

namespace sumwick::test {
namespace {

using ClockPane = WindowTest;

// The cases drop trailing zero parts from the right but keep a zero that sits before a non-zero
// part: 10:00:09 still shows "0分", while 14:00:00 stops at "14时", and exactly midnight leaves only
// the date.
TEST_F(ClockPane, PaneShowsTheDateAndTimeDownToTheLastNonZeroPart) {
  struct Case {
    LocalDateTime at;
    const char* shown;
  };
  const Case cases[] = {
      {{2013, 3, 4, 9, 5, 7}, "2013年3月4日9时5分7秒"},
      {{2013, 3, 4, 14, 30, 0}, "2013年3月4日14时30分"},
      {{2013, 3, 4, 14, 0, 0}, "2013年3月4日14时"},
      {{2013, 3, 4, 10, 0, 9}, "2013年3月4日10时0分9秒"},
      {{2013, 3, 4, 0, 7, 0}, "2013年3月4日0时7分"},
      {{2013, 3, 4, 0, 0, 7}, "2013年3月4日0时0分7秒"},
      {{2013, 3, 4, 0, 0, 0}, "2013年3月4日"},
      {{2013, 12, 31, 23, 59, 59}, "2013年12月31日23时59分59秒"},
  };
  for (const auto& c : cases) {
    // The injected clock is read on each tick, so setting it before Notify decides what that one
    // tick writes.
    clock.now = c.at;
    window->clockTimer().Notify();  // one tick, as the timer delivers it
    EXPECT_EQ(window->statusText(kClockPane), c.shown);
  }
  // No tick writes the hint pane, so after every case it still holds the start text.
  EXPECT_EQ(window->statusText(kHintPane), " 不要让童年太累...");
}

TEST_F(ClockPane, TimerTicksEverySecondFromTheStart) {
  EXPECT_TRUE(window->clockTimer().IsRunning());
  EXPECT_EQ(window->clockTimer().GetInterval(), 1000);
  clock.now = {2020, 1, 2, 3, 4, 5};
  // Waiting 2500 ms spans more than two 1000 ms intervals, so at least one real tick has run after
  // the clock changed.
  EXPECT_TRUE(waitFor([&] { return window->statusText(kClockPane) == "2020年1月2日3时4分5秒"; }, 2500));
  clock.now = {2020, 1, 2, 3, 4, 6};
  EXPECT_TRUE(waitFor([&] { return window->statusText(kClockPane) == "2020年1月2日3时4分6秒"; }, 2500));
}

}  // namespace
}  // namespace sumwick::test
