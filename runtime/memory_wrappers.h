// Wrappers of the system's memory functions used by the pooled allocator.
#pragma once

#include <windows.h>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagVirtualAlloc = 0xD6C12020;  // V A, last error

FailureCode try_virtual_alloc(void* address, SIZE_T size, DWORD allocation_type, DWORD protect,
                              void** result);
void call_get_system_info(SYSTEM_INFO* info);

// The process heap: scratch blocks of the wrappers that return text and of
// text copies too large for the stack.
inline constexpr FailureCode kTagGetProcessHeap = 0xC7D04820;  // G P H, last error
inline constexpr FailureCode kTagHeapAlloc = 0xC8412020;       // H A
inline constexpr FailureCode kTagHeapFree = 0xC8C62020;        // H F, last error

FailureCode try_get_process_heap(HANDLE* result);
HANDLE call_get_process_heap();
FailureCode try_heap_alloc(HANDLE heap, DWORD flags, SIZE_T size, void** result);
void* call_heap_alloc(HANDLE heap, DWORD flags, SIZE_T size);
FailureCode try_heap_free(HANDLE heap, DWORD flags, void* block);
void call_heap_free(HANDLE heap, DWORD flags, void* block);
