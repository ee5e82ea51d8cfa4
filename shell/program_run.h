// The graphing program from its entry to its end: start-up, the first
// document and the message loop.
#pragma once

#include "runtime/failure_code.h"

struct StateBlock;

// The entry routine; the process ends by ExitProcess and never returns here.
[[noreturn]] void run_program();

// ExitProcess(0), when the loop takes WM_QUIT.
[[noreturn]] void exit_program();

// Exactly one argument after the program name becomes
// StateBlock.startup_path, made absolute against the current directory
// (the start-up moves to the program's folder before the document opens).
// No argument succeeds and leaves the path empty; two or more fail with
// 0xFFFFFFFF; an argument or full path that does not fit fails; every
// failure leaves the path empty.
FailureCode read_command_line_document(StateBlock* state);

// The window classes: "b" for the dialogs and "a" for the main window, both
// with the program icon. Once per process.
void register_window_classes(StateBlock* state);

// The main window (hidden), its own DC and its disabled scroll bar.
void create_main_window(StateBlock* state);
