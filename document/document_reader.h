// Reading a graph document, from a file in either form or from memory text,
// into a line list. A file whose first byte is 0x1A is a binary document;
// any other file is ASCII text taken byte for byte (no code-page conversion,
// so bytes that are not valid UTF-8 are kept as they are).
//
// The viewer build (QLX_VIEWER) reads only binary files; memory text stays
// plain text in both builds.
#pragma once

#include <windows.h>

#include <cstdint>

#include "document/binary_codec.h"
#include "runtime/failure_code.h"

struct LineNode;
struct StateBlock;

// One read's decoder state.
struct DocumentReadState {
  std::int8_t mode;          // 0 before the first byte, > 0 plain bytes, < 0 binary
  std::uint8_t bit_count;    // 0..8 bits left in bit_buffer
  std::uint8_t bit_buffer;   // left-over bits, right-aligned
  KeyStream key;
};

// CreateFileA for reading: others may read, the file must exist.
FailureCode open_document_for_read(const char* path, HANDLE* file);
FailureCode close_document_file(HANDLE file);

// The next text byte of the file, or of the memory text at
// StateBlock.memory_text_cursor when file is null; kFailEndOfData at the end.
// A binary file fails with kFailNotBinaryDocument on a wrong header and when
// its stream ends or fails before the end code.
FailureCode read_document_byte(StateBlock* state, HANDLE file, DocumentReadState* read_state, std::uint8_t* value);

// The whole document as a new line list (null head for an empty document).
// On failure nothing is kept and *head is null.
FailureCode load_document_lines(StateBlock* state, HANDLE file, LineNode** head);
