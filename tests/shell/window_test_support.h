// A StateBlock with a plain hidden window standing in for the main window,
// for tests of handlers that post to it or draw into its DC.
#pragma once

#include <windows.h>

struct StateBlock;

// make_program_state() with main_window set to a new hidden top-level window;
// the window is destroyed with the test process.
StateBlock* make_windowed_state();

// Takes the first message of `message` waiting for `window`; false if none.
bool take_posted_message(HWND window, UINT message, MSG* taken);
