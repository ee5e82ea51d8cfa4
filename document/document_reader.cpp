/*
 * Gives the line builder one text byte per call and chooses the form on the first call. After
 * that, plain files pass through byte by byte. Binary files go through a header check,
 * descrambling with the keystream, a bit buffer and code decoding. All per-read state lives in
 * DocumentReadState; load_document_lines zeroes it, so mode 0 sends the first call to
 * read_first_byte. Memory text ignores this state.
 */
#include "document/document_reader.h"

#include "document/document_failures.h"
#include "document/line_rules.h"
#include "document/text_lines.h"
#include "runtime/kernel_wrappers.h"
#include "shell/state_block.h"

namespace {

constexpr std::int8_t kModePlain = 1;
constexpr std::int8_t kModeBinary = -1;
constexpr std::int8_t kModeBinaryEnded = -2;  // the end code has been read

// One byte as stored; kFailEndOfData when the file has none left.
FailureCode read_raw_byte(HANDLE file, std::uint8_t* value) {
  DWORD read = 0;
  const FailureCode code = call_read_file(file, value, 1, &read, nullptr);
  if (is_failure(code)) return code;
  // ReadFile reports the end of the file as success with zero bytes read.
  return read == 0 ? kFailEndOfData : kSuccess;
}

// Inside the header and the stream every failure means a broken document.
FailureCode read_binary_byte(HANDLE file, std::uint8_t* value) {
  return is_failure(read_raw_byte(file, value)) ? kFailNotBinaryDocument : kSuccess;
}

// The next `width` (1..8) bits of the descrambled stream.
FailureCode take_bits(HANDLE file, DocumentReadState* read_state, std::uint8_t width, std::uint8_t* value) {
  std::uint32_t bits = read_state->bit_buffer;
  std::uint32_t count = read_state->bit_count;
  // One new byte always suffices: at most 8 bits are asked for and fewer than width remain. For
  // example, 3 left-over bits plus a new byte make 11, and taking 6 leaves 5.
  if (count < width) {
    std::uint8_t stored = 0;
    if (is_failure(read_binary_byte(file, &stored))) return kFailNotBinaryDocument;
    bits = (bits << 8) | descramble_next_byte(&read_state->key, stored);
    count += 8;
  }
  count -= width;
  *value = static_cast<std::uint8_t>((bits >> count) & ((1u << width) - 1));
  // Only the low `count` bits are kept. count is below 8 here, so they fit the byte.
  read_state->bit_buffer = static_cast<std::uint8_t>(bits & ((1u << count) - 1));
  read_state->bit_count = static_cast<std::uint8_t>(count);
  return kSuccess;
}

FailureCode decode_char(HANDLE file, DocumentReadState* read_state, std::uint8_t* character) {
  // Once the end code has been read, every later call reports the end without reading.
  if (read_state->mode == kModeBinaryEnded) return kFailEndOfData;
  std::uint8_t lead = 0;
  std::uint8_t value = 0;
  FailureCode code = take_bits(file, read_state, 1, &lead);
  if (is_failure(code)) return code;
  if (lead == 0) {
    code = take_bits(file, read_state, 5, &value);
    *character = static_cast<std::uint8_t>(0x60 + value);
    return code;
  }
  code = take_bits(file, read_state, 1, &lead);
  if (is_failure(code)) return code;
  if (lead == 0) {
    code = take_bits(file, read_state, 6, &value);
    *character = value >= 0x20 ? value : static_cast<std::uint8_t>(value + 0x40);
    return code;
  }
  code = take_bits(file, read_state, 8, &value);
  if (is_failure(code)) return code;
  if (value == kEndCodeByte) {
    read_state->mode = kModeBinaryEnded;  // padding and anything after it stay unread
    return kFailEndOfData;
  }
  *character = value;
  return kSuccess;
}

// The rest of the header after its first byte, then the seed.
FailureCode accept_binary_header(HANDLE file, DocumentReadState* read_state) {
  std::uint8_t value = 0;
  // Starts at index 2 because read_first_byte has already checked bytes 0 and 1.
  for (std::uint32_t i = 2; i < sizeof kBinaryHeader; ++i) {
    if (is_failure(read_binary_byte(file, &value)) || value != kBinaryHeader[i]) return kFailNotBinaryDocument;
  }
  // The byte after the header is the seed. A fresh key stream and an empty bit buffer start the
  // decoding.
  if (is_failure(read_binary_byte(file, &value))) return kFailNotBinaryDocument;
  read_state->mode = kModeBinary;
  read_state->key = key_stream_from_seed(value);
  read_state->bit_count = 0;
  read_state->bit_buffer = 0;
  return kSuccess;
}

// The first call: tells the two forms apart by the first byte.
FailureCode read_first_byte(HANDLE file, DocumentReadState* read_state, std::uint8_t* value) {
  read_state->mode = kModePlain;
  FailureCode code = read_raw_byte(file, value);
#ifdef QLX_VIEWER
  // The viewer refuses anything that does not start with the header byte, an empty file included.
  if (is_failure(code) || *value != kBinaryHeader[0]) return kFailNotBinaryDocument;
  code = read_binary_byte(file, value);
  if (is_failure(code)) return code;
#else
  // Any other first byte starts a plain document and is itself the first text byte. An empty file
  // returns kFailEndOfData.
  if (is_failure(code) || *value != kBinaryHeader[0]) return code;
  code = read_raw_byte(file, value);
  if (is_failure(code)) return code;  // a lone 0x1A is an empty document
#endif
  // 0x1A followed by any other byte fails; it does not fall back to plain text.
  if (*value != kBinaryHeader[1]) return kFailNotBinaryDocument;
  code = accept_binary_header(file, read_state);
  if (is_failure(code)) return code;
  // The first decoded character is returned as the first text byte.
  return decode_char(file, read_state, value);
}

struct DocumentSource {
  HANDLE file;
  DocumentReadState read_state;
};

// Adapts read_document_byte to the callback form that build_line_list takes. The pointer carries
// the file and its decoder state together.
FailureCode read_for_lines(StateBlock* state, void* source, std::uint8_t* value) {
  auto* reader = static_cast<DocumentSource*>(source);
  return read_document_byte(state, reader->file, &reader->read_state, value);
}

}  // namespace

FailureCode open_document_for_read(const char* path, HANDLE* file) {
  return call_create_file(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                          nullptr, file);
}

FailureCode close_document_file(HANDLE file) { return call_close_handle(file); }

FailureCode read_document_byte(StateBlock* state, HANDLE file, DocumentReadState* read_state, std::uint8_t* value) {
  if (file == nullptr) return read_text_byte(&state->memory_text_cursor, value);
  // mode is 0 only before the first byte, because read_first_byte always sets it.
  if (read_state->mode == 0) return read_first_byte(file, read_state, value);
  if (read_state->mode > 0) return read_raw_byte(file, value);
  return decode_char(file, read_state, value);
}

FailureCode load_document_lines(StateBlock* state, HANDLE file, LineNode** head) {
  // Zero-initialised read state: mode 0 and an empty bit buffer.
  DocumentSource reader{file, {}};
  return build_line_list(state, read_for_lines, &reader, head);
}
