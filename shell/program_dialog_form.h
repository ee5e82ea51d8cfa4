// The form shared by every dialog of the graphing program: visible, caption,
// system menu, centred, no idle message, 10-point Arial, window class "b"
// (the dialog class with the program icon), and the control styles the
// dialogs use.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/dialog_template_builder.h"

inline constexpr std::uint32_t kProgramDialogStyle = 0x10C80940;

inline constexpr std::uint32_t kStaticLeftStyle = 0x50000000;
inline constexpr std::uint32_t kStaticCentredStyle = 0x50000001;
inline constexpr std::uint32_t kDefaultButtonStyle = 0x50010001;  // with tab stop
inline constexpr std::uint32_t kButtonStyle = 0x50010000;         // with tab stop
inline constexpr std::uint32_t kRadioStyle = 0x50000009;          // automatic
inline constexpr std::uint32_t kRadioGroupStyle = 0x50020009;     // automatic, starts a group
inline constexpr std::uint32_t kTextViewStyle = 0x50A00004;       // multi-line edit, border, vertical scroll bar

constexpr DialogFrame program_dialog(std::string_view title, std::int16_t width, std::int16_t height) {
  return {kProgramDialogStyle, width, height, "b", title, 10, "Arial"};
}

constexpr DialogControl static_text(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
                                    std::string_view text, std::uint16_t id = 0) {
  return {kStaticLeftStyle, x, y, width, height, id, kControlStatic, text};
}

constexpr DialogControl default_button(std::uint16_t id, std::int16_t x, std::int16_t y, std::int16_t width,
                                       std::string_view text) {
  return {kDefaultButtonStyle, x, y, width, 14, id, kControlButton, text};
}

constexpr DialogControl push_button(std::uint16_t id, std::int16_t x, std::int16_t y, std::int16_t width,
                                    std::string_view text) {
  return {kButtonStyle, x, y, width, 14, id, kControlButton, text};
}
