/*
 * Pairs each clipboard or global-memory call with a try_ form and a call_ form. The try_ form
 * turns the result into a FailureCode. The call_ form hands that code to stop_if_failed along with
 * the address it will return to, which lies in its own caller. Handle and pointer results are
 * stored before the check, so the out-argument is set even on failure.
 */
#include "runtime/clipboard_wrappers.h"

#ifndef QLX_VIEWER

#include "runtime/call_words.h"
#include "runtime/fail_fast_entry.h"
#include "runtime/result_checks.h"

FailureCode call_open_clipboard(HWND owner) {
  // Opening and emptying have only the soft form; the caller receives the code and decides what to
  // do.
  return check_result_nonzero(OpenClipboard(owner), kTagOpenClipboard);
}

FailureCode try_close_clipboard() { return check_result_nonzero(CloseClipboard(), kTagCloseClipboard); }

void call_close_clipboard() { stop_if_failed(try_close_clipboard(), __builtin_return_address(0)); }

FailureCode call_empty_clipboard() { return check_result_nonzero(EmptyClipboard(), kTagEmptyClipboard); }

FailureCode try_set_clipboard_data(UINT format, HANDLE data, HANDLE* result) {
  *result = SetClipboardData(format, data);
  return check_result_nonzero(as_word(*result), kTagSetClipboardData);
}

HANDLE call_set_clipboard_data(UINT format, HANDLE data) {
  HANDLE result;
  stop_if_failed(try_set_clipboard_data(format, data, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_global_alloc(UINT flags, SIZE_T size, HGLOBAL* result) {
  *result = GlobalAlloc(flags, size);
  return check_result_nonzero(as_word(*result), kTagGlobalAlloc);
}

HGLOBAL call_global_alloc(UINT flags, SIZE_T size) {
  HGLOBAL result;
  stop_if_failed(try_global_alloc(flags, size, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_global_lock(HGLOBAL memory, void** result) {
  *result = GlobalLock(memory);
  return check_result_nonzero(as_word(*result), kTagGlobalLock);
}

void* call_global_lock(HGLOBAL memory) {
  void* result;
  stop_if_failed(try_global_lock(memory, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_global_unlock(HGLOBAL memory, BOOL* result) {
  // Cleared first so that a stale last error cannot make a 0 result, meaning the block is now
  // unlocked, look like a failure.
  clear_last_error();
  *result = GlobalUnlock(memory);
  return check_result_nonzero_or_no_error(as_word(*result), kTagGlobalUnlock);
}

BOOL call_global_unlock(HGLOBAL memory) {
  BOOL result;
  stop_if_failed(try_global_unlock(memory, &result), __builtin_return_address(0));
  return result;
}

// A failure gives the bare tag, with no last error added.
FailureCode try_global_free(HGLOBAL memory) { return GlobalFree(memory) == nullptr ? kSuccess : kTagGlobalFree; }

void call_global_free(HGLOBAL memory) { stop_if_failed(try_global_free(memory), __builtin_return_address(0)); }

#endif
