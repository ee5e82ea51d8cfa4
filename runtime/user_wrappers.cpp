/*
 * Wraps the USER32 and COMCTL32 calls of the graphing program. Calls with text, or whose function
 * has a wide counterpart, go through call_program with the function's entry, a CallForm, a check
 * function and a tag. They also pass TextArgument entries marking which words hold UTF-8 text or a
 * name-or-id. Simpler calls invoke the function directly and pass its result to a check from
 * result_checks.h. Each try_ function returns the FailureCode, and its call_ partner hands that
 * code to stop_if_failed. Functions with no failure value return the result unchecked.
 */
#include "runtime/user_wrappers.h"

#include <commctrl.h>

#include "runtime/call_words.h"
#include "runtime/fail_fast_entry.h"
#include "runtime/program_calls.h"
#include "runtime/result_checks.h"

namespace {

// RegisterClassExA returns a 16-bit atom: only its low word counts.
FailureCode check_atom_nonzero(std::uint32_t result, FailureCode tag) {
  // A result of 0x00010000 has a zero low word and so fails, although the whole value is non-zero.
  return check_result_nonzero(result & 0xFFFF, tag);
}

}  // namespace

// Windows and their classes.

FailureCode try_create_window_ex(DWORD ex_style, const char* class_name, const char* window_name, DWORD style,
                                 int x, int y, int width, int height, HWND parent, HMENU menu,
                                 HINSTANCE instance, void* parameter, HWND* result) {
  // The twelve words follow CreateWindowExA's parameter order. texts points into this array by
  // address, so words[1] and words[2] must stay the class and window names.
  CallWord words[] = {ex_style,         as_word(class_name), as_word(window_name), style,
                      as_word(x),       as_word(y),          as_word(width),       as_word(height),
                      as_word(parent),  as_word(menu),       as_word(instance),    as_word(parameter)};
  // The class name is name-or-id, so an atom of 0xFFFF or less passes unconverted, while the
  // window name is converted as text.
  const TextArgument texts[] = {{&words[1], TextKind::kNameOrId}, {&words[2], TextKind::kText}};
  CallWord value = 0;
  // The handle is stored below whatever the code, so on failure *result gets value as call_program
  // left it; value starts at 0.
  const FailureCode code = call_program(
      {entry_of(&CreateWindowExA), CallForm::kWideFirst, check_result_nonzero, kTagCreateWindowEx}, words, texts,
      &value);
  *result = from_word<HWND>(value);
  return code;
}

HWND call_create_window_ex(DWORD ex_style, const char* class_name, const char* window_name, DWORD style, int x,
                           int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                           void* parameter) {
  HWND result;
  // __builtin_return_address(0) gives stop_if_failed a code address inside this wrapper's caller
  // rather than one inside the wrapper.
  stop_if_failed(try_create_window_ex(ex_style, class_name, window_name, style, x, y, width, height, parent, menu,
                                      instance, parameter, &result),
                 __builtin_return_address(0));
  return result;
}

FailureCode call_get_class_info_ex(HINSTANCE instance, const char* class_name, WNDCLASSEXA* info) {
  CallWord words[] = {as_word(instance), as_word(class_name), as_word(info)};
  CallWord value = 0;
  // There is no TextArgument list, so class_name reaches the call as given, whether it is an atom
  // or a pointer.
  return call_program(
      {entry_of(&GetClassInfoExA), CallForm::kWideFirst, check_result_nonzero, kTagGetClassInfoEx}, words, &value);
}

FailureCode try_register_class_ex(const WNDCLASSEXA* window_class, ATOM* result) {
  // The TextArguments point at fields of this copy, so their names are converted there and the
  // caller's record stays unchanged.
  WNDCLASSEXA copy = *window_class;
  CallWord words[] = {as_word(&copy)};
  // Both fields are name-or-id, so a menu id made with MAKEINTRESOURCE passes unconverted.
  const TextArgument texts[] = {{&copy.lpszMenuName, TextKind::kNameOrId},
                                {&copy.lpszClassName, TextKind::kNameOrId}};
  CallWord value = 0;
  // check_atom_nonzero judges only the low 16 bits, and the cast to ATOM below keeps those same 16
  // bits.
  const FailureCode code = call_program(
      {entry_of(&RegisterClassExA), CallForm::kWideFirst, check_atom_nonzero, kTagRegisterClassEx}, words, texts,
      &value);
  *result = static_cast<ATOM>(value);
  return code;
}

