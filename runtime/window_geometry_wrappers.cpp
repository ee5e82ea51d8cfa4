/*
 * Checked GetWindowRect: the try form passes the result and kTagGetWindowRect to
 * check_result_nonzero, and the call form hands failures to stop_if_failed.
 */
#include "runtime/window_geometry_wrappers.h"

#include "runtime/fail_fast_entry.h"
#include "runtime/result_checks.h"

FailureCode try_get_window_rect(HWND window, RECT* rect) {
  return check_result_nonzero(GetWindowRect(window, rect), kTagGetWindowRect);
}

void call_get_window_rect(HWND window, RECT* rect) {
  stop_if_failed(try_get_window_rect(window, rect), __builtin_return_address(0));
}
