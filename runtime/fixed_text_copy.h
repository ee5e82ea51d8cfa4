// A UTF-8 text argument converted into fixed buffers, for the wrappers that
// make their own wide-first sequence because the wide and the ANSI call
// need different result buffers. Texts are paths or value names: at most
// 0x600 UTF-16 units with the terminator.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"

inline constexpr std::uint32_t kFixedTextUnits = 0x600;

struct FixedTextCopy {
  const wchar_t* wide = nullptr;  // null for a null text
  const char* ansi = nullptr;     // set by narrow_text_copy
  wchar_t wide_buffer[kFixedTextUnits];
  char ansi_buffer[kFixedTextUnits * 2];
};

// The UTF-16 copy; a null text stays null. kFailMeasureInvalidUtf8 on
// invalid UTF-8, kFailUtf16OutputFull for a text too long for the buffer.
FailureCode widen_text_copy(const char* text, FixedTextCopy* copy);

// The ANSI copy, made from the UTF-16 one ("_" for characters the code page
// lacks); a conversion failure gives its code.
FailureCode narrow_text_copy(FixedTextCopy* copy);
