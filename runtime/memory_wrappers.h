// Wrappers of the system's memory functions used by the pooled allocator.
#pragma once

#include <windows.h>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagVirtualAlloc = 0xD6C12020;  // V A, last error

FailureCode try_virtual_alloc(void* address, SIZE_T size, DWORD allocation_type, DWORD protect,
                              void** result);
void call_get_system_info(SYSTEM_INFO* info);
