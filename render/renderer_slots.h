// The rasteriser slots: StateBlock fields that hold the routines of the back
// buffer's depth, so that every drawer calls the right pixel writers.
#pragma once

#include <cstdint>

struct StateBlock;

// Fills the slots for a back buffer of 8 or 32 bits per pixel.
void fill_renderer_slots(StateBlock* state, std::int32_t bits_per_pixel);

// Fills the slots with routines that draw and present nothing: the state of
// a program whose back buffer could not be made.
void fill_skipping_slots(StateBlock* state);
