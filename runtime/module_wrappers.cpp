#include "runtime/module_wrappers.h"

#include "runtime/result_checks.h"

FailureCode call_get_proc_address(HMODULE module, const char* name, StdcallEntry* result) {
  *result = reinterpret_cast<StdcallEntry>(GetProcAddress(module, name));
  return check_result_nonzero(as_word(*result), kTagGetProcAddress);
}
