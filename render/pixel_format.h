// The back buffer's pixel format, as every colour chooser sees it: 8 bits per
// pixel means palette mode (a colour is a palette index), anything else true
// colour (a colour is 0x00RRGGBB).
#pragma once

#include <cstdint>

#include "render/palette_table.h"
#include "shell/state_block.h"

inline bool is_palette_mode(const StateBlock* state) {
  return state->dib_header != nullptr && state->dib_header->bmiHeader.biBitCount == 8;
}

// The pixel value of a palette index in the back buffer's format.
inline std::uint32_t palette_pixel(const StateBlock* state, std::uint32_t index) {
  return is_palette_mode(state) ? index : palette_rgb(index);
}
