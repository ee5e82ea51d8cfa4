// The back buffer as the bytes of a BMP file: a bottom-up BI_RGB bitmap of
// the buffer's depth (8 bits with its 256-colour table, or 32 bits), rows
// padded to four bytes, as every image viewer reads it.
#pragma once

#include <cstdint>

struct StateBlock;

// Bytes of the file; 0 while there is no back buffer.
std::uint32_t backbuffer_bmp_size(const StateBlock* state);

// Writes backbuffer_bmp_size bytes to `out`.
void write_backbuffer_bmp(const StateBlock* state, std::uint8_t* out);
