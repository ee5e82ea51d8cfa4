// Number text: number literals to values and values to display text.
//
// Both directions do their decimal scaling on the x87 unit in extended
// precision (the program's control word 0x133F: 64-bit significand, round to
// nearest) and form 10^E from log2 10 held as two doubles, so no table of
// powers of ten is needed.
#pragma once

#include <cstdint>

struct StateBlock;
struct TextNode;

// Bytes that write_number_text may write, its terminating NUL included.
inline constexpr std::uint32_t kNumberTextCapacity = 32;

// Reads one unsigned number literal: digits, optionally "." and digits (or "."
// and at least one digit), then optionally "E"/"e", an optional sign and
// digits. Text that does not form a number gives a NaN; a value beyond the
// extended range gives infinity.
long double parse_number(const char* text, std::uint32_t length);

// Writes the display text of value with significant_digits (1 to 19; values
// outside are clamped) into buffer (kNumberTextCapacity bytes), NUL-terminated,
// and returns its length. NaN and infinities give "indeterminate or overflow".
std::uint32_t write_number_text(long double value, std::int32_t significant_digits, char* buffer);

// The display text of value at StateBlock.significant_digits, as a new
// TextNode owned by the caller (released through its class).
TextNode* format_number(StateBlock* state, long double value);
