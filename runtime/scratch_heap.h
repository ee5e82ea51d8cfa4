// Scratch blocks from the process heap, all freed when the owner goes out of
// scope.
//
// Text copies of a Windows call live on the calling routine's stack, except
// those above kLargestStackCopy bytes: one long text (an edit text of 0x9000
// bytes) would otherwise take most of the program's stack in one frame.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"

inline constexpr std::uint32_t kLargestStackCopy = 0x4000;

class ScratchHeap {
 public:
  static constexpr std::uint32_t kMostBlocks = 8;

  ScratchHeap() = default;
  ScratchHeap(const ScratchHeap&) = delete;
  ScratchHeap& operator=(const ScratchHeap&) = delete;
  ~ScratchHeap();

  // A block of `size` bytes, 8-byte aligned; fails with the tag of
  // GetProcessHeap or HeapAlloc, or with kTagHeapAlloc when kMostBlocks
  // blocks are already held.
  FailureCode take(std::uint32_t size, void** block);

 private:
  void* heap_ = nullptr;
  void* blocks_[kMostBlocks] = {};
  std::uint32_t count_ = 0;
};
