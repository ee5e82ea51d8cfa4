/*
 * Calls GetFileSize with the thread's last error cleared beforehand.
 */
#include "runtime/file_size_wrappers.h"

#include "runtime/result_checks.h"

FailureCode call_get_file_size(HANDLE file, DWORD* high_word, DWORD* size) {
  // Without clearing, an error left by an earlier call would fail a file whose size has a low word
  // of 0xFFFFFFFF.
  clear_last_error();
  *size = GetFileSize(file, high_word);
  if (*size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return kTagGetFileSize;
  return kSuccess;
}
