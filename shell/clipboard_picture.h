// The clipboard picture: the drawing area as a device-independent bitmap
// inside a memory metafile, in a METAFILEPICT that SetClipboardData
// (CF_METAFILEPICT) takes over. The picture keeps the back buffer's pixel
// format and colour table. The viewer build has none of this.
#pragma once

#ifndef QLX_VIEWER

#include <windows.h>

#include <cstdint>

struct StateBlock;

// The drawing area's width and height in pixels (right column + 1, bottom row
// + 1); false when there is no back buffer or the area is empty, as in a
// window shorter than its status bar.
bool clipboard_picture_size(const StateBlock* state, std::int32_t* width, std::int32_t* height);

// A new movable, shareable global block (unlocked) holding the top `width` x
// `height` pixels of the top-down back buffer at `pixels`, whose header is
// `header`, as a bottom-up packed DIB: the header (biWidth and biHeight set to
// the size, biSizeImage to the pixel bytes, in 8-bit mode biClrUsed to 256),
// in 8-bit mode the 256-entry colour table, then the rows, each padded with
// zero bytes to a multiple of 4.
HGLOBAL make_packed_dib(const BITMAPINFO* header, const std::uint8_t* pixels, std::int32_t width,
                        std::int32_t height);

// The METAFILEPICT of the drawing area, unlocked: MM_ANISOTROPIC, extents the
// drawing area's size in 0.01 mm as the main window's DC measures it, and a
// memory metafile that draws the packed DIB with one StretchDIBits. Null
// (nothing made) when the drawing area is empty.
HGLOBAL make_clipboard_metafile(StateBlock* state);

#endif
