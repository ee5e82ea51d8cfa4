// The program's dialogs as compile-time compact templates (runtime/
// dialog_template.h): every dialog has style 0x10C80940 (visible, caption,
// system menu, centred, no idle message, set font), 10-point Arial and the
// window class "b", which carries the program icon. Sizes and positions are
// in dialog units.
//
//   constexpr DialogControl kControls[] = {{kStaticCentred, 6, 6, 156, 24, 0, kStaticClass, "Text"}, ...};
//   constexpr DialogForm kForm = {"Title", 168, 58, kControls};
//   constexpr auto kBytes = compact_dialog<kForm>;  // std::array of the template's bytes
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Control styles of the program's dialogs.
inline constexpr std::uint32_t kStaticLeft = 0x50000000;
inline constexpr std::uint32_t kStaticCentred = 0x50000001;
inline constexpr std::uint32_t kDefaultPushButton = 0x50010001;
inline constexpr std::uint32_t kPushButton = 0x50010000;
inline constexpr std::uint32_t kRadioButton = 0x50000009;
inline constexpr std::uint32_t kRadioButtonFirstOfGroup = 0x50020009;
inline constexpr std::uint32_t kMultiLineEdit = 0x50A00004;

// System control classes by atom.
inline constexpr std::uint16_t kButtonClass = 0x80;
inline constexpr std::uint16_t kEditClass = 0x81;
inline constexpr std::uint16_t kStaticClass = 0x82;

inline constexpr std::uint32_t kProgramDialogStyle = 0x10C80940;
inline constexpr std::uint16_t kProgramDialogPoints = 10;

struct DialogControl {
  std::uint32_t style;
  std::int16_t x, y, width, height;
  std::uint16_t id;
  std::uint16_t class_atom;
  const char* text;  // UTF-8
};

struct DialogForm {
  const char* title;  // UTF-8
  std::int16_t width, height;
  std::span<const DialogControl> controls;
};

namespace dialog_form_detail {

inline constexpr char kFace[] = "Arial";
inline constexpr char kClass[] = "b";

constexpr std::size_t text_bytes(const char* text) {
  std::size_t n = 0;
  while (text[n] != 0) ++n;
  return n + 1;
}

struct ByteWriter {
  std::uint8_t* out;
  std::size_t at = 0;

  constexpr void u8(std::uint8_t v) { out[at++] = v; }
  constexpr void u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v));
    u8(static_cast<std::uint8_t>(v >> 8));
  }
  constexpr void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
  constexpr void u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
  }
  constexpr void text(const char* t) {
    for (std::size_t i = 0; t[i] != 0; ++i) u8(static_cast<std::uint8_t>(t[i]));
    u8(0);
  }
};

}  // namespace dialog_form_detail

// Bytes of the compact template of a form.
constexpr std::size_t compact_dialog_size(const DialogForm& form) {
  using dialog_form_detail::text_bytes;
  // Header, no menu, class "b", title, point size and face.
  std::size_t size = 18 + 1 + text_bytes(dialog_form_detail::kClass) + text_bytes(form.title) + 2 +
                     text_bytes(dialog_form_detail::kFace);
  // Each control: its fields, its class as an ordinal, its text, no creation data.
  for (const DialogControl& control : form.controls) size += 18 + 3 + text_bytes(control.text) + 2;
  return size;
}

template <std::size_t Size>
constexpr std::array<std::uint8_t, Size> build_compact_dialog(const DialogForm& form) {
  std::array<std::uint8_t, Size> bytes{};
  dialog_form_detail::ByteWriter w{bytes.data()};
  w.u32(kProgramDialogStyle);
  w.u32(0);
  w.u16(static_cast<std::uint16_t>(form.controls.size()));
  w.i16(0);
  w.i16(0);
  w.i16(form.width);
  w.i16(form.height);
  w.text("");
  w.text(dialog_form_detail::kClass);
  w.text(form.title);
  w.u16(kProgramDialogPoints);
  w.text(dialog_form_detail::kFace);
  for (const DialogControl& control : form.controls) {
    w.u32(control.style);
    w.u32(0);
    w.i16(control.x);
    w.i16(control.y);
    w.i16(control.width);
    w.i16(control.height);
    w.u16(control.id);
    w.u8(0xFF);
    w.u16(control.class_atom);
    w.text(control.text);
    w.u16(0);
  }
  return bytes;
}

// The compact template of a constexpr form, as a constant.
template <const DialogForm& Form>
inline constexpr auto compact_dialog = build_compact_dialog<compact_dialog_size(Form)>(Form);
