// Checked wrappers of the USER32 and COMCTL32 functions the graphing program
// calls for windows, menus, messages, scrolling, cursors and message boxes
// (dialogs: runtime/dialog_wrappers.h; clipboard:
// runtime/clipboard_wrappers.h). Text arguments are UTF-8; a name-or-id
// argument of 0xFFFF or less is an id or atom and passes unconverted.
//
// try_<name> returns the FailureCode (0 on success) and gives the result
// through its last argument; call_<name> returns the result and stops the
// process on failure. A wrapper with only a soft entry is call_<name> with
// the try_ shape; one without a check returns the result directly.
#pragma once

#include <windows.h>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagAppendMenu = 0xC1CD5520;           // A M U, last error
inline constexpr FailureCode kTagCreateMenu = 0xC34D2020;           // C M
inline constexpr FailureCode kTagCreateWindowEx = 0xC3D74541;       // C W E A, last error
inline constexpr FailureCode kTagDrawText = 0x80445455;             // D T U
inline constexpr FailureCode kTagEnableScrollBar = 0xC5534220;      // E S B
inline constexpr FailureCode kTagGetClassInfoEx = 0xC7C34945;       // G C I E, last error
inline constexpr FailureCode kTagGetClientRect = 0xC7C35220;        // G C R, last error
inline constexpr FailureCode kTagGetDc = 0xC7444320;                // G D C
inline constexpr FailureCode kTagGetScrollPos = 0xC7D35020;         // G S P, last error
inline constexpr FailureCode kTagGetWindowLong = 0xC7D74C41;        // G W L A, last error
inline constexpr FailureCode kTagInvalidateRect = 0xC9522020;       // I R
inline constexpr FailureCode kTagLoadCursor = 0xCCC34120;           // L C A, last error
inline constexpr FailureCode kTagLoadIcon = 0xCCC95520;             // L I U, last error
inline constexpr FailureCode kTagMessageBox = 0xCD424120;           // M B A
inline constexpr FailureCode kTagPostMessage = 0xD0CD4120;          // P M A, last error
inline constexpr FailureCode kTagRegisterClassEx = 0xD2C34541;      // R C E A, last error
inline constexpr FailureCode kTagReleaseDc = 0xD2444332;            // R D C 2
inline constexpr FailureCode kTagSetFocus = 0xD3462020;             // S F
inline constexpr FailureCode kTagSetMenu = 0xD3CD2020;              // S M, last error
inline constexpr FailureCode kTagSetScrollPos = 0xD3D35020;         // S S P, last error
inline constexpr FailureCode kTagSetScrollRange = 0xD3D35220;       // S S R, last error
inline constexpr FailureCode kTagSetWindowLong = 0xD3D74C41;        // S W L A, last error
inline constexpr FailureCode kTagSystemParametersInfo = 0xD3D04941; // S P I A, last error
inline constexpr FailureCode kTagUpdateWindow = 0xD5572020;         // U W
inline constexpr FailureCode kTagValidateRect = 0xD6522020;         // V R
inline constexpr FailureCode kTagWaitMessage = 0xD7CD2020;          // W M, last error

// Windows and their classes.
FailureCode try_create_window_ex(DWORD ex_style, const char* class_name, const char* window_name, DWORD style,
                                 int x, int y, int width, int height, HWND parent, HMENU menu,
                                 HINSTANCE instance, void* parameter, HWND* result);
HWND call_create_window_ex(DWORD ex_style, const char* class_name, const char* window_name, DWORD style, int x,
                           int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                           void* parameter);
