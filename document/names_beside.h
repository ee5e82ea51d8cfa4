// Names of the files that saving makes beside a document: "~qlxNNNN" with
// an extension, NNNN four hex digits, in the document's folder. Callers
// number their tries on from the tick count and take the next number while
// a name is taken.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"

// Names tried before giving up when every one is taken.
inline constexpr std::uint32_t kNameBesideTries = 0x100;

// `result` (kPathSize bytes) gets the name numbered by the low 16 bits of
// `number`, ending in `extension` (".tmp"), in the folder of `path`; for a
// bare file name, in the current folder (a bare name too). Fails when the
// result would not fit in kPathSize bytes.
FailureCode make_name_beside(const char* path, std::uint32_t number, const char* extension, char* result);
