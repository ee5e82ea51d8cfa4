// StateBlock fields of the main window: its status bar and the two fonts of
// the status bar and the welcome screen.
#pragma once

#include <windows.h>

#include <cstdint>

struct WindowFields {
  HWND status_bar;                   // child 0x1001 at the window's bottom
  std::int32_t status_bar_height;    // pixels, from the status bar's part rectangle and borders
  HFONT status_font;                 // Arial 12 points; never deleted
  std::int32_t status_font_height;   // pixels
  HFONT welcome_font;                // Arial 36 points while the welcome screen shows; null after
  std::int32_t welcome_font_height;  // pixels
};
