/*
 * Converts between UTF-8 and the UTF-16 held in wchar_t, all through read_sequence, which checks
 * one sequence and yields exactly one unit. The unbounded and counted decodes do not check
 * validity and rely on their measure having passed first. The bounded forms check validity and
 * room as they go. The list form chains the bounded decode over consecutive texts.
 */
#include "runtime/utf8_codec.h"

namespace {

constexpr bool is_continuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Reads one sequence at `text` whose bytes are available up to `end`.
// Returns its length (1 to 3) and stores the unit, or 0 when it is invalid.
// In a NUL-terminated text `end` is text + 3: a sequence that meets the NUL
// fails its continuation test before anything past the NUL is read.
int read_sequence(const std::uint8_t* text, const std::uint8_t* end, std::uint16_t* unit) {
  const std::uint8_t first = text[0];
  if (first < 0x80) {
    *unit = first;
    return 1;
  }
  // C0 and C1 are left out because they could only spell values below 0x80, which have a one-byte
  // form.
  if (first >= 0xC2 && first <= 0xDF) {
    if (end - text < 2 || !is_continuation(text[1])) return 0;
    *unit = static_cast<std::uint16_t>(((first & 0x1F) << 6) | (text[1] & 0x3F));
    return 2;
  }
  if (first >= 0xE0 && first <= 0xEF) {
    if (end - text < 3 || !is_continuation(text[1]) || !is_continuation(text[2])) return 0;
    const std::uint16_t value =
        static_cast<std::uint16_t>(((first & 0x0F) << 12) | ((text[1] & 0x3F) << 6) | (text[2] & 0x3F));
    // A smaller value has a shorter form, so it is refused as overlong: E0 81 81 gives 0x41.
    if (value < 0x800) return 0;
    *unit = value;
    return 3;
  }
  // Lone continuation bytes 0x80 to 0xBF, C0, C1 and leads from 0xF0 up, which start four-byte
  // sequences, all end here.
  return 0;
}

}  // namespace

FailureCode measure_utf8_as_utf16(const char* text, std::uint32_t* size) {
  *size = 0;
  if (text == nullptr) return kSuccess;
  const auto* p = reinterpret_cast<const std::uint8_t*>(text);
  std::uint32_t units = 0;
  for (;;) {
    // Counted before the NUL test, so the terminator is a unit too: "ab" gives 3 units, a size of
    // 6.
    ++units;
    if (*p == 0) break;
    std::uint16_t unit;
    const int length = read_sequence(p, p + 3, &unit);
    if (length == 0) return kFailMeasureInvalidUtf8;
    p += length;
  }
  *size = units * 2;
  return kSuccess;
}

void decode_utf8(const char* text, wchar_t* destination) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(text);
  for (;;) {
    std::uint16_t unit = 0;
    // The terminator bypasses read_sequence and is written as unit 0; no sequence is rechecked,
    // hence the measure first.
    const int length = *p == 0 ? 1 : read_sequence(p, p + 3, &unit);
    *destination++ = static_cast<wchar_t>(unit);
    if (*p == 0) return;
    p += length;
  }
}

FailureCode decode_utf8_bounded(const char* text, wchar_t* destination, std::uint32_t size,
                                std::uint32_t* written) {
  *written = 0;
  // Room is in whole units, so an odd byte is never used: a size of 5 gives 2 units.
  std::uint32_t room = size / 2;
  const auto* p = reinterpret_cast<const std::uint8_t*>(text);
  std::uint32_t units = 0;
  for (;;) {
    // Tested before every unit, the terminator included: "ab" with room 2 writes a and b, then
    // fails.
    if (room == 0) return kFailUtf16OutputFull;
    std::uint16_t unit = 0;
    int length = 1;
    if (*p != 0) {
      length = read_sequence(p, p + 3, &unit);
      if (length == 0) return kFailInvalidUtf8;
    }
    destination[units++] = static_cast<wchar_t>(unit);
    --room;
    if (*p == 0) break;
    p += length;
  }
  *written = units * 2;
  return kSuccess;
}

FailureCode measure_utf8_counted(const char* text, std::uint32_t count, std::uint32_t* size) {
  *size = 0;
  const auto* p = reinterpret_cast<const std::uint8_t*>(text);
  const auto* end = p + count;
  std::uint32_t units = 0;
  while (p < end) {
    std::uint16_t unit;
    const int length = read_sequence(p, end, &unit);
    if (length == 0) return kFailMeasureInvalidUtf8;
    p += length;
    ++units;
  }
  *size = units * 2;
  return kSuccess;
}

void decode_utf8_counted(const char* text, std::uint32_t count, wchar_t* destination) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(text);
  const auto* end = p + count;
  while (p < end) {
    std::uint16_t unit = 0;
    p += read_sequence(p, end, &unit);
    *destination++ = static_cast<wchar_t>(unit);
  }
}

FailureCode decode_utf8_list_bounded(const char* list, wchar_t* destination, std::uint32_t size,
                                     std::uint32_t* written) {
  *written = 0;
  std::uint32_t total = 0;
  while (*list != 0) {
    std::uint32_t part = 0;
    // total is in bytes, so this text starts at unit total / 2 with the bytes still free; each
    // part is at most that room, so size - total cannot wrap.
    const FailureCode code = decode_utf8_bounded(list, destination + total / 2, size - total, &part);
    if (is_failure(code)) return code;
    total += part;
    while (*list != 0) ++list;
    ++list;
  }
  // The empty text adds one more 0 unit: "a" and "bc" take 4 + 6 bytes, so the end unit goes at
  // unit 5 and written is 12.
  if (size - total < 2) return kFailUtf16OutputFull;
  destination[total / 2] = 0;
  *written = total + 2;
  return kSuccess;
}

FailureCode encode_utf16_to_utf8_bounded(const wchar_t* text, char* destination, std::uint32_t size,
                                         std::uint32_t* written) {
  *written = 0;
  std::uint32_t used = 0;
  for (;;) {
    const std::uint16_t unit = static_cast<std::uint16_t>(*text++);
    const std::uint32_t length = unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
    // Checked before any byte is written, so the output never ends in a partial character.
    if (used + length > size) return kFailUtf8OutputFull;
    auto* out = reinterpret_cast<std::uint8_t*>(destination + used);
    if (length == 1) {
      out[0] = static_cast<std::uint8_t>(unit);
    } else if (length == 2) {
      out[0] = static_cast<std::uint8_t>(0xC0 | (unit >> 6));
      out[1] = static_cast<std::uint8_t>(0x80 | (unit & 0x3F));
    } else {
      out[0] = static_cast<std::uint8_t>(0xE0 | (unit >> 12));
      out[1] = static_cast<std::uint8_t>(0x80 | ((unit >> 6) & 0x3F));
      out[2] = static_cast<std::uint8_t>(0x80 | (unit & 0x3F));
    }
    used += length;
    if (unit == 0) break;
  }
  *written = used;
  return kSuccess;
}

int utf8_sequence_length(const char* text, const char* end) {
  std::uint16_t unit = 0;
  return read_sequence(reinterpret_cast<const std::uint8_t*>(text), reinterpret_cast<const std::uint8_t*>(end), &unit);
}

void mask_invalid_utf8(char* text, std::uint32_t length) {
  const char* end = text + length;
  while (text < end) {
    const int sequence = utf8_sequence_length(text, end);
    // read_sequence accepts a 0 byte as a one-byte sequence, so NUL needs its own test; E2 41
    // becomes "_A".
    if (sequence == 0 || *text == 0) {
      *text++ = '_';
    } else {
      text += sequence;
    }
  }
}
