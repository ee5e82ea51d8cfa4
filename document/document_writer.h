// Writing a line list as a graph document file, in the ASCII form (each line
// followed by CR LF) or the binary form (see document/binary_codec.h). Lines
// of length 0 are skipped. Writers stop at the first failed or short write;
// what was written stays in the file.
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/failure_code.h"

struct LineNode;

// CreateFileA for writing: no sharing, any existing file is replaced.
FailureCode create_document_for_write(const char* path, HANDLE* file);

// WriteFile of `count` bytes; kFailWriteIncomplete when fewer were written.
FailureCode write_bytes(HANDLE file, const void* bytes, std::uint32_t count);

FailureCode write_ascii_document(const LineNode* head, HANDLE file);

// The binary form with the low byte of GetTickCount as its seed.
FailureCode write_binary_document(const LineNode* head, HANDLE file);
// The binary form with a chosen seed.
FailureCode write_binary_document_seeded(const LineNode* head, HANDLE file, std::uint8_t seed);
