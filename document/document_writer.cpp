/*
 * Writes a line list to an open file, either as raw bytes with CR LF after each non-empty line or
 * in the packed binary form. The binary path first writes kBinaryHeader and a seed byte unpacked.
 * It then feeds each character's variable-width code through pack_code, which gathers bits most
 * significant first into one byte and passes each full byte through scramble_next_byte with the
 * keystream started from the seed. pack_end_code must come last, because it flushes the pending
 * bits padded with zeros. Every write goes through write_bytes, so a short write counts as a
 * failure.
 */
#include "document/document_writer.h"

#include "document/binary_codec.h"
#include "document/document_failures.h"
#include "document/line_node.h"
#include "formula/text_node.h"
#include "runtime/kernel_wrappers.h"

namespace {

constexpr char kCrLf[2] = {'\r', '\n'};

// One binary write's packer: pending bits and the keystream.
struct DocumentWriteState {
  HANDLE file;
  KeyStream key;
  std::uint8_t bit_count;   // 0..7 bits pending
  std::uint8_t bit_buffer;  // pending bits, right-aligned
};

FailureCode scramble_and_write_byte(DocumentWriteState* writer, std::uint8_t packed) {
  const std::uint8_t stored = scramble_next_byte(&writer->key, packed);
  return write_bytes(writer->file, &stored, 1);
}

// Appends a code's bits, most significant first; writes each full byte.
FailureCode pack_code(DocumentWriteState* writer, PackedCode code) {
  // Example: a code of width 3 with bits 0b101 pushes 1, 0, 1 in that order. With 6 bits already
  // pending, the first two bits fill the byte, which is written, and the third starts a new byte
  // with bit_count 1.
  for (int bit = code.width - 1; bit >= 0; --bit) {
    writer->bit_buffer = static_cast<std::uint8_t>((writer->bit_buffer << 1) | ((code.bits >> bit) & 1));
    if (++writer->bit_count == 8) {
      const FailureCode failure = scramble_and_write_byte(writer, writer->bit_buffer);
      if (is_failure(failure)) return failure;
      writer->bit_count = 0;
      writer->bit_buffer = 0;
    }
  }
  return kSuccess;
}

FailureCode pack_text(DocumentWriteState* writer, const char* bytes, std::uint32_t length) {
  for (std::uint32_t i = 0; i < length; ++i) {
    // Each byte is widened through uint8_t, so bytes above 0x7F reach code_of_char as 128..255
    // rather than as negative chars.
    const FailureCode code = pack_code(writer, code_of_char(static_cast<std::uint8_t>(bytes[i])));
    if (is_failure(code)) return code;
  }
  return kSuccess;
}

// The end code, then zero bits up to the next whole byte.
FailureCode pack_end_code(DocumentWriteState* writer) {
  FailureCode code = pack_code(writer, kEndCode);
  // When the end code finishes exactly on a byte boundary, nothing is left to flush. Otherwise,
  // for example, 3 pending bits get 5 zero bits, which completes the byte and writes it.
  if (is_failure(code) || writer->bit_count == 0) return code;
  return pack_code(writer, {0, static_cast<std::uint8_t>(8 - writer->bit_count)});
}

}  // namespace

FailureCode create_document_for_write(const char* path, HANDLE* file) {
  return call_create_file(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr, file);
}

FailureCode write_bytes(HANDLE file, const void* bytes, std::uint32_t count) {
  DWORD written = 0;
  const FailureCode code = call_write_file(file, bytes, count, &written, nullptr);
  if (is_failure(code)) return code;
  return written == count ? kSuccess : kFailWriteIncomplete;
}

FailureCode write_ascii_document(const LineNode* head, HANDLE file) {
  for (const LineNode* line = head; line != nullptr; line = line->next) {
    const TextNode* text = line->text;
    // Empty lines are skipped, so they produce no bare CR LF. The last line also gets CR LF, so a
    // file with any text ends with one.
    if (text->length == 0) continue;
    FailureCode code = write_bytes(file, text->bytes, text->length);
    if (is_failure(code)) return code;
    code = write_bytes(file, kCrLf, sizeof kCrLf);
    if (is_failure(code)) return code;
  }
  return kSuccess;
}

FailureCode write_binary_document(const LineNode* head, HANDLE file) {
  // Only the low 8 bits of the tick count survive the cast.
  return write_binary_document_seeded(head, file, static_cast<std::uint8_t>(call_get_tick_count()));
}

FailureCode write_binary_document_seeded(const LineNode* head, HANDLE file, std::uint8_t seed) {
  // The header bytes and then the seed are written one at a time, unpacked and unscrambled;
  // packing starts at the byte after the seed.
  for (std::uint8_t value : kBinaryHeader) {
    const FailureCode code = write_bytes(file, &value, 1);
    if (is_failure(code)) return code;
  }
  FailureCode code = write_bytes(file, &seed, 1);
  if (is_failure(code)) return code;

  // The keystream starts from the seed just written, with no bits pending.
  DocumentWriteState writer{file, key_stream_from_seed(seed), 0, 0};
  for (const LineNode* line = head; line != nullptr; line = line->next) {
    const TextNode* text = line->text;
    if (text->length == 0) continue;
    code = pack_text(&writer, text->bytes, text->length);
    if (is_failure(code)) return code;
    // Line ends go through the packer as ordinary characters, so they are coded like any other
    // text.
    code = pack_text(&writer, kCrLf, sizeof kCrLf);
    if (is_failure(code)) return code;
  }
  return pack_end_code(&writer);
}
