// StateBlock fields owned by the runtime: the pooled allocator's lists and the
// stopwatch. All start at zero with the zero-filled block.
#pragma once

#include <cstdint>

struct LargeBlockRecord;

struct RuntimeFields {
  // Stopwatch (milliseconds, modulo 2^32).
  std::uint32_t clock_total;
  std::uint32_t clock_start;

  // Pooled allocator.
  std::uint8_t* pool_next;          // next free byte of the current chunk
  std::uint32_t pool_bytes_left;    // bytes left in the current chunk
  std::uint32_t pool_chunk_size;    // set once by create_state_block
  void* pool_bucket_lists[25];      // [0] heads the LargeBlockRecord chain; [k] bucket k of 2^(k+7) bytes
  void* pool_size_lists[53];        // free lists of 4, 8, ... 212 bytes
};
