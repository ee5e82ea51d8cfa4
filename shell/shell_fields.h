// StateBlock fields owned by the shell subsystem.
#pragma once

#include <windows.h>

#include <cstdint>

// Bits of ShellFields::flags (bits 4 to 7 are the renderer's effect bits).
inline constexpr std::uint8_t kFlagRedraw = 0x01;  // the idle loop runs the frame step
inline constexpr std::uint8_t kFlagEdited = 0x02;  // the document was typed in Edit and not saved

// Bit of ShellFields::extra_flags (bit 0 belongs to the renderer, bit 2 to
// the data grids).
inline constexpr std::uint8_t kExtraWelcomeDismissed = 0x02;

struct ShellFields {
  MSG message;            // filled by the message loop
  HINSTANCE instance;     // the program's module; first argument of every dialog
  HWND main_window;       // owner of every dialog and message box
  HDC window_dc;          // the main window's own DC, taken once, never released
  HICON icon;             // resource 300, on both window classes and the file dialogs

  std::int32_t scroll_option;        // dialog id of the scrollbar option, 100 (Off) to 113
  std::int32_t scroll_position;      // latest position applied; -1 forces the next one
  std::int32_t surface_colour_mode;  // colour codes 100..112
  std::int32_t vector_colour_mode;   // 113..125
  std::int32_t background_colour;    // 103..112

  float zoom;  // view zoom, 0.001 to 10; 1 after every reset of the variables

  std::uint8_t flags;
  std::uint8_t extra_flags;
  std::uint8_t uses_time;  // 0xFF while the current document mentions `time`

  char startup_path[0x600];  // UTF-8 path of the command-line document; empty when none
};
