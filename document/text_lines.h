// Document text held in memory: the Edit dialog's text split into lines, and
// a line list joined back into one text.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"

struct LineNode;
struct StateBlock;

// The byte at *cursor, advancing it; kFailEndOfData at the NUL (not advanced).
FailureCode read_text_byte(const char** cursor, std::uint8_t* byte);

// A NUL-terminated text to a new line list by the document line rules;
// *head is null for a text without a non-empty line, and on failure.
FailureCode split_text_into_lines(StateBlock* state, const char* text, LineNode** head);

// The lines with CR LF between them (not after the last) and a NUL, in
// `buffer` of `size` bytes. kFailJoinedTextTooLong when that does not fit;
// the buffer then holds an unterminated prefix.
FailureCode join_lines_crlf(const LineNode* head, char* buffer, std::uint32_t size);

// The bytes join_lines_crlf needs for the lines, the NUL included.
std::uint64_t measure_joined_lines(const LineNode* head);
