/*
 * Turns a byte source into a line list by the document line rules. build_line_list lends
 * collect_lines a pool buffer that holds one line. collect_lines pulls bytes through the caller's
 * read routine and hands each finished line to append_line. On any failure the partial list is
 * released, so nothing half-read is kept.
 */
#include "document/line_rules.h"

#include "document/document_failures.h"
#include "document/line_node.h"
#include "runtime/pool_allocator.h"

namespace {

constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kEndMark = 0x1A;
// kMaxLineBytes is rounded up to a multiple of 4: 0x8FFF + 4 = 0x9003, masked to 0x9000.
constexpr std::uint32_t kLineBufferSize = (kMaxLineBytes + 4) & ~3u;

struct LineCollector {
  LineListBuilder list;
  char* line;
  std::uint32_t length;
};

void finish_line(StateBlock* state, LineCollector* collector) {
  // Empty lines, such as a blank line or a second line end in a row, never become nodes.
  if (collector->length != 0) append_line(state, &collector->list, collector->line, collector->length);
  collector->length = 0;
}

// Runs the rules until the text ends (success) or a failure.
FailureCode collect_lines(StateBlock* state, ReadByteRoutine read_byte, void* source, LineCollector* collector) {
  for (;;) {
    std::uint8_t byte = 0;
    FailureCode code = read_byte(state, source, &byte);
    if (code == kFailEndOfData) break;
    if (is_failure(code)) return code;

    if (byte == kLineFeed) {
      finish_line(state, collector);
    } else if (byte == kCarriageReturn || byte == kEndMark) {
      const std::uint8_t first = byte;
      code = read_byte(state, source, &byte);
      // Text ending right after a CR or 0x1A is accepted, and the pending line is kept by the
      // finish after the loop.
      if (code == kFailEndOfData) break;
      if (is_failure(code)) return code;
      if (first == kEndMark) return kFailByteAfterEndMark;
      if (byte != kLineFeed) return kFailCarriageReturnAlone;
      finish_line(state, collector);
    } else {
      // Example: a line of 0x8FFF bytes is accepted, and a 0x9000th byte fails with
      // kFailLineTooLong.
      if (collector->length == kMaxLineBytes) return kFailLineTooLong;
      collector->line[collector->length++] = static_cast<char>(byte);
    }
  }
  // A last line without a line end is still kept.
  finish_line(state, collector);
  return kSuccess;
}

}  // namespace

FailureCode build_line_list(StateBlock* state, ReadByteRoutine read_byte, void* source, LineNode** head) {
  LineCollector collector{{nullptr, nullptr}, static_cast<char*>(alloc_block(state, kLineBufferSize)), 0};
  const FailureCode code = collect_lines(state, read_byte, source, &collector);
  // The buffer goes back before the result is examined, so it is freed on both outcomes.
  free_block(state, collector.line, kLineBufferSize);
  if (is_failure(code)) {
    release_line_list(state, collector.list.head);
    *head = nullptr;
    return code;
  }
  *head = collector.list.head;
  return kSuccess;
}