// The class name passes unconverted (the program asks by atom).
FailureCode call_get_class_info_ex(HINSTANCE instance, const char* class_name, WNDCLASSEXA* info);
// Converts the menu and class names of a copy; the caller's record is not changed.
FailureCode try_register_class_ex(const WNDCLASSEXA* window_class, ATOM* result);
ATOM call_register_class_ex(const WNDCLASSEXA* window_class);
FailureCode try_get_window_long(HWND window, int index, LONG* result);
LONG call_get_window_long(HWND window, int index);
FailureCode try_set_window_long(HWND window, int index, LONG value, LONG* result);
LONG call_set_window_long(HWND window, int index, LONG value);
FailureCode try_get_client_rect(HWND window, RECT* rect);
void call_get_client_rect(HWND window, RECT* rect);
FailureCode try_update_window(HWND window);
void call_update_window(HWND window);
FailureCode try_invalidate_rect(HWND window, const RECT* rect, BOOL erase);
void call_invalidate_rect(HWND window, const RECT* rect, BOOL erase);
FailureCode try_validate_rect(HWND window, const RECT* rect);
void call_validate_rect(HWND window, const RECT* rect);
// Non-zero when there is an update region.
BOOL call_get_update_rect(HWND window, RECT* rect, BOOL erase);
BOOL call_show_window(HWND window, int command);
HWND call_set_active_window(HWND window);
FailureCode call_set_focus(HWND window, HWND* result);
FailureCode try_get_dc(HWND window, HDC* result);
HDC call_get_dc(HWND window);
FailureCode try_release_dc(HWND window, HDC dc, int* result);
int call_release_dc(HWND window, HDC dc);
FailureCode try_draw_text(HDC dc, const char* text, int count, RECT* rect, UINT format);
void call_draw_text(HDC dc, const char* text, int count, RECT* rect, UINT format);
DWORD call_get_sys_color(int index);
FailureCode try_system_parameters_info(UINT action, UINT parameter, void* value, UINT ini_flags);
void call_system_parameters_info(UINT action, UINT parameter, void* value, UINT ini_flags);
// COMCTL32 ordinal 17.
void call_init_common_controls();

// Menus.
FailureCode try_create_menu(HMENU* result);
HMENU call_create_menu();
// The item text is converted only when the flags are exactly 0 (a string item).
FailureCode try_append_menu(HMENU menu, UINT flags, UINT_PTR id, const char* item);
void call_append_menu(HMENU menu, UINT flags, UINT_PTR id, const char* item);
FailureCode try_set_menu(HWND window, HMENU menu);
void call_set_menu(HWND window, HMENU menu);

// Messages.
BOOL call_peek_message(MSG* message, HWND window, UINT first, UINT last, UINT remove);
BOOL call_translate_message(const MSG* message);
LRESULT call_dispatch_message(const MSG* message);
LRESULT call_def_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT call_send_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
FailureCode try_post_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void call_post_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void call_post_quit_message(int exit_code);
FailureCode try_wait_message();
void call_wait_message();
LONG call_get_message_time();

// Scroll bar.
FailureCode try_set_scroll_range(HWND window, int bar, int minimum, int maximum, BOOL redraw);
void call_set_scroll_range(HWND window, int bar, int minimum, int maximum, BOOL redraw);
FailureCode try_get_scroll_pos(HWND window, int bar, int* result);
int call_get_scroll_pos(HWND window, int bar);
FailureCode try_set_scroll_pos(HWND window, int bar, int position, BOOL redraw, int* result);
int call_set_scroll_pos(HWND window, int bar, int position, BOOL redraw);
FailureCode call_enable_scroll_bar(HWND window, UINT bar, UINT arrows);

// Cursors, icons and message boxes.
FailureCode try_load_cursor(HINSTANCE instance, const char* name, HCURSOR* result);
HCURSOR call_load_cursor(HINSTANCE instance, const char* name);
FailureCode call_load_icon(HINSTANCE instance, const char* name, HICON* result);
HCURSOR call_set_cursor(HCURSOR cursor);
// MessageBoxW with the UTF-8 text and caption as UTF-16; returns the button.
FailureCode try_message_box(HWND owner, const char* text, const char* caption, UINT type, int* result);
int call_message_box(HWND owner, const char* text, const char* caption, UINT type);
