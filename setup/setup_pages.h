// The window and page machinery of the setup programs and the uninstaller.
//
// The frame window is a modeless top-level dialog of class "a" (a copy of
// the system's dialog class with the program's icon); each page is a child
// dialog that fills it. The frame and its page share the page result slot
// (SetupState.page_result): any WM_COMMAND that reaches either stores its id
// there, so closing the frame (close box, or Esc through IsDialogMessage)
// arrives as id 2 and reads as Cancel.
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/failure_code.h"
#include "setup/setup_state.h"

// Icon group resource that every setup program and the uninstaller carry.
inline constexpr WORD kProgramIconGroup = 300;

inline constexpr std::int32_t kPageWaiting = -1;

// Registers the class "a" for the state's instance: the system dialog class
// (atom 0x8002) with this program's icon. Failures of the class query and
// the icon load are ignored; a failed registration stops the process.
void register_setup_window_class(const SetupState& state);

// Creates a dialog from a compact template with page_dialog_proc, `slot` as
// its initialisation parameter. The caller sets *slot to 0 first; a non-zero
// value is taken as an icon for the new window.
FailureCode create_page(HINSTANCE instance, const std::uint8_t* compact_template, HWND parent,
                        std::int32_t* slot, HWND* result);

// The dialog procedure of the frame and of every page; returns FALSE always.
INT_PTR CALLBACK page_dialog_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

void set_dialog_icons(HWND window, HICON icon);

// Runs the message loop while *slot is kPageWaiting and returns the slot
// (kPageWaiting after WM_QUIT).
std::int32_t wait_page_answer(HWND frame, const std::int32_t* slot);

// Dispatches the messages already queued.
void drain_messages(HWND frame);

FailureCode destroy_page(HWND window);

// Creates the next page in the frame, makes it the current page, and only
// then destroys the page before it.
FailureCode switch_page(SetupState* state, const std::uint8_t* compact_template);
