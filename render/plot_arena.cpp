/*
 * Hands out fixed-size records from 4 KB pool chunks, reusing records that were given back before
 * carving new ones, and returns every chunk at once when the plot ends. Free records and chunks
 * are both singly linked through their own first word.
 */
#include "render/plot_arena.h"

#include "runtime/pool_allocator.h"

namespace {

// A chunk holds its link, then records; 4 KB keeps a small plot small and a
// large one to a few hundred chunks.
constexpr std::uint32_t kChunkSize = 4096;
constexpr std::uint32_t kChunkHeader = 8;

void*& link_of(void* record) { return *static_cast<void**>(record); }

}  // namespace

void open_plot_arena(PlotArena* arena, std::uint32_t record_size) {
  // Rounds up to a multiple of 4 with a floor of 4, so a size of 5 becomes 8 and a size of 1
  // becomes 4.
  arena->record_size = record_size < 4 ? 4 : (record_size + 3) & ~3u;
  arena->free_records = nullptr;
  arena->chunks = nullptr;
  arena->next = nullptr;
  arena->end = nullptr;
}

void* take_arena_record(StateBlock* state, PlotArena* arena) {
  if (arena->free_records != nullptr) {
    void* record = arena->free_records;
    arena->free_records = link_of(record);
    return record;
  }
  // A fresh chunk is taken when none exists yet or the newest one has less than one record left;
  // that leftover tail is never used.
  if (arena->next == nullptr || static_cast<std::uint32_t>(arena->end - arena->next) < arena->record_size) {
    auto* chunk = static_cast<std::uint8_t*>(alloc_block(state, kChunkSize));
    link_of(chunk) = arena->chunks;
    arena->chunks = chunk;
    arena->next = chunk + kChunkHeader;
    arena->end = chunk + kChunkSize;
  }
  void* record = arena->next;
  arena->next += arena->record_size;
  return record;
}

void give_arena_record(PlotArena* arena, void* record) {
  link_of(record) = arena->free_records;
  arena->free_records = record;
}

void close_plot_arena(StateBlock* state, PlotArena* arena) {
  void* chunk = arena->chunks;
  while (chunk != nullptr) {
    void* following = link_of(chunk);
    free_block(state, chunk, kChunkSize);
    chunk = following;
  }
  // Reopening with the same size also drops the free list, whose records lay in the chunks just
  // freed.
  open_plot_arena(arena, arena->record_size);
}
