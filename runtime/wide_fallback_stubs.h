// WideFallbackStubTable: the wide-character entries that the program's
// wide-first wrappers try before their ANSI function, one per argument count.
//
// Every entry is a not-implemented stub: it sets the thread's last error to
// 120 (ERROR_CALL_NOT_IMPLEMENTED), returns 0 and discards its arguments, so
// each wide-first call ends at the ANSI function.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/call_words.h"

struct WideFallbackStub {
  std::uint32_t argument_count;
  StdcallEntry entry;  // a __stdcall function of argument_count 32-bit words
};

struct WideFallbackStubTable {
  std::span<const WideFallbackStub> stubs;
};

// The graphing program's table: 0, 1, 2, 3, 4, 5, 7, 12 and 14 arguments.
extern const WideFallbackStubTable kProgramWideStubs;

// The table's entry for an argument count, or null when it has none.
StdcallEntry find_wide_stub(const WideFallbackStubTable& table, std::uint32_t argument_count);
