// The calling scheme of every wrapper that takes text or has a wide form.
//
// Wide-first: each UTF-8 text argument is replaced by a UTF-16 copy, the
// program's WideFallbackStubTable entry for the argument count is tried, and
// when it reports "not implemented" the UTF-16 copies are converted to the
// ANSI code page ("_" for characters it lacks) and the ANSI function is
// called. The last error is cleared before the ANSI call, so a failure
// reports that call's own error and not the stub's 120.
//
// Direct: the UTF-16 copies go straight to the wide function (MessageBoxW,
// ExtTextOutW, GetTextExtentPoint32W).
//
// Copies live in the engine's stack frame, sized by a measuring pass; copies
// above kLargestStackCopy bytes come from the process heap. All are released
// when the call returns.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/call_words.h"
#include "runtime/failure_code.h"
#include "runtime/wide_fallback_stubs.h"

using ResultCheck = FailureCode (*)(std::uint32_t result, FailureCode tag);

enum class CallForm : std::uint8_t {
  kWideFirst,   // stub, then the ANSI function
  kWideDirect,  // the wide function itself
};

struct WindowsCall {
  StdcallEntry function;  // the ANSI function, or the wide one for kWideDirect
  CallForm form;
  ResultCheck check;  // null: the call never fails
  FailureCode tag;
};

enum class TextKind : std::uint8_t {
  kText,        // NUL-terminated UTF-8; null stays null
  kNameOrId,    // as kText, but a value of 0xFFFF or less is an id or atom
  kCounted,     // UTF-8 with its byte count in the next word; the count
                // becomes the number of UTF-16 units; a count of 0 stays.
                // Direct calls only: the copy has no terminator.
};

// A text argument: the address of a 32-bit slot holding the text pointer,
// either a word of the call or a field of a structure it points at.
struct TextArgument {
  void* slot;
  TextKind kind;
};

inline constexpr std::uint32_t kMostTextArguments = 4;

// Makes the call; *result gets the function's result (0 when it was not
// called). Fails with a measuring or conversion code before any Windows call
// of the text's own, or with the call's tag when its check fails.
FailureCode call_with_text(const WideFallbackStubTable& stubs, const WindowsCall& call,
                           std::span<CallWord> words, std::span<const TextArgument> texts,
                           CallWord* result);
