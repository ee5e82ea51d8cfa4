/*
 * Converts between a NUL-terminated text and a line list. split_text_into_lines feeds the text
 * byte by byte into build_line_list through a cursor. join_lines_crlf and measure_joined_lines
 * make and size the CR LF join. The two must agree byte for byte, because make_edit_text checks
 * the size before joining.
 */
#include "document/text_lines.h"

#include "document/document_failures.h"
#include "document/line_node.h"
#include "document/line_rules.h"
#include "formula/text_node.h"

FailureCode read_text_byte(const char** cursor, std::uint8_t* byte) {
  const std::uint8_t next = static_cast<std::uint8_t>(**cursor);
  // A NUL ends the text, so a zero byte never reaches the line rules; the cursor stays on the NUL.
  if (next == 0) return kFailEndOfData;
  ++*cursor;
  *byte = next;
  return kSuccess;
}

namespace {

FailureCode read_from_text(StateBlock*, void* source, std::uint8_t* byte) {
  // The source is the address of the caller's cursor, so each call moves that cursor on.
  return read_text_byte(static_cast<const char**>(source), byte);
}

}  // namespace

FailureCode split_text_into_lines(StateBlock* state, const char* text, LineNode** head) {
  const char* cursor = text;
  return build_line_list(state, read_from_text, &cursor, head);
}

FailureCode join_lines_crlf(const LineNode* head, char* buffer, std::uint32_t size) {
  std::uint32_t used = 0;
  auto put = [&](char c) {
    // Every byte, the NUL included, is checked against size, so the buffer is never overrun.
    if (used == size) return false;
    buffer[used++] = c;
    return true;
  };
  bool first = true;
  for (const LineNode* line = head; line != nullptr; line = line->next) {
    const TextNode* text = line->text;
    if (text->length == 0) continue;
    // CR LF goes between lines, not after the last one, so "a" and "b" join to "a\r\nb" plus a
    // NUL: 5 bytes.
    if (!first && !(put('\r') && put('\n'))) return kFailJoinedTextTooLong;
    first = false;
    for (std::uint32_t i = 0; i < text->length; ++i) {
      if (!put(text->bytes[i])) return kFailJoinedTextTooLong;
    }
  }
  return put('\0') ? kSuccess : kFailJoinedTextTooLong;
}

std::uint64_t measure_joined_lines(const LineNode* head) {
  // The count starts at 1 for the NUL, and 64 bits keep a long list from wrapping.
  std::uint64_t size = 1;
  bool first = true;
  for (const LineNode* line = head; line != nullptr; line = line->next) {
    if (line->text->length == 0) continue;
    // This is the same count as the join: lines of lengths 1 and 1 give 1 + 1 + (1 + 2) = 5.
    size += line->text->length + (first ? 0 : 2);
    first = false;
  }
  return size;
}
