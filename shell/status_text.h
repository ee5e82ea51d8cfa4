// The texts of the status bar's two parts, kept in the StateBlock: the runner
// and the commands set them; the main window shows them.
#pragma once

#include <cstdint>

struct StateBlock;

inline constexpr std::uint32_t kStatusTextBytes = 128;  // 127 bytes and the NUL
inline constexpr std::uint32_t kStatusPartCount = 2;

struct StatusTextFields {
  char status_texts[kStatusPartCount][kStatusTextBytes];
};

// Sets the text of part 0 or 1 from `length` UTF-8 bytes. A longer text is
// cut at 127 bytes, never inside a character.
void set_status_text(StateBlock* state, std::uint32_t part, const char* text, std::uint32_t length);
