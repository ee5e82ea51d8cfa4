// Shared by the setup-side wrapper sources: calls through the setup
// program's own WideFallbackStubTable.
//
// The table is chosen when a program is linked: the setup programs link
// runtime/setup_wide_stubs.cpp (object library qlx_setup_wide_stubs), which
// holds the entries for the argument counts their wrappers use.
#pragma once

#include <span>

#include "runtime/program_calls.h"
#include "runtime/wide_first.h"

extern const WideFallbackStubTable kSetupWideStubs;

inline FailureCode call_setup(const WindowsCall& call, std::span<CallWord> words,
                              std::span<const TextArgument> texts, CallWord* result) {
  return call_with_text(kSetupWideStubs, call, words, texts, result);
}

inline FailureCode call_setup(const WindowsCall& call, std::span<CallWord> words, CallWord* result) {
  return call_with_text(kSetupWideStubs, call, words, {}, result);
}

// Tries the wide entry of `stubs` for as many arguments as `words` holds,
// with the last error cleared first; true when the call counts as made (it
// did not report "not implemented").
inline bool try_wide_entry(const WideFallbackStubTable& stubs, std::span<CallWord> words, CallWord* result) {
  const StdcallEntry wide = find_wide_stub(stubs, static_cast<std::uint32_t>(words.size()));
  if (wide == nullptr) return false;
  clear_last_error();
  *result = invoke_stdcall(wide, words);
  return !is_not_implemented(*result);
}
