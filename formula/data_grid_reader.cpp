// Reading a data grid file for read3dtextfile: the file is read in 64 KiB
// pieces into one buffer, and items are taken from it byte by byte, so an
// item may span two pieces.
#include <windows.h>

#include <cmath>
#include <cstring>

#include "formula/data_grid.h"
#include "formula/number_text.h"
#include "formula/text_node.h"
#include "runtime/file_size_wrappers.h"
#include "runtime/kernel_wrappers.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

constexpr std::uint32_t kPieceSize = 0x10000;
constexpr std::uint32_t kLongestItem = 64;
constexpr int kEndOfFile = -1;

struct GridFile {
  HANDLE file;
  std::uint8_t* buffer;     // kPieceSize bytes
  std::uint32_t filled;     // bytes of the current piece
  std::uint32_t position;   // next byte of the current piece
  std::uint64_t taken;      // bytes of the file consumed so far
  bool ended;               // a read gave zero bytes
};

// The next byte without taking it, or kEndOfFile.
FailureCode peek(GridFile* source, int* byte) {
  if (source->position == source->filled && !source->ended) {
    DWORD read = 0;
    const FailureCode code = call_read_file(source->file, source->buffer, kPieceSize, &read, nullptr);
    if (is_failure(code)) return code;
    source->filled = read;
    source->position = 0;
    source->ended = read == 0;
  }
  *byte = source->position == source->filled ? kEndOfFile : source->buffer[source->position];
  return kSuccess;
}

void take(GridFile* source) {
  ++source->position;
  ++source->taken;
}

bool is_blank(int byte) { return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n'; }
bool is_digit(int byte) { return byte >= '0' && byte <= '9'; }

// Skips what stands before an item: blanks, tabs and line ends, with at
// most one comma among them except before the first item. Every item but the
// first needs at least one of these before it.
FailureCode skip_separators(GridFile* source, bool first_item) {
  bool separated = false;
  bool comma_seen = false;
  for (;;) {
    int byte = 0;
    const FailureCode code = peek(source, &byte);
    if (is_failure(code)) return code;
    if (byte == ',') {
      if (first_item || comma_seen) return kFailGridBadItem;
      comma_seen = true;
    } else if (!is_blank(byte)) {
      if (byte == kEndOfFile) return kFailGridEndedEarly;
      return first_item || separated ? kSuccess : kFailGridBadItem;
    }
    separated = true;
    take(source);
  }
}

bool is_point(int byte) { return byte == '.'; }
bool is_exponent_mark(int byte) { return byte == 'E' || byte == 'e'; }
bool is_sign(int byte) { return byte == '+' || byte == '-'; }

// One item's characters, collected as they are taken.
struct ItemText {
  char text[kLongestItem];
  std::uint32_t length;
};

// Takes the next byte into the item when `accept` holds for it.
FailureCode take_if(GridFile* source, ItemText* item, bool (*accept)(int), bool* taken) {
  *taken = false;
  int byte = 0;
  const FailureCode code = peek(source, &byte);
  if (is_failure(code) || byte == kEndOfFile || !accept(byte)) return code;
  if (item->length == kLongestItem) return kFailGridItemTooLong;
  item->text[item->length++] = static_cast<char>(byte);
  take(source);
  *taken = true;
  return kSuccess;
}

FailureCode take_digits(GridFile* source, ItemText* item, std::uint32_t* count) {
  *count = 0;
  for (;;) {
    bool taken = false;
    const FailureCode code = take_if(source, item, is_digit, &taken);
    if (is_failure(code) || !taken) return code;
    ++*count;
  }
}

// digits [ "." digits ] | "." digits, then [ ("E" | "e") [ "+" | "-" ] digits ].
// The byte that ends the item stays for the next read.
FailureCode read_number_item(GridFile* source, long double* value) {
  ItemText item;
  item.length = 0;
  std::uint32_t whole = 0;
  std::uint32_t fraction = 0;
  bool point = false;
  FailureCode code = take_digits(source, &item, &whole);
  if (!is_failure(code)) code = take_if(source, &item, is_point, &point);
  if (!is_failure(code) && point) code = take_digits(source, &item, &fraction);
  if (is_failure(code)) return code;
  if (whole + fraction == 0) return kFailGridBadItem;
  bool exponent = false;
  code = take_if(source, &item, is_exponent_mark, &exponent);
  if (!is_failure(code) && exponent) {
    bool sign = false;
    std::uint32_t digits = 0;
    code = take_if(source, &item, is_sign, &sign);
    if (!is_failure(code)) code = take_digits(source, &item, &digits);
    if (!is_failure(code) && digits == 0) code = kFailGridBadItem;
  }
  if (is_failure(code)) return code;
  *value = parse_number(item.text, item.length);
  return kSuccess;
}

FailureCode read_item(GridFile* source, bool first_item, long double* value) {
  const FailureCode code = skip_separators(source, first_item);
  return is_failure(code) ? code : read_number_item(source, value);
}

// A count: rounded to the nearest integer, at least 2.
FailureCode read_count(GridFile* source, bool first_item, std::int32_t* count) {
  long double value = 0;
  const FailureCode code = read_item(source, first_item, &value);
  if (is_failure(code)) return code;
  const long double rounded = std::nearbyint(value);
  if (!(rounded >= 2)) return kFailGridCountTooSmall;
  if (rounded > 2147483647.0L) return kFailGridTooLarge;
  *count = static_cast<std::int32_t>(rounded);
  return kSuccess;
}

// The number of values, refused when it or the node's byte size passes a
// signed 32-bit number, or when the rest of the file is too short to hold
// them (every value takes a character and a separator before it).
FailureCode value_count_of(const std::int32_t counts[3], std::uint64_t bytes_left, std::uint32_t* value_count) {
  std::int64_t n = 1;
  for (int axis = 2; axis >= 0; --axis) {
    n *= counts[axis];
    if (n > 0x7FFFFFFF) return kFailGridTooLarge;
  }
  if (4 * n + 32 > 0x7FFFFFFF) return kFailGridTooLarge;
  if (static_cast<std::uint64_t>(n) * 2 > bytes_left) return kFailGridTooLarge;
  *value_count = static_cast<std::uint32_t>(n);
  return kSuccess;
}

FailureCode check_fixed_counts(const StateBlock* state, const std::int32_t counts[3]) {
  if ((state->extra_flags & kExtraGridCountsFixed) == 0) return kSuccess;
  for (int axis = 0; axis < 3; ++axis) {
    if (counts[axis] != state->fixed_grid_counts[axis]) return kFailGridCountsDiffer;
  }
  return kSuccess;
}

// The counts, then the node with its values. *grid is set only on success.
FailureCode read_grid(StateBlock* state, GridFile* source, std::uint64_t file_size, DataGridNode** grid) {
  std::int32_t counts[3];
  for (int axis = 0; axis < 3; ++axis) {
    const FailureCode code = read_count(source, axis == 0, &counts[axis]);
    if (is_failure(code)) return code;
  }
  std::uint32_t value_count = 0;
  const std::uint64_t bytes_left = file_size > source->taken ? file_size - source->taken : 0;
  FailureCode code = value_count_of(counts, bytes_left, &value_count);
  if (!is_failure(code)) code = check_fixed_counts(state, counts);
  if (is_failure(code)) return code;

  const std::uint32_t size = data_grid_node_size(value_count);
  auto* node = static_cast<DataGridNode*>(try_alloc_block(state, size));
  if (node == nullptr) return kFailGridNoMemory;
  for (std::uint32_t i = 0; i < value_count; ++i) {
    long double value = 0;
    code = read_item(source, false, &value);
    if (is_failure(code)) {
      free_block(state, node, size);
      return code;
    }
    node->values[i] = static_cast<float>(value);
  }
  node->node_class = &DataGridClass;
  node->references = 1;
  for (int axis = 0; axis < 3; ++axis) {
    node->counts[axis] = counts[axis];
    node->last_index[axis] = counts[axis] - 1;
  }
  *grid = node;
  return kSuccess;
}

}  // namespace

