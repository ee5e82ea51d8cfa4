/*
 * Hands out process-heap blocks and records each one, so the destructor frees them all.
 */
#include "runtime/scratch_heap.h"

#include "runtime/memory_wrappers.h"

ScratchHeap::~ScratchHeap() {
  for (std::uint32_t i = 0; i < count_; ++i) call_heap_free(heap_, 0, blocks_[i]);
}

FailureCode ScratchHeap::take(std::uint32_t size, void** block) {
  *block = nullptr;
  if (count_ == kMostBlocks) return kTagHeapAlloc;
  // The process heap is looked up once, on the first take.
  if (heap_ == nullptr) {
    const FailureCode code = try_get_process_heap(&heap_);
    if (is_failure(code)) return code;
  }
  const FailureCode code = try_heap_alloc(heap_, 0, size, block);
  if (is_failure(code)) return code;
  blocks_[count_++] = *block;
  return kSuccess;
}
