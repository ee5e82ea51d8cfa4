// Ordering the gathered display list at the flush (order_display_list).
#include <algorithm>

#include "render/display_list.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

namespace {

// Entries are sorted in blocks of one pool chunk each rather than in one
// buffer sized to the plot: the pool reuses a freed chunk-sized block for
// any later request of that size, while a buffer larger than a chunk would
// be reused only at exactly its own size, and every size a growing buffer
// outgrew would stay committed for the rest of the run.
constexpr std::uint32_t kBlockBytes = 0x10000;
constexpr std::uint32_t kBlockEntries = kBlockBytes / sizeof(DisplayListEntry);

// One block's sorted entries while they are merged.
struct Run {
  std::uint64_t order;  // of *next, kept here so that the heap reads no block
  const DisplayListEntry* next;
  const DisplayListEntry* end;
  DisplayListEntry* block;
};

// The record's key (inverted), kind and place in the gathered list, as one
// number that ascends in drawing order; the place makes every entry distinct
// and the order stable.
std::uint64_t drawing_order(const DisplayListRecord* record, std::uint32_t place) {
  return (std::uint64_t{~record->key} << 32) | (std::uint64_t{record->kind} << 31) | place;
}

// Moves runs[at] down the min-heap of `size` runs to its place.
void sift_down(Run* runs, std::uint32_t size, std::uint32_t at) {
  const Run moving = runs[at];
  for (std::uint32_t child = 2 * at + 1; child < size; child = 2 * at + 1) {
    if (child + 1 < size && runs[child + 1].order < runs[child].order) ++child;
    if (moving.order < runs[child].order) break;
    runs[at] = runs[child];
    at = child;
  }
  runs[at] = moving;
}

// Fills a block with the entries of the next gathered records, from
// `*gathered` at `place` on, sorts them, and leaves `*gathered` at the
// record after them.
Run sorted_run(StateBlock* state, DisplayListRecord** gathered, std::uint32_t place) {
  auto* block = static_cast<DisplayListEntry*>(alloc_block(state, kBlockBytes));
  DisplayListEntry* end = block;
  DisplayListRecord* r = *gathered;
  for (; r != nullptr && end != block + kBlockEntries; r = r->next) *end++ = {drawing_order(r, place++), r};
  *gathered = r;
  std::sort(block, end, [](const DisplayListEntry& a, const DisplayListEntry& b) { return a.order < b.order; });
  return {block->order, block, end, block};
}

}  // namespace

// The gathered records are sorted as compact entries rather than through
// their links: the records lie scattered over many pool chunks, and a sort
// that read their headers at every step would spend its time waiting on
// memory. Each block of entries is sorted on its own; a heap of the sorted
// runs then merges them straight into the records' links, and each block
// goes back to the pool as soon as its run is used up.
void order_display_list(StateBlock* state) {
  const std::uint32_t count = state->display_list_count;
  if (count == 0) return;
  const std::uint32_t run_count = (count + kBlockEntries - 1) / kBlockEntries;
  const std::uint32_t table_bytes = run_count * sizeof(Run);
  auto* runs = static_cast<Run*>(alloc_block(state, table_bytes));
  DisplayListRecord* gathered = state->display_list_head;
  for (std::uint32_t i = 0; i < run_count; ++i) runs[i] = sorted_run(state, &gathered, i * kBlockEntries);
  for (std::uint32_t i = run_count / 2; i-- > 0;) sift_down(runs, run_count, i);

  DisplayListRecord* previous = nullptr;
  for (std::uint32_t live = run_count; live != 0; sift_down(runs, live, 0)) {
    Run& first = runs[0];
    DisplayListRecord* record = first.next->record;
    record->prev = previous;
    if (previous == nullptr) {
      state->display_list_head = record;
    } else {
      previous->next = record;
    }
    previous = record;
    if (++first.next != first.end) {
      first.order = first.next->order;
    } else {
      free_block(state, first.block, kBlockBytes);
      first = runs[--live];
    }
  }
  previous->next = nullptr;
  state->display_list_tail = previous;
  free_block(state, runs, table_bytes);
}
