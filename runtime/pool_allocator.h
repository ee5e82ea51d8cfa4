// PoolAllocator: every record, node, text and code buffer of the graphing
// program comes from here. Free lists by size class live in the StateBlock;
// fresh memory comes from the system in chunks and is never given back.
// Blocks carry no header: callers free with the size they allocated with.
// Nothing here but try_alloc_block fails back to the caller: exhaustion is a
// fail-fast stop.
#pragma once

#include <cstdint>

struct StateBlock;

// Commits a zero-filled, readable, writable and executable StateBlock and
// sets its chunk size. Called once by the program's entry.
StateBlock* create_state_block();

void* alloc_block(StateBlock* state, std::uint32_t size);   // size a multiple of 4
void* alloc_small(StateBlock* state, std::uint32_t size);   // 4..212, multiple of 4
void* alloc_rounded(StateBlock* state, std::uint32_t size); // any size
void* alloc_zeroed(StateBlock* state, std::uint32_t size);  // size a multiple of 4
void* alloc_copy(StateBlock* state, std::uint32_t size, const void* source);
// As alloc_block, but a block larger than a chunk that the system has no
// memory for gives null instead of stopping the process: for sizes that come
// from outside, such as a file's declared grid.
void* try_alloc_block(StateBlock* state, std::uint32_t size);

void free_block(StateBlock* state, void* block, std::uint32_t size);
void free_small(StateBlock* state, void* block, std::uint32_t size);
void free_rounded(StateBlock* state, void* block, std::uint32_t size);

// Typed helpers for the program's fixed-size records.
template <typename Record>
Record* alloc_record(StateBlock* state) {
  static_assert(sizeof(Record) % 4 == 0 || sizeof(Record) < 4);
  return static_cast<Record*>(alloc_zeroed(state, (sizeof(Record) + 3) & ~3u));
}

template <typename Record>
void free_record(StateBlock* state, Record* record) {
  free_block(state, record, (sizeof(Record) + 3) & ~3u);
}
