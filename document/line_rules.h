// The line rules shared by every way a document's text becomes a line list:
// LF or CR LF ends a line, a 0x1A ends the text, empty lines are dropped and a
// line holds at most kMaxLineBytes bytes.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"

struct LineNode;
struct StateBlock;

// Gives the next byte of a text, kFailEndOfData at its end, or another failure.
using ReadByteRoutine = FailureCode (*)(StateBlock* state, void* source, std::uint8_t* byte);

// Reads a whole text into a new list; *head is null when it had no non-empty
// line. On failure nothing read so far is kept and *head is null.
FailureCode build_line_list(StateBlock* state, ReadByteRoutine read_byte, void* source, LineNode** head);
