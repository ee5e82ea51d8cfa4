/*
 * Tests the stopwatch, which keeps a start tick and a running total in a StateBlock and reads
 * ticks through a TickSource. A hand-set clock lets laps, pauses, counter wrap and message-time
 * stops be traced to exact numbers; the last test uses the system source.
 */
#include "runtime/stopwatch.h"

#include <gtest/gtest.h>

#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

// A clock the test sets by hand.
struct ManualClock : TickSource {
  std::uint32_t now = 0;
  std::uint32_t message = 0;

  // The base holds plain function pointers, so each static reader casts the source back to
  // ManualClock to reach its fields.
  ManualClock() : TickSource{read_now, read_message} {}
  static std::uint32_t read_now(const TickSource* source) { return static_cast<const ManualClock*>(source)->now; }
  static std::uint32_t read_message(const TickSource* source) {
    return static_cast<const ManualClock*>(source)->message;
  }
};

class Stopwatch : public ::testing::Test {
 protected:
  StateBlock* state = create_state_block();
  ManualClock clock;
};

TEST_F(Stopwatch, LapsAddUp) {
  clock.now = 1000;
  stopwatch_restart(state, &clock);
  EXPECT_EQ(stopwatch_stop(state, &clock), 0u);
  clock.now = 1250;
  EXPECT_EQ(stopwatch_stop(state, &clock), 250u);
  clock.now = 1400;
  // Stop adds 1400 - 1250 = 150 to the total of 250 and restarts from now, giving 400 while it
  // keeps counting. At 1900 another 500 makes 0.9 s.
  EXPECT_EQ(stopwatch_stop(state, &clock), 400u);  // a lap, not a freeze
  EXPECT_EQ(state->clock_start, 1400u);
  clock.now = 1900;
  EXPECT_EQ(stopwatch_seconds(state, &clock), 0.9L);
}

TEST_F(Stopwatch, PauseDoesNotCount) {
  clock.now = 5000;
  stopwatch_restart(state, &clock);
  clock.now = 6000;
  EXPECT_EQ(stopwatch_stop(state, &clock), 1000u);
  clock.now = 8000;  // two seconds paused
  EXPECT_EQ(stopwatch_start(state, &clock), 8000u);
  clock.now = 9000;
  // Start only moves clock_start to 8000, so the total is the 1000 from before plus the 1000 since
  // then.
  EXPECT_EQ(stopwatch_seconds(state, &clock), 2.0L);
}

TEST_F(Stopwatch, WrapOfTheTickCounterGivesTheTrueInterval) {
  clock.now = 0xFFFFFF00;
  stopwatch_restart(state, &clock);
  // Unsigned subtraction wraps: 0x100 - 0xFFFFFF00 is 0x200.
  clock.now = 0x00000100;
  EXPECT_EQ(stopwatch_stop(state, &clock), 0x200u);
}

TEST_F(Stopwatch, LargestTotalReadsAsPositiveSeconds) {
  state->clock_total = 0xFFFFFFFF;
  clock.now = 77;
  state->clock_start = 77;
  EXPECT_EQ(stopwatch_seconds(state, &clock), 4294967295.0L / 1000);
}

TEST_F(Stopwatch, MessageTimeReading) {
  clock.now = 100;
  stopwatch_restart(state, &clock);
  clock.now = 600;
  clock.message = 550;  // the message was queued 50 ms ago
  // 450 is the 500 since the start at 100, less the 50 the message waited in the queue.
  EXPECT_EQ(stopwatch_stop_at_message_time(state, &clock), 450u);
  EXPECT_EQ(state->clock_total, 500u);  // the stored total is not corrected
  EXPECT_EQ(state->clock_start, 600u);
}

TEST(SystemTicks, RestartThenSecondsIsNearZero) {
  StateBlock* state = create_state_block();
  stopwatch_restart(state);
  EXPECT_LT(stopwatch_seconds(state), 1.0L);
}

}  // namespace
