// The program's own UTF-8 codec: one- to three-byte sequences, overlong forms
// refused, every UTF-16 unit (a surrogate included) its own sequence, so any
// UTF-16 text survives encoding and decoding unchanged.
//
// Sizes are in bytes: a UTF-16 size is twice its units; "with terminator"
// includes the final 0 unit or byte. On failure, what was written stays.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"

// UTF-16 size with terminator of a NUL-terminated text; a null text measures 0.
// Fails with kFailMeasureInvalidUtf8 on the first invalid sequence.
FailureCode measure_utf8_as_utf16(const char* text, std::uint32_t* size);

// Writes the UTF-16 form with terminator; only after a successful measure.
void decode_utf8(const char* text, wchar_t* destination);

// Decodes within `size` bytes; *written gets the bytes written with terminator.
// kFailUtf16OutputFull when the next unit does not fit, kFailInvalidUtf8 on an
// invalid sequence.
FailureCode decode_utf8_bounded(const char* text, wchar_t* destination, std::uint32_t size,
                                std::uint32_t* written);

// Counted forms: `count` bytes, a 0 byte is an ordinary character, nothing is
// terminated. The measure gives the UTF-16 size without terminator and fails
// with kFailMeasureInvalidUtf8 also on a sequence cut off by the count.
FailureCode measure_utf8_counted(const char* text, std::uint32_t count, std::uint32_t* size);
void decode_utf8_counted(const char* text, std::uint32_t count, wchar_t* destination);

// A list is NUL-terminated texts one after another, ended by an empty text.
FailureCode decode_utf8_list_bounded(const char* list, wchar_t* destination, std::uint32_t size,
                                     std::uint32_t* written);

// Encodes UTF-16 within `size` bytes; *written gets the bytes with terminator.
// kFailUtf8OutputFull when the next character or the terminator does not fit.
FailureCode encode_utf16_to_utf8_bounded(const wchar_t* text, char* destination, std::uint32_t size,
                                         std::uint32_t* written);

// Length (1 to 3) of the valid sequence at `text`, whose bytes run up to
// `end`; 0 when the sequence there is invalid or cut off by `end`.
int utf8_sequence_length(const char* text, const char* end);

// Makes `length` bytes showable text in place: each byte of an invalid or
// cut-off sequence, and each NUL, becomes "_".
void mask_invalid_utf8(char* text, std::uint32_t length);
