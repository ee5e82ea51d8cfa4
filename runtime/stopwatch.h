// Stopwatch: the graphing program's millisecond clock, kept in
// StateBlock.clock_total (accumulated running time) and
// StateBlock.clock_start (tick count at the last start or lap). Every
// difference is taken modulo 2^32, so a wrap of the tick counter between two
// readings is harmless. Pausing is stopwatch_stop, then stopwatch_start.
#pragma once

#include <cstdint>

struct StateBlock;

// Where the stopwatch reads the time; tests give it a clock of their own.
struct TickSource {
  std::uint32_t (*tick_count)(const TickSource* source);
  std::uint32_t (*message_time)(const TickSource* source);  // time stamp of the current message
};

// GetTickCount and GetMessageTime.
extern const TickSource kSystemTicks;

// Start = now, total = 0.
void stopwatch_restart(StateBlock* state, const TickSource* ticks = &kSystemTicks);
// Start = now; the total is kept. Returns the tick count.
std::uint32_t stopwatch_start(StateBlock* state, const TickSource* ticks = &kSystemTicks);
// A lap: total += now - start, start = now. Returns the total in ms.
std::uint32_t stopwatch_stop(StateBlock* state, const TickSource* ticks = &kSystemTicks);
// A lap, then the total in seconds (unsigned, never negative).
long double stopwatch_seconds(StateBlock* state, const TickSource* ticks = &kSystemTicks);
// A lap at the tick count, read as of the current message's time stamp:
// total + (message time - now). The stored total is not corrected.
std::uint32_t stopwatch_stop_at_message_time(StateBlock* state, const TickSource* ticks = &kSystemTicks);