FailureCode read_data_grid(StateBlock* state, const ExprNode* argument, DataGridNode** grid) {
  *grid = nullptr;
  if (argument->node_class != &TextNodeClass) return kFailGridNotText;
  const auto* path = static_cast<const TextNode*>(argument);
  // A path with a NUL inside would name another file.
  if (std::strlen(path->bytes) != path->length) return kFailGridNotText;

  GridFile source = {nullptr, nullptr, 0, 0, 0, false};
  FailureCode code = call_create_file(path->bytes, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr, &source.file);
  if (is_failure(code)) return code;
  DWORD high_word = 0;
  DWORD file_size = 0;
  code = call_get_file_size(source.file, &high_word, &file_size);
  // No grid file comes near 4 GB: one of that size or more is refused, not measured.
  if (!is_failure(code) && high_word != 0) code = kFailGridTooLarge;
  if (!is_failure(code)) {
    source.buffer = static_cast<std::uint8_t*>(alloc_block(state, kPieceSize));
    code = read_grid(state, &source, file_size, grid);
    free_block(state, source.buffer, kPieceSize);
  }
  const FailureCode closed = call_close_handle(source.file);
  if (!is_failure(code) && is_failure(closed)) {
    DataGridClass.release(state, *grid);
    *grid = nullptr;
    code = closed;
  }
  if (is_failure(code)) return code;
  // Only a grid read whole fixes the run's counts.
  if ((state->extra_flags & kExtraGridCountsFixed) == 0) {
    state->extra_flags |= kExtraGridCountsFixed;
    for (int axis = 0; axis < 3; ++axis) state->fixed_grid_counts[axis] = (*grid)->counts[axis];
  }
  return kSuccess;
}
