/*
 * Checked wrappers for loading a library, finding a function in it and freeing it. LoadLibraryA
 * goes through call_program with its UTF-8 name marked as text; the other two call the system
 * directly.
 */
#include "runtime/module_wrappers.h"

#include "runtime/program_calls.h"
#include "runtime/result_checks.h"

FailureCode call_load_library(const char* name, HMODULE* result) {
  CallWord words[] = {as_word(name)};
  const TextArgument texts[] = {{&words[0], TextKind::kText}};
  CallWord value = 0;
  const FailureCode code = call_program(
      {entry_of(&LoadLibraryA), CallForm::kWideFirst, check_result_nonzero, kTagLoadLibrary}, words, texts, &value);
  *result = from_word<HMODULE>(value);
  return code;
}

FailureCode call_free_library(HMODULE module) {
  return check_result_nonzero(FreeLibrary(module), kTagFreeLibrary);
}

FailureCode call_get_proc_address(HMODULE module, const char* name, StdcallEntry* result) {
  *result = reinterpret_cast<StdcallEntry>(GetProcAddress(module, name));
  return check_result_nonzero(as_word(*result), kTagGetProcAddress);
}
