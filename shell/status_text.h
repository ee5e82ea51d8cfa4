// The texts of the status bar's two parts, kept in the StateBlock: the runner
// and the commands set them; the main window draws them (owner-drawn parts).
#pragma once

#include <windows.h>

#include <cstdint>

struct StateBlock;

inline constexpr std::uint32_t kStatusTextBytes = 128;  // 127 bytes and the NUL
inline constexpr std::uint32_t kStatusPartCount = 2;
inline constexpr int kStatusBarId = 0x1001;

struct StatusTextFields {
  char status_texts[kStatusPartCount][kStatusTextBytes];
};

// Sets the text of part 0 or 1 from `length` UTF-8 bytes (any other part is
// ignored) and hands the kept copy to the status bar. A longer text is cut
// at 127 bytes, never inside a character.
void set_status_text(StateBlock* state, std::uint32_t part, const char* text, std::uint32_t length);
void set_status_text(StateBlock* state, std::uint32_t part, const char* text);

// WM_DRAWITEM: paints a status part with the status font on the face
// colour; TRUE for the status bar, FALSE for any other control.
LRESULT on_draw_item(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
