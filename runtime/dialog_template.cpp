/*
 * Turns the two stored dialog-template forms into the system's UTF-16 layout. The compact form
 * takes two passes over the same field order. measure_compact_template adds up the widened size
 * with 4-byte rounding, then widen_compact_template writes into a buffer of that size through
 * Writer, which checks nothing and relies on the measure. The exact-layout form takes one pass
 * through FixedWriter: fixed fields are copied, texts are decoded, and every output byte is
 * charged against the fixed buffer's room.
 */
#include "runtime/dialog_template.h"

#include <cstring>

#include "runtime/utf8_codec.h"

namespace {

constexpr std::uint32_t kDsSetFont = 0x40;
constexpr std::uint8_t kOrdinalMark = 0xFF;
// Style 4, extended style 4, item count 2, then x, y, width and height at 2 each: 18 bytes.
constexpr std::uint32_t kHeaderBytes = 18;
// Style 4, extended style 4, x, y, width and height 8, and id 2: 18 bytes.
constexpr std::uint32_t kItemBytes = 18;

// For example, 21 becomes 24, and 24 stays 24.
std::uint32_t round_up_4(std::uint32_t n) { return (n + 3) & ~3u; }

// Little-endian reads, one byte at a time, so the unaligned compact source can be read.
std::uint16_t read_u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t read_u32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Measures one text field (a UTF-8 name); returns the source bytes it takes.
FailureCode measure_text(const std::uint8_t* source, std::uint32_t* total, std::uint32_t* consumed) {
  std::uint32_t size = 0;
  const auto* text = reinterpret_cast<const char*>(source);
  const FailureCode code = measure_utf8_as_utf16(text, &size);
  if (is_failure(code)) return code;
  *total += size;
  *consumed = static_cast<std::uint32_t>(std::strlen(text)) + 1;
  return kSuccess;
}

// A name-or-ordinal field: 0xFF plus 16 bits, or a UTF-8 name.
FailureCode measure_name_or_ordinal(const std::uint8_t* source, std::uint32_t* total,
                                    std::uint32_t* consumed) {
  // An ordinal takes 3 source bytes and widens to 4: the 0xFFFF word, then its 16-bit value.
  if (source[0] == kOrdinalMark) {
    *total += 4;
    *consumed = 3;
    return kSuccess;
  }
  return measure_text(source, total, consumed);
}

// Widening writes what the measure counted; the output is aligned on the
// destination address, which starts 4-byte aligned.
struct Writer {
  std::uint8_t* out;

  void bytes(const std::uint8_t* source, std::uint32_t count) {
    std::memcpy(out, source, count);
    out += count;
  }
  void word(std::uint16_t value) {
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
    out += 2;
  }
  // Advances by the same measured size that measure_text added, so writing stays in step with the
  // total measured before.
  const std::uint8_t* text(const std::uint8_t* source) {
    const auto* utf8 = reinterpret_cast<const char*>(source);
    decode_utf8(utf8, reinterpret_cast<wchar_t*>(out));
    std::uint32_t size = 0;
    measure_utf8_as_utf16(utf8, &size);
    out += size;
    return source + std::strlen(utf8) + 1;
  }
  const std::uint8_t* name_or_ordinal(const std::uint8_t* source) {
    if (source[0] != kOrdinalMark) return text(source);
    word(0xFFFF);
    word(read_u16(source + 1));
    return source + 3;
  }
  // Padding depends on the address, so it matches round_up_4 in the measure only because the
  // destination starts 4-byte aligned.
  void align() {
    while (reinterpret_cast<std::uintptr_t>(out) & 3) *out++ = 0;
  }
};

}  // namespace

FailureCode measure_compact_template(const std::uint8_t* compact, std::uint32_t* size) {
  *size = 0;
  // A null template measures 0, and the caller then passes no template at all.
  if (compact == nullptr) return kSuccess;
  const std::uint32_t style = read_u32(compact);
  // The item count sits at offset 8, after style and extended style.
  const std::uint16_t items = read_u16(compact + 8);
  const std::uint8_t* p = compact + kHeaderBytes;
  std::uint32_t total = kHeaderBytes;
  std::uint32_t consumed = 0;
  FailureCode code;
  if (is_failure(code = measure_name_or_ordinal(p, &total, &consumed))) return code;  // menu
  p += consumed;
  if (is_failure(code = measure_name_or_ordinal(p, &total, &consumed))) return code;  // class
  p += consumed;
  if (is_failure(code = measure_text(p, &total, &consumed))) return code;  // title
  p += consumed;
  // With DS_SETFONT a 16-bit point size, copied unchanged, and the typeface name follow the title.
  if (style & kDsSetFont) {
    total += 2;
    p += 2;
    if (is_failure(code = measure_text(p, &total, &consumed))) return code;  // typeface
    p += consumed;
  }
  // Items start on 4-byte boundaries of the widened form only; the compact source has no padding,
  // so p does not move.
  total = round_up_4(total);
  for (std::uint16_t i = 0; i < items; ++i) {
    total += kItemBytes;
    p += kItemBytes;
    if (is_failure(code = measure_name_or_ordinal(p, &total, &consumed))) return code;  // class
    p += consumed;
    if (is_failure(code = measure_name_or_ordinal(p, &total, &consumed))) return code;  // title
    p += consumed;
    // The size counts its own 2 bytes. 0 and 2 add no data, 1 cannot hold the size and is refused,
    // and 6 adds 4 data bytes.
    const std::uint16_t data_size = read_u16(p);
    total += 2;
    p += 2;
    if (data_size == 1) return kFailTemplateDataSizeOne;
    if (data_size != 0) {
      total += data_size - 2u;
      p += data_size - 2u;
    }
    total = round_up_4(total);
  }
  *size = total;
  return kSuccess;
}

