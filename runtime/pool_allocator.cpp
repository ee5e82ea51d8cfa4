/*
 * A headerless pool allocator whose state lives in the StateBlock. Sizes up to 212 bytes have one
 * free list per multiple of 4, sizes up to the chunk size use power-of-two buckets, and larger
 * sizes get chunk-rounded blocks kept on per-size records. Small and bucket blocks are carved from
 * the current chunk, and large ones are committed one by one. Freeing pushes the block onto the
 * list its size selects, so free must get a size that selects the same list as the allocation.
 * Freed memory is only reused.
 */
#include "runtime/pool_allocator.h"

#include <cstring>

#include "runtime/fail_fast.h"
#include "runtime/memory_wrappers.h"
#include "shell/state_block.h"

// One record for each large rounded size that has been freed. The records are chained from
// pool_bucket_lists[0], a slot bucket_of never returns since it gives at least 1. free_list links
// freed blocks through their first word.
struct LargeBlockRecord {
  LargeBlockRecord* next;
  std::uint32_t size;  // a multiple of the chunk size
  void* free_list;
};
static_assert(sizeof(LargeBlockRecord) == 12);

namespace {

constexpr std::uint32_t kLargestSmallSize = 212;
constexpr std::uint32_t kDefaultChunkSize = 0x10000;

// Commits fresh memory, or stops the process: callers never see a failure.
void* commit_or_stop(std::uint32_t size, const void* call_site) {
  void* memory = nullptr;
  if (is_failure(try_virtual_alloc(nullptr, size, MEM_COMMIT, PAGE_EXECUTE_READWRITE, &memory))) {
    fail_fast_stop(kFailOutOfMemory, call_site);
  }
  return memory;
}

std::uint32_t compute_chunk_size() {
  SYSTEM_INFO info;
  call_get_system_info(&info);
  // A zero page size counts as 1, so the unit below is never zero and the division cannot fault.
  const std::uint32_t page = info.dwPageSize == 0 ? 1 : info.dwPageSize;
  const std::uint32_t unit = page > info.dwAllocationGranularity ? page : info.dwAllocationGranularity;
  const std::uint32_t wanted = page > kDefaultChunkSize ? page : kDefaultChunkSize;
  // Rounds up to the larger of page and granularity. With 4096-byte pages and 65536-byte
  // granularity, the chunk is 65536.
  return (wanted + unit - 1) / unit * unit;
}

// Bucket k holds blocks of 2^(k+7) bytes: the smallest k >= 1 with n <= 128 * 2^k.
std::uint32_t bucket_of(std::uint32_t size) {
  // Only sizes above 212 reach here, so size - 1 never wraps. Traces: 213 gives 212 / 128 = 1 and
  // k = 1, a 256-byte block; 300 gives 2 and k = 2, a 512-byte block.
  std::uint32_t quotient = (size - 1) / 128;
  std::uint32_t k = 0;
  while (quotient != 0) {
    ++k;
    quotient >>= 1;
  }
  return k == 0 ? 1 : k;
}

// Entry size / 4 - 1: 4 bytes uses entry 0, 212 bytes entry 52.
void*& size_list(StateBlock* state, std::uint32_t size) { return state->pool_size_lists[size / 4 - 1]; }

// The head must be non-null; the block's first word is the next link.
void* pop(void*& head) {
  void* block = head;
  head = *static_cast<void**>(block);
  return block;
}

void push(void*& head, void* block) {
  *static_cast<void**>(block) = head;
  head = block;
}

void* carve(StateBlock* state, std::uint32_t size, const void* call_site) {
  // The old chunk's rest is dropped, not listed: with 100 bytes left, a 212-byte request abandons
  // them.
  if (state->pool_bytes_left < size) {
    state->pool_next = static_cast<std::uint8_t*>(commit_or_stop(state->pool_chunk_size, call_site));
    state->pool_bytes_left = state->pool_chunk_size;
  }
  void* block = state->pool_next;
  state->pool_next += size;
  state->pool_bytes_left -= size;
  return block;
}

LargeBlockRecord* find_large_record(StateBlock* state, std::uint32_t rounded) {
  auto* record = static_cast<LargeBlockRecord*>(state->pool_bucket_lists[0]);
  while (record != nullptr && record->size != rounded) record = record->next;
  return record;
}

std::uint32_t round_to_chunk(StateBlock* state, std::uint32_t size) {
  const std::uint32_t mask = state->pool_chunk_size - 1;
  // The mask holds for a power-of-two chunk size: with 65536, a size of 70000 rounds to 131072.
  return (size + mask) & ~mask;
}

void* alloc_small_at(StateBlock* state, std::uint32_t size, const void* call_site) {
  void*& head = size_list(state, size);
  return head != nullptr ? pop(head) : carve(state, size, call_site);
}

// An empty request takes the smallest block: every block must hold its link
// word once it is freed.
std::uint32_t at_least_a_word(std::uint32_t size) { return size == 0 ? 4 : size; }

// A block of more than the chunk size: a freed one of its rounded size, or
// fresh memory; null when `soft` and the system has none.
void* alloc_large_at(StateBlock* state, std::uint32_t size, const void* call_site, bool soft) {
  const std::uint32_t rounded = round_to_chunk(state, size);
  LargeBlockRecord* record = find_large_record(state, rounded);
  // A record stays after all of its blocks are reused, with an empty list; fresh memory is
  // committed then.
  if (record != nullptr && record->free_list != nullptr) return pop(record->free_list);
  if (!soft) return commit_or_stop(rounded, call_site);
  void* memory = nullptr;
  return is_failure(try_virtual_alloc(nullptr, rounded, MEM_COMMIT, PAGE_EXECUTE_READWRITE, &memory)) ? nullptr
                                                                                                         : memory;
}

void* alloc_block_at(StateBlock* state, std::uint32_t size, const void* call_site, bool soft = false) {
  size = at_least_a_word(size);
  if (size <= kLargestSmallSize) return alloc_small_at(state, size, call_site);
  if (size <= state->pool_chunk_size) {
    const std::uint32_t k = bucket_of(size);
    void*& head = state->pool_bucket_lists[k];
    // Carving the full power-of-two size lets any later size in the bucket reuse the block; 300
    // bytes takes 512 from bucket 2.
    return head != nullptr ? pop(head) : carve(state, 1u << (k + 7), call_site);
  }
  return alloc_large_at(state, size, call_site, soft);
}

}  // namespace

