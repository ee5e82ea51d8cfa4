// Checked wrappers of the dialog functions the graphing program calls: modal
// dialogs from compact templates, dialog items and their texts, and the Open
// and Save file dialogs. Text arguments and results are UTF-8.
//
// try_<name> returns the FailureCode (0 on success) and gives the result
// through its last argument; call_<name> returns the result and stops the
// process on failure.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <cstdint>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagCheckRadioButton = 0xC3D24220;     // C R B, last error
inline constexpr FailureCode kTagDialogBoxIndirectParam = 0xC4424941;  // D B I A
inline constexpr FailureCode kTagEndDialog = 0xC5446920;            // E D i
inline constexpr FailureCode kTagGetDlgItem = 0xC7444920;           // G D I
inline constexpr FailureCode kTagGetDlgItemText = kTagGetDlgItem;
inline constexpr FailureCode kTagSetDlgItemText = 0xD3C45441;       // S D T A, last error
inline constexpr FailureCode kTagFileDialog = 0xC74FC641;           // G O F A

// Runs a modal dialog from a compact template, widened on this call's stack
// (on the process heap above 16 KiB) for as long as the dialog runs.
FailureCode try_dialog_box_indirect_param(HINSTANCE instance, const std::uint8_t* compact_template, HWND owner,
                                          DLGPROC procedure, LPARAM parameter, INT_PTR* result);
INT_PTR call_dialog_box_indirect_param(HINSTANCE instance, const std::uint8_t* compact_template, HWND owner,
                                       DLGPROC procedure, LPARAM parameter);
FailureCode try_end_dialog(HWND dialog, INT_PTR result);
void call_end_dialog(HWND dialog, INT_PTR result);
FailureCode try_get_dlg_item(HWND dialog, int id, HWND* result);
HWND call_get_dlg_item(HWND dialog, int id);
FailureCode try_check_radio_button(HWND dialog, int first, int last, int checked);
void call_check_radio_button(HWND dialog, int first, int last, int checked);
FailureCode try_set_dlg_item_text(HWND dialog, int id, const char* text);
void call_set_dlg_item_text(HWND dialog, int id, const char* text);

// Reads an item's text as UTF-8 into `destination` of `size` bytes; *written
// gets the bytes with terminator. Every text whose UTF-8 form fits the
// destination is read whole (the scratch buffers come from the process heap
// and are sized from `size`). An empty text, and one too long for the
// destination, fail with kTagGetDlgItemText.
FailureCode get_dlg_item_text_utf8(HWND dialog, int id, char* destination, std::uint32_t size,
                                   std::uint32_t* written);

// The file dialogs take the caller's 76-byte OPENFILENAME whose texts are
// UTF-8 (lpstrFilter a double-NUL list, lpstrFile the in/out name with
// nMaxFile its size in bytes, lpstrTitle, lpstrDefExt) and whose hInstance is
// null or an exact-layout child template. Only the chosen file name comes
// back. Cancel, and any failure of the dialog, fail with kTagFileDialog and
// leave the caller's file name as it was.
FailureCode choose_file_to_open(OPENFILENAME_NT4A* settings);
#ifndef QLX_VIEWER
FailureCode choose_file_to_save(OPENFILENAME_NT4A* settings);
#endif
