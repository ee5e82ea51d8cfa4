// Checked wrappers of the clipboard functions and of the global memory that
// carries the clipboard picture. The viewer build copies nothing to the
// clipboard and leaves them all out.
//
// try_<name> returns the FailureCode (0 on success) and gives the result
// through its last argument; call_<name> returns the result and stops the
// process on failure. A wrapper with only a soft entry is call_<name> with
// the try_ shape.
#pragma once

#ifndef QLX_VIEWER

#include <windows.h>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagOpenClipboard = 0xCFC32020;     // O C, last error
inline constexpr FailureCode kTagCloseClipboard = 0xC3C32020;    // C C, last error
inline constexpr FailureCode kTagEmptyClipboard = 0xC5C32020;    // E C, last error
inline constexpr FailureCode kTagSetClipboardData = 0xD3C34420;  // S C D, last error
inline constexpr FailureCode kTagGlobalAlloc = 0xC7C12020;       // G A, last error
inline constexpr FailureCode kTagGlobalLock = 0xC7CC2020;        // G L, last error
inline constexpr FailureCode kTagGlobalUnlock = 0xC7D52020;      // G U, last error
inline constexpr FailureCode kTagGlobalFree = 0xC7C62020;        // G F, last error

FailureCode call_open_clipboard(HWND owner);
FailureCode try_close_clipboard();
void call_close_clipboard();
FailureCode call_empty_clipboard();
FailureCode try_set_clipboard_data(UINT format, HANDLE data, HANDLE* result);
HANDLE call_set_clipboard_data(UINT format, HANDLE data);

FailureCode try_global_alloc(UINT flags, SIZE_T size, HGLOBAL* result);
HGLOBAL call_global_alloc(UINT flags, SIZE_T size);
FailureCode try_global_lock(HGLOBAL memory, void** result);
void* call_global_lock(HGLOBAL memory);
// 0 with no error set is success: the block is no longer locked.
FailureCode try_global_unlock(HGLOBAL memory, BOOL* result);
BOOL call_global_unlock(HGLOBAL memory);
// GlobalFree gives null on success and the handle back on failure, so any
// non-zero result fails.
FailureCode try_global_free(HGLOBAL memory);
void call_global_free(HGLOBAL memory);

#endif
