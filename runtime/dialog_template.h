// Compact dialog templates: the system's DLGTEMPLATE field order with 8-bit
// UTF-8 strings, three-byte ordinals (0xFF, then 16 bits) and no alignment.
// They are widened into the system's form just before a dialog is created.
//
// The exact-layout form (file dialogs' child templates) keeps the system's
// alignment and 16-bit words but has UTF-8 texts; it is widened into a fixed
// buffer of kDialogTemplateBufferSize bytes.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"

inline constexpr std::uint32_t kDialogTemplateBufferSize = 0x6000;

// Size of the widened form, a multiple of 4; a null template measures 0.
// kFailMeasureInvalidUtf8 on invalid UTF-8, kFailTemplateDataSizeOne on an
// item whose creation-data size is 1.
FailureCode measure_compact_template(const std::uint8_t* compact, std::uint32_t* size);

// Writes the widened form into a 4-byte aligned destination of the measured
// size; only after a successful measure.
void widen_compact_template(const std::uint8_t* compact, void* destination);

// Widens an exact-layout template into `destination` (kDialogTemplateBufferSize
// bytes, 4-byte aligned) and points *argument at it; a null argument stays
// null. kFailUtf16OutputFull when it does not fit, kFailInvalidUtf8 on invalid
// UTF-8.
FailureCode widen_exact_template_fixed(const void** argument, void* destination);
