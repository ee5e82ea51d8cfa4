// The main window (class "a"): its window procedure, the table of the
// sixteen messages it handles, and the handlers. Every handler has the form
// of MessageHandler; a message outside the table goes to DefWindowProcA.
#pragma once

#include <windows.h>

#include <cstdint>

#include "shell/message_handler.h"

struct StateBlock;
struct TickSource;

struct MessageTableEntry {
  UINT message;  // 0 ends the table
  MessageHandler handler;
};

extern const MessageTableEntry MainWindowMessageTable[];

// Loads the program's floating-point control word, takes the StateBlock from
// the window's user data and dispatches through the table.
LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

LRESULT on_create(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT on_size(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT on_paint(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT on_erase_background(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT on_query_new_palette(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT on_palette_changed(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT on_close(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT on_destroy(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT on_key_down(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT on_key_up(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT on_activate(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The scroll bar moves the parameter the Scrollbar command chose
// (shell/scroll_parameters.h): the request (LOWORD of wparam, the thumb
// position in HIWORD) moves the scroll box; a new position is applied to the
// parameter, shown in status part 1 and drawn at once. While the box is
// dragged (SB_THUMBTRACK) the position is applied but not kept.
LRESULT on_vertical_scroll(StateBlock* state, HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// WM_ACTIVATE's work on the clock given: losing the activation (or being
// minimised) ends every held key at the message's time and pauses the
// animation; regaining it resumes a document that uses `time`.
void change_activation(StateBlock* state, WPARAM wparam, const TickSource* ticks);

// The drawing area and pixel scales for a client area of right edge `right`
// and bottom edge `bottom` (pixels) above the status bar, within the back
// buffer; empty when there is no room or no back buffer yet.
void lay_out_drawing_area(StateBlock* state, std::int32_t right, std::int32_t bottom);