ATOM call_register_class_ex(const WNDCLASSEXA* window_class) {
  ATOM result;
  stop_if_failed(try_register_class_ex(window_class, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_get_window_long(HWND window, int index, LONG* result) {
  CallWord words[] = {as_word(window), as_word(index)};
  CallWord value = 0;
  // A window long of 0 is a legitimate value, so this check is used instead of
  // check_result_nonzero.
  const FailureCode code = call_program(
      {entry_of(&GetWindowLongA), CallForm::kWideFirst, check_result_nonzero_or_no_error, kTagGetWindowLong}, words,
      &value);
  *result = static_cast<LONG>(value);
  return code;
}

LONG call_get_window_long(HWND window, int index) {
  LONG result;
  stop_if_failed(try_get_window_long(window, index, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_set_window_long(HWND window, int index, LONG value, LONG* result) {
  CallWord words[] = {as_word(window), as_word(index), as_word(value)};
  CallWord previous = 0;
  // SetWindowLongA returns the previous value, which may itself be 0, so it uses the same check as
  // the get.
  const FailureCode code = call_program(
      {entry_of(&SetWindowLongA), CallForm::kWideFirst, check_result_nonzero_or_no_error, kTagSetWindowLong}, words,
      &previous);
  *result = static_cast<LONG>(previous);
  return code;
}

LONG call_set_window_long(HWND window, int index, LONG value) {
  LONG result;
  stop_if_failed(try_set_window_long(window, index, value, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_get_client_rect(HWND window, RECT* rect) {
  // Called directly rather than through call_program: no text is involved, and the BOOL result
  // goes straight to the check.
  return check_result_nonzero(GetClientRect(window, rect), kTagGetClientRect);
}

void call_get_client_rect(HWND window, RECT* rect) {
  stop_if_failed(try_get_client_rect(window, rect), __builtin_return_address(0));
}

FailureCode try_update_window(HWND window) { return check_result_nonzero(UpdateWindow(window), kTagUpdateWindow); }

void call_update_window(HWND window) { stop_if_failed(try_update_window(window), __builtin_return_address(0)); }

FailureCode try_invalidate_rect(HWND window, const RECT* rect, BOOL erase) {
  return check_result_nonzero(InvalidateRect(window, rect, erase), kTagInvalidateRect);
}

void call_invalidate_rect(HWND window, const RECT* rect, BOOL erase) {
  stop_if_failed(try_invalidate_rect(window, rect, erase), __builtin_return_address(0));
}

FailureCode try_validate_rect(HWND window, const RECT* rect) {
  return check_result_nonzero(ValidateRect(window, rect), kTagValidateRect);
}

void call_validate_rect(HWND window, const RECT* rect) {
  stop_if_failed(try_validate_rect(window, rect), __builtin_return_address(0));
}

// Unchecked, because a 0 return only means there is no update region.
BOOL call_get_update_rect(HWND window, RECT* rect, BOOL erase) { return GetUpdateRect(window, rect, erase); }

// ShowWindow returns the window's previous visibility, not a success flag, so it passes unchecked.
BOOL call_show_window(HWND window, int command) { return ShowWindow(window, command); }

HWND call_set_active_window(HWND window) { return SetActiveWindow(window); }

FailureCode call_set_focus(HWND window, HWND* result) {
  *result = SetFocus(window);
  // A null handle from SetFocus fails with kTagSetFocus, and *result already holds it either way.
  return check_result_nonzero(as_word(*result), kTagSetFocus);
}

FailureCode try_get_dc(HWND window, HDC* result) {
  *result = GetDC(window);
  // *result is set before the check, so a caller of try_get_dc also sees the null handle on
  // failure.
  return check_result_nonzero(as_word(*result), kTagGetDc);
}

HDC call_get_dc(HWND window) {
  HDC result;
  stop_if_failed(try_get_dc(window, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_release_dc(HWND window, HDC dc, int* result) {
  *result = ReleaseDC(window, dc);
  // ReleaseDC returns 1 when the DC was released and 0 when it was not; only 0 fails.
  return check_result_nonzero(as_word(*result), kTagReleaseDc);
}

int call_release_dc(HWND window, HDC dc) {
  int result;
  stop_if_failed(try_release_dc(window, dc, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_draw_text(HDC dc, const char* text, int count, RECT* rect, UINT format) {
  CallWord words[] = {as_word(dc), as_word(text), as_word(count), as_word(rect), format};
  const TextArgument texts[] = {{&words[1], TextKind::kText}};
  CallWord value = 0;
  // DrawTextA returns the height of the text, and a height of 0 fails.
  return call_program({entry_of(&DrawTextA), CallForm::kWideFirst, check_result_nonzero, kTagDrawText}, words,
                      texts, &value);
}

void call_draw_text(HDC dc, const char* text, int count, RECT* rect, UINT format) {
  stop_if_failed(try_draw_text(dc, text, count, rect, format), __builtin_return_address(0));
}

DWORD call_get_sys_color(int index) { return GetSysColor(index); }

FailureCode try_system_parameters_info(UINT action, UINT parameter, void* value, UINT ini_flags) {
  CallWord words[] = {action, parameter, as_word(value), ini_flags};
  CallWord result = 0;
  // There is no TextArgument list, so whatever value points at is passed as given.
  return call_program({entry_of(&SystemParametersInfoA), CallForm::kWideFirst, check_result_nonzero,
                       kTagSystemParametersInfo},
                      words, &result);
}

void call_system_parameters_info(UINT action, UINT parameter, void* value, UINT ini_flags) {
  stop_if_failed(try_system_parameters_info(action, parameter, value, ini_flags), __builtin_return_address(0));
}

void call_init_common_controls() { InitCommonControls(); }

// Menus.

FailureCode try_create_menu(HMENU* result) {
  *result = CreateMenu();
  return check_result_nonzero(as_word(*result), kTagCreateMenu);
}

HMENU call_create_menu() {
  HMENU result;
  stop_if_failed(try_create_menu(&result), __builtin_return_address(0));
  return result;
}

FailureCode try_append_menu(HMENU menu, UINT flags, UINT_PTR id, const char* item) {
  CallWord words[] = {as_word(menu), flags, as_word(id), as_word(item)};
  const TextArgument texts[] = {{&words[3], TextKind::kText}};
  // Only a flags value equal to MF_STRING converts the item. With any other value, such as
  // MF_SEPARATOR, item is passed as given, since it need not be text.
  const std::span<const TextArgument> converted = flags == MF_STRING ? texts : std::span<const TextArgument>();
  CallWord value = 0;
  return call_program({entry_of(&AppendMenuA), CallForm::kWideFirst, check_result_nonzero, kTagAppendMenu}, words,
                      converted, &value);
}

void call_append_menu(HMENU menu, UINT flags, UINT_PTR id, const char* item) {
  stop_if_failed(try_append_menu(menu, flags, id, item), __builtin_return_address(0));
}

FailureCode try_set_menu(HWND window, HMENU menu) { return check_result_nonzero(SetMenu(window, menu), kTagSetMenu); }

void call_set_menu(HWND window, HMENU menu) { stop_if_failed(try_set_menu(window, menu), __builtin_return_address(0)); }

// Messages.

BOOL call_peek_message(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
  CallWord words[] = {as_word(message), as_word(window), first, last, remove};
  CallWord value = 0;
  // There is no check function and the tag is 0, because PeekMessage returns 0 whenever no
  // matching message is queued, which is not a failure.
  call_program({entry_of(&PeekMessageA), CallForm::kWideFirst, nullptr, 0}, words, &value);
  return static_cast<BOOL>(value);
}

// TranslateMessage's return only tells whether a character message was posted, so it is not
// checked.
BOOL call_translate_message(const MSG* message) { return TranslateMessage(message); }

LRESULT call_dispatch_message(const MSG* message) {
  CallWord words[] = {as_word(message)};
  CallWord value = 0;
  // The result is the window procedure's own return value, so there is nothing to check.
  call_program({entry_of(&DispatchMessageA), CallForm::kWideFirst, nullptr, 0}, words, &value);
  return static_cast<LRESULT>(value);
}

LRESULT call_def_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  CallWord words[] = {as_word(window), message, as_word(wparam), as_word(lparam)};
  CallWord value = 0;
  call_program({entry_of(&DefWindowProcA), CallForm::kWideFirst, nullptr, 0}, words, &value);
  return static_cast<LRESULT>(value);
}

LRESULT call_send_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  CallWord words[] = {as_word(window), message, as_word(wparam), as_word(lparam)};
  CallWord value = 0;
  // SendMessage returns what the target's procedure returned, so like DispatchMessage it has no
  // failure value.
  call_program({entry_of(&SendMessageA), CallForm::kWideFirst, nullptr, 0}, words, &value);
  return static_cast<LRESULT>(value);
}

FailureCode try_post_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  CallWord words[] = {as_word(window), message, as_word(wparam), as_word(lparam)};
  CallWord value = 0;
  // PostMessage returns 0 when the message could not be posted, so its result is checked.
  return call_program({entry_of(&PostMessageA), CallForm::kWideFirst, check_result_nonzero, kTagPostMessage}, words,
                      &value);
}

void call_post_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  stop_if_failed(try_post_message(window, message, wparam, lparam), __builtin_return_address(0));
}

void call_post_quit_message(int exit_code) { PostQuitMessage(exit_code); }

FailureCode try_wait_message() { return check_result_nonzero(WaitMessage(), kTagWaitMessage); }

void call_wait_message() { stop_if_failed(try_wait_message(), __builtin_return_address(0)); }

LONG call_get_message_time() { return GetMessageTime(); }

// Scroll bar.

FailureCode try_set_scroll_range(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
  return check_result_nonzero(SetScrollRange(window, bar, minimum, maximum, redraw), kTagSetScrollRange);
}

void call_set_scroll_range(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
  stop_if_failed(try_set_scroll_range(window, bar, minimum, maximum, redraw), __builtin_return_address(0));
}

FailureCode try_get_scroll_pos(HWND window, int bar, int* result) {
  // The thread's last error is cleared first because a position of 0 is legitimate. After a 0
  // return, only an error set by GetScrollPos itself is then left for
  // check_result_nonzero_or_no_error to see.
  clear_last_error();
  *result = GetScrollPos(window, bar);
  return check_result_nonzero_or_no_error(as_word(*result), kTagGetScrollPos);
}

int call_get_scroll_pos(HWND window, int bar) {
  int result;
  stop_if_failed(try_get_scroll_pos(window, bar, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_set_scroll_pos(HWND window, int bar, int position, BOOL redraw, int* result) {
  // SetScrollPos returns the previous position, which may be 0, so the same clearing and check as
  // in try_get_scroll_pos apply.
  clear_last_error();
  *result = SetScrollPos(window, bar, position, redraw);
  return check_result_nonzero_or_no_error(as_word(*result), kTagSetScrollPos);
}

int call_set_scroll_pos(HWND window, int bar, int position, BOOL redraw) {
  int result;
  stop_if_failed(try_set_scroll_pos(window, bar, position, redraw, &result), __builtin_return_address(0));
  return result;
}

FailureCode call_enable_scroll_bar(HWND window, UINT bar, UINT arrows) {
  return check_result_nonzero(EnableScrollBar(window, bar, arrows), kTagEnableScrollBar);
}

// Cursors, icons and message boxes.

FailureCode try_load_cursor(HINSTANCE instance, const char* name, HCURSOR* result) {
  CallWord words[] = {as_word(instance), as_word(name)};
  // The name is name-or-id: an id such as IDC_ARROW, 32512, is 0xFFFF or less and passes
  // unconverted, while a string name is converted.
  const TextArgument texts[] = {{&words[1], TextKind::kNameOrId}};
  CallWord value = 0;
  const FailureCode code = call_program(
      {entry_of(&LoadCursorA), CallForm::kWideFirst, check_result_nonzero, kTagLoadCursor}, words, texts, &value);
  *result = from_word<HCURSOR>(value);
  return code;
}

HCURSOR call_load_cursor(HINSTANCE instance, const char* name) {
  HCURSOR result;
  stop_if_failed(try_load_cursor(instance, name, &result), __builtin_return_address(0));
  return result;
}

FailureCode call_load_icon(HINSTANCE instance, const char* name, HICON* result) {
  CallWord words[] = {as_word(instance), as_word(name)};
  // Uses the same text handling as try_load_cursor.
  const TextArgument texts[] = {{&words[1], TextKind::kNameOrId}};
  CallWord value = 0;
  const FailureCode code = call_program(
      {entry_of(&LoadIconA), CallForm::kWideFirst, check_result_nonzero, kTagLoadIcon}, words, texts, &value);
  *result = from_word<HICON>(value);
  return code;
}

HCURSOR call_set_cursor(HCURSOR cursor) { return SetCursor(cursor); }

FailureCode try_message_box(HWND owner, const char* text, const char* caption, UINT type, int* result) {
  CallWord words[] = {as_word(owner), as_word(text), as_word(caption), type};
  const TextArgument texts[] = {{&words[1], TextKind::kText}, {&words[2], TextKind::kText}};
  CallWord value = 0;
  // Unlike the other wrappers here, this passes MessageBoxW with CallForm::kWideDirect. The text
  // and caption reach it as UTF-16, and a return of 0, which no button id has, fails.
  const FailureCode code = call_program(
      {entry_of(&MessageBoxW), CallForm::kWideDirect, check_result_nonzero, kTagMessageBox}, words, texts, &value);
  *result = static_cast<int>(value);
  return code;
}

int call_message_box(HWND owner, const char* text, const char* caption, UINT type) {
  int result;
  stop_if_failed(try_message_box(owner, text, caption, type, &result), __builtin_return_address(0));
  return result;
}
