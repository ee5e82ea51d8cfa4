/*
 * Checked wrappers of VirtualAlloc, GetSystemInfo and the process-heap functions. Each try_ form
 * stores the system's answer through its last argument and returns check_result_nonzero's code for
 * it with its tag. Each call_ form runs its try_ form and passes that code, with its own return
 * address (the caller's call site), to stop_if_failed.
 */
#include "runtime/memory_wrappers.h"

#include "runtime/call_words.h"
#include "runtime/fail_fast_entry.h"
#include "runtime/result_checks.h"

FailureCode try_virtual_alloc(void* address, SIZE_T size, DWORD allocation_type, DWORD protect,
                              void** result) {
  *result = VirtualAlloc(address, size, allocation_type, protect);
  // The block address is checked as an integer, so a null VirtualAlloc answer is the zero result
  // that gets kTagVirtualAlloc.
  return check_result_nonzero(reinterpret_cast<std::uintptr_t>(*result), kTagVirtualAlloc);
}

// GetSystemInfo returns nothing, so this wrapper has no check and no tag.
void call_get_system_info(SYSTEM_INFO* info) { GetSystemInfo(info); }

FailureCode try_get_process_heap(HANDLE* result) {
  *result = GetProcessHeap();
  return check_result_nonzero(as_word(*result), kTagGetProcessHeap);
}

HANDLE call_get_process_heap() {
  HANDLE result;
  stop_if_failed(try_get_process_heap(&result), __builtin_return_address(0));
  return result;
}

FailureCode try_heap_alloc(HANDLE heap, DWORD flags, SIZE_T size, void** result) {
  *result = HeapAlloc(heap, flags, size);
  return check_result_nonzero(as_word(*result), kTagHeapAlloc);
}

void* call_heap_alloc(HANDLE heap, DWORD flags, SIZE_T size) {
  void* result;
  stop_if_failed(try_heap_alloc(heap, flags, size, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_heap_free(HANDLE heap, DWORD flags, void* block) {
  return check_result_nonzero(HeapFree(heap, flags, block), kTagHeapFree);
}

void call_heap_free(HANDLE heap, DWORD flags, void* block) {
  stop_if_failed(try_heap_free(heap, flags, block), __builtin_return_address(0));
}
