// Checked wrappers of the USER32 functions that only the setup programs and
// the uninstaller call: modeless dialogs from compact templates, their
// message loop, and destroying windows.
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagCreateDialogIndirectParam = 0xC3444941;  // C D I A
inline constexpr FailureCode kTagDestroyWindow = 0xC4D72020;              // D W, last error
inline constexpr FailureCode kTagGetMessage = 0xC74D2020;                 // G M

// Creates a modeless dialog from a compact template, widened on this call's
// stack (on the process heap above 16 KiB) for as long as the creation runs.
FailureCode call_create_dialog_indirect_param(HINSTANCE instance, const std::uint8_t* compact_template,
                                              HWND parent, DLGPROC procedure, LPARAM parameter, HWND* result);
FailureCode call_destroy_window(HWND window);

// A result of -1 fails; 0 is WM_QUIT.
FailureCode try_get_message(MSG* message, HWND window, UINT first, UINT last, BOOL* result);
BOOL call_get_message(MSG* message, HWND window, UINT first, UINT last);

// Non-zero when the dialog took the message; never fails.
BOOL call_is_dialog_message(HWND dialog, MSG* message);
