/*
 * Hands the UTF-8 path to call_program, which runs GetFileAttributesA in its wide-first form and
 * fails on INVALID_FILE_ATTRIBUTES; the result word is copied out to *attributes whatever the
 * code.
 */
#include "runtime/file_attribute_wrappers.h"

#include "runtime/program_calls.h"

FailureCode call_get_file_attributes(const char* path, DWORD* attributes) {
  CallWord words[] = {as_word(path)};
  const TextArgument texts[] = {{&words[0], TextKind::kText}};
  CallWord result = 0;
  const FailureCode code = call_program(
      {entry_of(&GetFileAttributesA), CallForm::kWideFirst, check_result_not_invalid, kTagGetFileAttributes}, words,
      texts, &result);
  *attributes = static_cast<DWORD>(result);
  return code;
}
