/*
 * Keeps the graphing program's elapsed time in two StateBlock fields and reads the clock through a
 * TickSource, so the source can be swapped. Each stop folds the time since the last start into the
 * total and restarts the interval at that moment.
 */
#include "runtime/stopwatch.h"

#include "runtime/kernel_wrappers.h"
#include "runtime/user_wrappers.h"
#include "shell/state_block.h"

namespace {

std::uint32_t system_tick_count(const TickSource*) { return call_get_tick_count(); }

std::uint32_t system_message_time(const TickSource*) {
  return static_cast<std::uint32_t>(call_get_message_time());
}

std::uint32_t lap(StateBlock* state, std::uint32_t now) {
  // Unsigned subtraction wraps: a start of 0xFFFFFF00 and a now of 0x100 add 0x200, which is 512
  // ms.
  state->clock_total += now - state->clock_start;
  state->clock_start = now;
  return state->clock_total;
}

}  // namespace

const TickSource kSystemTicks = {system_tick_count, system_message_time};

void stopwatch_restart(StateBlock* state, const TickSource* ticks) {
  state->clock_start = ticks->tick_count(ticks);
  state->clock_total = 0;
}

std::uint32_t stopwatch_start(StateBlock* state, const TickSource* ticks) {
  state->clock_start = ticks->tick_count(ticks);
  return state->clock_start;
}

std::uint32_t stopwatch_stop(StateBlock* state, const TickSource* ticks) {
  return lap(state, ticks->tick_count(ticks));
}

long double stopwatch_seconds(StateBlock* state, const TickSource* ticks) {
  // Through a 64-bit integer, so the unsigned total never reads as negative.
  const auto total = static_cast<std::int64_t>(stopwatch_stop(state, ticks));
  return static_cast<long double>(total) / 1000;
}

std::uint32_t stopwatch_stop_at_message_time(StateBlock* state, const TickSource* ticks) {
  const std::uint32_t message_time = ticks->message_time(ticks);
  const std::uint32_t now = ticks->tick_count(ticks);
  // A message time 40 ms before now adds 0xFFFFFFD8, which takes 40 off the returned total modulo
  // 2^32.
  return lap(state, now) + (message_time - now);
}
