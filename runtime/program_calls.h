// Shared by the graphing program's wrapper sources: calls through the
// program's own WideFallbackStubTable, and the Windows function as an entry.
#pragma once

#include <span>

#include "runtime/result_checks.h"
#include "runtime/wide_first.h"

template <typename Function>
StdcallEntry entry_of(Function* function) {
  return reinterpret_cast<StdcallEntry>(function);
}

inline FailureCode call_program(const WindowsCall& call, std::span<CallWord> words,
                                std::span<const TextArgument> texts, CallWord* result) {
  return call_with_text(kProgramWideStubs, call, words, texts, result);
}

inline FailureCode call_program(const WindowsCall& call, std::span<CallWord> words, CallWord* result) {
  return call_with_text(kProgramWideStubs, call, words, {}, result);
}

// Tries the program's wide entry for as many arguments as `words` holds; true
// when the call counts as made (it did not report "not implemented").
inline bool try_program_wide_entry(std::span<CallWord> words, CallWord* result) {
  const StdcallEntry wide = find_wide_stub(kProgramWideStubs, static_cast<std::uint32_t>(words.size()));
  if (wide == nullptr) return false;
  *result = invoke_stdcall(wide, words);
  return !is_not_implemented(*result);
}