void widen_compact_template(const std::uint8_t* compact, void* destination) {
  Writer w{static_cast<std::uint8_t*>(destination)};
  const std::uint32_t style = read_u32(compact);
  const std::uint16_t items = read_u16(compact + 8);
  w.bytes(compact, kHeaderBytes);
  const std::uint8_t* p = compact + kHeaderBytes;
  p = w.name_or_ordinal(p);  // menu
  p = w.name_or_ordinal(p);  // class
  p = w.text(p);             // title
  if (style & kDsSetFont) {
    w.bytes(p, 2);
    p = w.text(p + 2);
  }
  w.align();
  for (std::uint16_t i = 0; i < items; ++i) {
    w.bytes(p, kItemBytes);
    p += kItemBytes;
    p = w.name_or_ordinal(p);  // class
    p = w.name_or_ordinal(p);  // title
    const std::uint16_t data_size = read_u16(p);
    w.bytes(p, 2);
    p += 2;
    // Since 1 was refused in the measure and 2 adds nothing, this copies exactly what the measure
    // counted.
    if (data_size >= 3) {
      w.bytes(p, data_size - 2u);
      p += data_size - 2u;
    }
    w.align();
  }
}

namespace {

// The exact-layout widening: one pass into a fixed buffer, room checked.
struct FixedWriter {
  std::uint8_t* out;
  std::uint32_t room;

  FailureCode take(std::uint32_t bytes) {
    // A refused request leaves room unchanged.
    if (bytes > room) return kFailUtf16OutputFull;
    room -= bytes;
    return kSuccess;
  }
  FailureCode text(const std::uint8_t** source) {
    std::uint32_t written = 0;
    const auto* utf8 = reinterpret_cast<const char*>(*source);
    // The decode is bounded by the remaining room; written is the byte count it produced, which is
    // taken off room.
    const FailureCode code = decode_utf8_bounded(utf8, reinterpret_cast<wchar_t*>(out), room, &written);
    if (is_failure(code)) return code;
    out += written;
    room -= written;
    *source += std::strlen(utf8) + 1;
    return kSuccess;
  }
  FailureCode align() {
    while (reinterpret_cast<std::uintptr_t>(out) & 3) {
      if (is_failure(take(1))) return kFailUtf16OutputFull;
      *out++ = 0;
    }
    return kSuccess;
  }
};

// The source's padding is counted from the template's start, not from its address; for example,
// offset 37 moves to 40.
const std::uint8_t* align_source(const std::uint8_t* source, const std::uint8_t* base) {
  return base + round_up_4(static_cast<std::uint32_t>(source - base));
}

}  // namespace

FailureCode widen_exact_template_fixed(const void** argument, void* destination) {
  if (*argument == nullptr) return kSuccess;
  const auto* base = static_cast<const std::uint8_t*>(*argument);
  *argument = destination;
  // The header plus the 16-bit menu and class words, copied unchanged; room starts at the buffer
  // size less these 22 bytes.
  constexpr std::uint32_t kHeaderWithWords = kHeaderBytes + 4;
  FixedWriter w{static_cast<std::uint8_t*>(destination), kDialogTemplateBufferSize - kHeaderWithWords};
  std::memcpy(w.out, base, kHeaderWithWords);
  w.out += kHeaderWithWords;
  const std::uint32_t style = read_u32(base);
  const std::uint16_t items = read_u16(base + 8);
  const std::uint8_t* p = base + kHeaderWithWords;
  FailureCode code;
  if (is_failure(code = w.text(&p))) return code;
  if (style & kDsSetFont) {
    if (is_failure(code = w.take(2))) return code;
    std::memcpy(w.out, p, 2);
    w.out += 2;
    p += 2;
    if (is_failure(code = w.text(&p))) return code;
  }
  if (is_failure(code = w.align())) return code;
  p = align_source(p, base);
  // Each item's 18 fixed bytes plus its 0xFFFF word and class ordinal, copied unchanged.
  constexpr std::uint32_t kItemWithClass = kItemBytes + 4;
  for (std::uint16_t i = 0; i < items; ++i) {
    if (is_failure(code = w.take(kItemWithClass))) return code;
    std::memcpy(w.out, p, kItemWithClass);
    w.out += kItemWithClass;
    p += kItemWithClass;
    if (is_failure(code = w.text(&p))) return code;
    // A zero creation-data size is written, and the source's 2-byte size is stepped over.
    if (is_failure(code = w.take(2))) return code;
    w.out[0] = 0;
    w.out[1] = 0;
    w.out += 2;
    p += 2;
    if (is_failure(code = w.align())) return code;
    p = align_source(p, base);
  }
  return kSuccess;
}
