/*
 * Builds the frame and page dialogs from compact templates and waits for their answers.
 * register_setup_window_class copies the system dialog class under the name "a" with the program's
 * icon. create_page makes each dialog with page_dialog_proc and the address of an int32 slot,
 * which the procedure keeps as window data and overwrites with each command id. wait_page_answer
 * pumps messages until the slot leaves kPageWaiting, and switch_page replaces the frame's current
 * page. The slot is reset to 0 before each create_page, because the procedure reads a non-zero
 * value as an icon.
 */
#include "setup/setup_pages.h"

#include "runtime/dialog_wrappers.h"
#include "runtime/setup_window_wrappers.h"
#include "runtime/user_wrappers.h"

namespace {

// The system's dialog class, by atom.
constexpr UINT_PTR kDialogClassAtom = 0x8002;
constexpr char kSetupWindowClass[] = "a";

// Size of WNDCLASSEX as the class query is given it.
constexpr UINT kWindowClassSize = 48;

constexpr int kDefaultButton = 1;

void dispatch_message(HWND frame, MSG* message) {
  // Messages that IsDialogMessage handles, such as Tab or Esc, are not translated or dispatched a
  // second time.
  if (call_is_dialog_message(frame, message)) return;
  call_translate_message(message);
  call_dispatch_message(message);
}

}  // namespace

void register_setup_window_class(const SetupState& state) {
  WNDCLASSEXA window_class = {};
  window_class.cbSize = kWindowClassSize;
  // The null instance asks for a system class, and the atom is passed where a class name would go.
  call_get_class_info_ex(nullptr, reinterpret_cast<const char*>(kDialogClassAtom), &window_class);
  window_class.cbSize = kWindowClassSize;
  window_class.hInstance = state.instance;
  HICON icon = nullptr;
  call_load_icon(state.instance, MAKEINTRESOURCEA(kProgramIconGroup), &icon);
  window_class.hIcon = icon;
  window_class.lpszClassName = kSetupWindowClass;
  call_register_class_ex(&window_class);
}

FailureCode create_page(HINSTANCE instance, const std::uint8_t* compact_template, HWND parent,
                        std::int32_t* slot, HWND* result) {
  return call_create_dialog_indirect_param(instance, compact_template, parent, page_dialog_proc,
                                           reinterpret_cast<LPARAM>(slot), result);
}

INT_PTR CALLBACK page_dialog_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* slot = reinterpret_cast<std::int32_t*>(lparam);
    if (*slot != 0) set_dialog_icons(window, reinterpret_cast<HICON>(static_cast<std::intptr_t>(*slot)));
    *slot = kPageWaiting;
    // The slot's address is kept as window data so later WM_COMMAND messages can find it.
    call_set_window_long(window, DWL_USER, static_cast<LONG>(lparam));
    // The frame and the progress page have no button 1: focus then goes nowhere.
    HWND button = nullptr;
    try_get_dlg_item(window, kDefaultButton, &button);
    HWND previous = nullptr;
    // Focus goes to the default button, id 1, when the dialog has one.
    call_set_focus(button, &previous);
  } else if (message == WM_COMMAND) {
    // A notification from a control before WM_INITDIALOG finds no slot yet.
    auto* slot = reinterpret_cast<std::int32_t*>(call_get_window_long(window, DWL_USER));
    // Any command id, whether a button click or a control notification, replaces the slot; e.g.
    // Cancel stores 2 and ends the wait.
    if (slot != nullptr) *slot = LOWORD(wparam);
  }
  // At WM_INITDIALOG, returning FALSE keeps the focus set above instead of the system's choice.
  return FALSE;
}

void set_dialog_icons(HWND window, HICON icon) {
  call_send_message(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  call_send_message(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

std::int32_t wait_page_answer(HWND frame, const std::int32_t* slot) {
  while (*slot == kPageWaiting) {
    MSG message;
    // A zero result means WM_QUIT, and the loop then stops with the slot still waiting.
    if (!call_get_message(&message, nullptr, 0, 0)) break;
    dispatch_message(frame, &message);
  }
  return *slot;
}

void drain_messages(HWND frame) {
  MSG message;
  while (call_peek_message(&message, nullptr, 0, 0, PM_REMOVE)) dispatch_message(frame, &message);
}

FailureCode destroy_page(HWND window) { return call_destroy_window(window); }

FailureCode switch_page(SetupState* state, const std::uint8_t* compact_template) {
  state->page_result = 0;
  HWND page = nullptr;
  // The page is a child of the frame and writes into the same slot.
  FailureCode code = create_page(state->instance, compact_template, state->main_window, &state->page_result, &page);
  if (is_failure(code)) return code;
  const HWND old_page = state->current_page;
  state->current_page = page;
  // A failed creation returns before this point, so the old page stays current; on the first
  // switch there is no old page to destroy.
  return old_page == nullptr ? kSuccess : destroy_page(old_page);
}
