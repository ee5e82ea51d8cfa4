// Dialog templates written as data: a frame and its controls become the bytes
// of a CompactDialogTemplate, or of an exact-layout template, at compile time
// (runtime/dialog_template.h describes both forms).
//
//   constexpr std::vector<std::uint8_t> my_dialog() {
//     return compact_template_bytes(frame, {{style, x, y, width, height, id, kControlButton, "&OK"}});
//   }
//   constexpr auto kMyDialog = frozen_template<my_dialog>();
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// Class ordinals of the system's predefined control classes.
inline constexpr std::uint16_t kControlButton = 0x0080;
inline constexpr std::uint16_t kControlEdit = 0x0081;
inline constexpr std::uint16_t kControlStatic = 0x0082;

inline constexpr std::uint32_t kTemplateHasFont = 0x40;  // DS_SETFONT

// The dialog itself; x and y are 0 (the program's dialogs are centred).
// Texts are UTF-8; an empty class name is the system's dialog class.
struct DialogFrame {
  std::uint32_t style;
  std::int16_t width, height;
  std::string_view class_name;
  std::string_view title;
  std::uint16_t point_size;  // with kTemplateHasFont in the style
  std::string_view typeface;
};

struct DialogControl {
  std::uint32_t style;
  std::int16_t x, y, width, height;
  std::uint16_t id;
  std::uint16_t class_ordinal;
  std::string_view text;
};

namespace template_bytes {

constexpr void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

constexpr void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

constexpr void put_text(std::vector<std::uint8_t>& out, std::string_view text) {
  for (char c : text) out.push_back(static_cast<std::uint8_t>(c));
  out.push_back(0);
}

constexpr void pad4(std::vector<std::uint8_t>& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

// The 18 bytes that both forms share: style, extended style 0, count,
// position and size.
constexpr void put_frame_fixed(std::vector<std::uint8_t>& out, const DialogFrame& frame, std::size_t count) {
  put32(out, frame.style);
  put32(out, 0);
  put16(out, static_cast<std::uint32_t>(count));
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<std::uint16_t>(frame.width));
  put16(out, static_cast<std::uint16_t>(frame.height));
}

constexpr void put_font(std::vector<std::uint8_t>& out, const DialogFrame& frame) {
  if ((frame.style & kTemplateHasFont) == 0) return;
  put16(out, frame.point_size);
  put_text(out, frame.typeface);
}

// Style, extended style 0, position, size and id.
constexpr void put_control_fixed(std::vector<std::uint8_t>& out, const DialogControl& control) {
  put32(out, control.style);
  put32(out, 0);
  put16(out, static_cast<std::uint16_t>(control.x));
  put16(out, static_cast<std::uint16_t>(control.y));
  put16(out, static_cast<std::uint16_t>(control.width));
  put16(out, static_cast<std::uint16_t>(control.height));
  put16(out, control.id);
}

}  // namespace template_bytes

// A CompactDialogTemplate: no menu, 8-bit texts, three-byte class ordinals,
// no creation data, no padding.
constexpr std::vector<std::uint8_t> compact_template_bytes(const DialogFrame& frame,
                                                           const std::vector<DialogControl>& controls) {
  using namespace template_bytes;
  std::vector<std::uint8_t> out;
  put_frame_fixed(out, frame, controls.size());
  out.push_back(0);  // no menu
  put_text(out, frame.class_name);
  put_text(out, frame.title);
  put_font(out, frame);
  for (const DialogControl& control : controls) {
    put_control_fixed(out, control);
    out.push_back(0xFF);
    put16(out, control.class_ordinal);
    put_text(out, control.text);
    put16(out, 0);  // no creation data
  }
  return out;
}

// An exact-layout template: 16-bit menu and class words (both 0), padding to
// 4-byte boundaries, counted from the template's start.
constexpr std::vector<std::uint8_t> exact_template_bytes(const DialogFrame& frame,
                                                         const std::vector<DialogControl>& controls) {
  using namespace template_bytes;
  std::vector<std::uint8_t> out;
  put_frame_fixed(out, frame, controls.size());
  put16(out, 0);
  put16(out, 0);
  put_text(out, frame.title);
  put_font(out, frame);
  pad4(out);
  for (const DialogControl& control : controls) {
    put_control_fixed(out, control);
    put16(out, 0xFFFF);
    put16(out, control.class_ordinal);
    put_text(out, control.text);
    put16(out, 0);
    pad4(out);
  }
  return out;
}

// The bytes of Build() as static data, 4-byte aligned as the exact-layout
// form needs.
template <std::size_t Size>
struct alignas(4) TemplateData {
  std::array<std::uint8_t, Size> bytes;
  constexpr const std::uint8_t* data() const { return bytes.data(); }
};

template <std::vector<std::uint8_t> (*Build)()>
constexpr TemplateData<Build().size()> frozen_template() {
  TemplateData<Build().size()> result{};
  const std::vector<std::uint8_t> bytes = Build();
  for (std::size_t i = 0; i < bytes.size(); ++i) result.bytes[i] = bytes[i];
  return result;
}

// Texts joined at compile time, for dialog texts made of fixed pieces:
// JoinedText<kFirst, kSecond>::text.
template <const std::string_view&... Parts>
struct JoinedText {
  static constexpr auto storage = [] {
    std::array<char, (Parts.size() + ... + 0)> joined{};
    std::size_t at = 0;
    for (std::string_view part : {Parts...}) {
      for (char c : part) joined[at++] = c;
    }
    return joined;
  }();
  static constexpr std::string_view text{storage.data(), storage.size()};
};
