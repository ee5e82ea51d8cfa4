// Ordering the gathered display list at the flush (order_display_list).
//
// The entries are sorted in blocks of one pool chunk each rather than in one
// buffer sized to the plot: the pool reuses a freed chunk-sized block for
// any later request of that size, while a larger buffer would be reused only
// at exactly its own size, and every size a growing buffer outgrew would
// stay committed for the rest of the run. Each block is sorted on its own;
// then runs of 1, 2, 4... blocks are merged in pairs into fresh blocks, each
// block going back to the pool as soon as it is read, so that a merge holds
// at most two blocks more than the entries. Merging two runs at a time is a
// straight pass and keeps the flush as fast as one sort of one buffer; a
// merge of all runs at once through a heap was markedly slower.
#include <algorithm>

#include "render/display_list.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

constexpr std::uint32_t kBlockBytes = 0x10000;
constexpr std::uint32_t kBlockEntries = kBlockBytes / sizeof(DisplayListEntry);

// Fills the last block past the gathered records: it sorts after every
// entry, so all blocks are whole and the fillers end the merged order.
constexpr DisplayListEntry kFiller = {~std::uint64_t{0}, nullptr};

bool by_order(const DisplayListEntry& a, const DisplayListEntry& b) { return a.order < b.order; }

// The record's key (inverted), kind and place in the gathered list, as one
// number that ascends in drawing order; the place makes every entry distinct
// and the order stable.
std::uint64_t drawing_order(const DisplayListRecord* record, std::uint32_t place) {
  return (std::uint64_t{~record->key} << 32) | (std::uint64_t{record->kind} << 31) | place;
}

// Writes the entries of the gathered records into `block_count` fresh
// blocks, listed in `blocks`, and sorts each block.
void sort_blocks(StateBlock* state, DisplayListEntry** blocks, std::uint32_t block_count) {
  DisplayListRecord* r = state->display_list_head;
  std::uint32_t place = 0;
  for (std::uint32_t i = 0; i < block_count; ++i) {
    auto* block = static_cast<DisplayListEntry*>(alloc_block(state, kBlockBytes));
    DisplayListEntry* const end = block + kBlockEntries;
    DisplayListEntry* at = block;
    for (; r != nullptr && at != end; r = r->next) *at++ = {drawing_order(r, place++), r};
    std::fill(at, end, kFiller);
    std::sort(block, end, by_order);
    blocks[i] = block;
  }
}

// A sorted run of whole blocks being read.
struct RunReader {
  DisplayListEntry* const* block;  // in the block table
  DisplayListEntry* const* last;   // past the run's last block
  const DisplayListEntry* at;
  const DisplayListEntry* end;
};

RunReader read_run(DisplayListEntry* const* first, DisplayListEntry* const* last) {
  return {first, last, *first, *first + kBlockEntries};
}

// Steps past the entry just read, giving each block back once it is read;
// false once the run is used up.
bool advance(StateBlock* state, RunReader* run) {
  if (++run->at != run->end) return true;
  free_block(state, *run->block, kBlockBytes);
  if (++run->block == run->last) return false;
  run->at = *run->block;
  run->end = run->at + kBlockEntries;
  return true;
}

// Fresh blocks being filled, listed in a block table as they are taken.
struct RunWriter {
  DisplayListEntry** block;  // the next place in the block table
  DisplayListEntry* at;
  DisplayListEntry* end;
};

void write(StateBlock* state, RunWriter* out, const DisplayListEntry& entry) {
  if (out->at == out->end) {
    out->at = static_cast<DisplayListEntry*>(alloc_block(state, kBlockBytes));
    out->end = out->at + kBlockEntries;
    *out->block++ = out->at;
  }
  *out->at++ = entry;
}

// Merges two sorted runs; as both are whole blocks, so is the result.
void merge_runs(StateBlock* state, RunReader a, RunReader b, RunWriter* out) {
  for (;;) {
    if (by_order(*b.at, *a.at)) {
      write(state, out, *b.at);
      if (!advance(state, &b)) break;
    } else {
      write(state, out, *a.at);
      if (!advance(state, &a)) {
        a = b;
        break;
      }
    }
  }
  do {
    write(state, out, *a.at);
  } while (advance(state, &a));
}

// Merges neighbouring runs of `width` blocks listed in `from` into runs of
// twice that, listed in `to`; a last run without a partner stays as it is.
void merge_pass(StateBlock* state, DisplayListEntry* const* from, DisplayListEntry** to, std::uint32_t block_count,
                std::uint32_t width) {
  RunWriter out = {to, nullptr, nullptr};
  for (std::uint32_t first = 0; first < block_count; first += 2 * width) {
    const std::uint32_t middle = std::min(first + width, block_count);
    const std::uint32_t last = std::min(middle + width, block_count);
    if (middle == last) {
      out.block = std::copy(from + first, from + last, out.block);
    } else {
      merge_runs(state, read_run(from + first, from + middle), read_run(from + middle, from + last), &out);
    }
  }
}

// Links the records in the order of the sorted blocks and gives the blocks
// back.
void link_in_order(StateBlock* state, DisplayListEntry* const* blocks, std::uint32_t block_count) {
  DisplayListRecord* previous = nullptr;
  for (std::uint32_t i = 0; i < block_count; ++i) {
    const DisplayListEntry* const end = blocks[i] + kBlockEntries;
    for (const DisplayListEntry* e = blocks[i]; e != end && e->record != nullptr; ++e) {
      DisplayListRecord* record = e->record;
      record->prev = previous;
      if (previous == nullptr) {
        state->display_list_head = record;
      } else {
        previous->next = record;
      }
      previous = record;
    }
    free_block(state, blocks[i], kBlockBytes);
  }
  previous->next = nullptr;
  state->display_list_tail = previous;
}

}  // namespace

// The gathered records are sorted as compact entries rather than through
// their links: the records lie scattered over many pool chunks, and a sort
// that read their headers at every step would spend its time waiting on
// memory.
void order_display_list(StateBlock* state) {
  const std::uint32_t count = state->display_list_count;
  if (count == 0) return;
  const std::uint32_t block_count = (count + kBlockEntries - 1) / kBlockEntries;
  // Two block tables, read from and written to in turn by the merge passes.
  const std::uint32_t table_bytes = 2 * block_count * sizeof(DisplayListEntry*);
  auto** tables = static_cast<DisplayListEntry**>(alloc_block(state, table_bytes));
  DisplayListEntry** from = tables;
  DisplayListEntry** to = tables + block_count;
  sort_blocks(state, from, block_count);
  for (std::uint32_t width = 1; width < block_count; width *= 2) {
    merge_pass(state, from, to, block_count, width);
    std::swap(from, to);
  }
  link_in_order(state, from, block_count);
  free_block(state, tables, table_bytes);
}
