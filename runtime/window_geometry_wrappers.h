// Checked wrappers of the window-geometry functions of USER32 that
// runtime/user_wrappers.h does not hold.
#pragma once

#include <windows.h>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagGetWindowRect = 0xC7D75220;  // G W R, last error

// The window's rectangle in screen coordinates.
FailureCode try_get_window_rect(HWND window, RECT* rect);
void call_get_window_rect(HWND window, RECT* rect);
