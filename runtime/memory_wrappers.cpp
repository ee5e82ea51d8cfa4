#include "runtime/memory_wrappers.h"

#include "runtime/result_checks.h"

FailureCode try_virtual_alloc(void* address, SIZE_T size, DWORD allocation_type, DWORD protect,
                              void** result) {
  *result = VirtualAlloc(address, size, allocation_type, protect);
  return check_result_nonzero(reinterpret_cast<std::uintptr_t>(*result), kTagVirtualAlloc);
}

void call_get_system_info(SYSTEM_INFO* info) { GetSystemInfo(info); }