StateBlock* create_state_block() {
  // Committed directly, since the pool's own lists live inside it.
  auto* state = static_cast<StateBlock*>(commit_or_stop(sizeof(StateBlock), __builtin_return_address(0)));
  // All lists empty and pool_bytes_left zero, so the first carve commits a chunk.
  std::memset(static_cast<void*>(state), 0, sizeof(StateBlock));
  state->pool_chunk_size = compute_chunk_size();
  return state;
}

void* alloc_small(StateBlock* state, std::uint32_t size) {
  return alloc_small_at(state, size, __builtin_return_address(0));
}

void* alloc_block(StateBlock* state, std::uint32_t size) {
  return alloc_block_at(state, size, __builtin_return_address(0));
}

void* try_alloc_block(StateBlock* state, std::uint32_t size) {
  return alloc_block_at(state, size, __builtin_return_address(0), true);
}

void* alloc_rounded(StateBlock* state, std::uint32_t size) {
  // Rounds up to a multiple of 4: 5 becomes 8.
  return alloc_block_at(state, (size + 3) & ~3u, __builtin_return_address(0));
}

void* alloc_zeroed(StateBlock* state, std::uint32_t size) {
  void* block = alloc_block_at(state, size, __builtin_return_address(0));
  std::memset(block, 0, size);
  return block;
}

void* alloc_copy(StateBlock* state, std::uint32_t size, const void* source) {
  void* block = alloc_block_at(state, size, __builtin_return_address(0));
  std::memcpy(block, source, size);
  return block;
}

void free_small(StateBlock* state, void* block, std::uint32_t size) { push(size_list(state, size), block); }

void free_block(StateBlock* state, void* block, std::uint32_t size) {
  size = at_least_a_word(size);
  if (size <= kLargestSmallSize) {
    free_small(state, block, size);
    return;
  }
  if (size <= state->pool_chunk_size) {
    push(state->pool_bucket_lists[bucket_of(size)], block);
    return;
  }
  const std::uint32_t rounded = round_to_chunk(state, size);
  LargeBlockRecord* record = find_large_record(state, rounded);
  if (record == nullptr) {
    *static_cast<void**>(block) = nullptr;
    // The 12-byte record comes from the pool's own small list and may carve a fresh chunk.
    record = static_cast<LargeBlockRecord*>(alloc_small(state, sizeof(LargeBlockRecord)));
    record->size = rounded;
    record->free_list = block;
    record->next = static_cast<LargeBlockRecord*>(state->pool_bucket_lists[0]);
    state->pool_bucket_lists[0] = record;
    return;
  }
  push(record->free_list, block);
}

void free_rounded(StateBlock* state, void* block, std::uint32_t size) {
  // Same rounding as alloc_rounded, so both pick the same list.
  free_block(state, block, (size + 3) & ~3u);
}
