/*
 * Checks the delay conversions both ways: ticks shown in milliseconds rounded to whole tens, and
 * milliseconds taken to the nearest tick. It also checks that every tick count from 1 to 182,
 * shown and converted back, stays the same.
 */
#include "config/init_delay.h"

#include <gtest/gtest.h>

namespace keytune {
namespace {

struct DelayCase {
  int ticks;
  int milliseconds;
};

TEST(InitDelayTest, ShowsTicksAsWholeTensOfMilliseconds) {
  constexpr DelayCase CASES[] = {{1, 50}, {4, 210}, {18, 980}, {182, 10000}};
  for (const DelayCase& each : CASES) EXPECT_EQ(delay_ticks_to_ms(each.ticks), each.milliseconds) << each.ticks;
}

TEST(InitDelayTest, TakesMillisecondsToTheNearestTick) {
  // 27 ms goes down to 0 ticks and 28 ms goes up to 1, so the halfway point lies between them.
  // 10027 and 10028 split the same way around 182 and 183 ticks.
  constexpr DelayCase CASES[] = {{0, 27}, {1, 28}, {4, 210}, {182, 10027}, {183, 10028}};
  for (const DelayCase& each : CASES) EXPECT_EQ(delay_ms_to_ticks(each.milliseconds), each.ticks) << each.milliseconds;
}

// What the option list shows, entered again, must not move the delay.
TEST(InitDelayTest, AShownDelayEnteredAgainKeepsItsTicks) {
  for (int ticks = 1; ticks <= 182; ++ticks) EXPECT_EQ(delay_ms_to_ticks(delay_ticks_to_ms(ticks)), ticks);
}

}  // namespace
}  // namespace keytune
