// The drawing area: the part of the back buffer that pictures are drawn
// into, with its centre and its bounds relative to the centre, and the pixel
// scales of the picture. The window's size sets it (on_size); it never
// reaches outside the back buffer, and it is empty while there is no back
// buffer or no room (a minimised window, or one shorter than its status bar).
#pragma once

#include <cstdint>

struct StateBlock;

// Sets clip_rect to columns 0..right and rows 0..bottom, limited to the back
// buffer, then screen_centre and centred_bounds from it: with W = right + 1
// and H = bottom + 1 (0 when the area is empty), centre (W/2, H/2) in
// integer halves, bounds left -(W/2), top H/2, right W - W/2, bottom H/2 - H.
void set_drawing_area(StateBlock* state, std::int32_t right, std::int32_t bottom);

// Pixel scales that make the picture's units equally long on screen in both
// directions, from the display's resolution in pixels and its size in mm:
// a = pixels across * mm down, b = pixels down * mm across; with W and H the
// drawing area's size, the scales are (W, W b / a) when H a > W b, else
// (H a / b, H). A display that reports no size counts as square pixels.
void set_pixel_scales(StateBlock* state, std::int32_t pixels_across, std::int32_t pixels_down,
                      std::int32_t mm_across, std::int32_t mm_down);
