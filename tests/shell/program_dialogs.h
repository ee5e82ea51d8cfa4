// Dialogs and message boxes of a RunningProgram, found and pressed from the
// test process: the program's dialogs have class "b", message boxes class
// "#32770" (their text is the static of id 0xFFFF). Waits poll until the
// condition holds or the time is up.
#pragma once

#include <windows.h>

#include <string>

#include "program_driver.h"

// A visible top-level window of the program with this class and title;
// null when none comes within `timeout_ms`.
HWND wait_for_program_window(const RunningProgram& program, const char* class_name, const char* title,
                             DWORD timeout_ms = 5000);
bool wait_until_gone(HWND window, DWORD timeout_ms = 5000);

// A control's text (WM_GETTEXT, which crosses processes), a button's check,
// and a press of a button (BM_CLICK; a radio button then tells its dialog).
std::string item_text(HWND dialog, int id);
bool item_checked(HWND dialog, int id);
void click_item(HWND dialog, int id);

// Waits until status part `part` shows `expected`; gives what it shows last.
std::string wait_for_status(const RunningProgram& program, int part, const std::string& expected,
                            DWORD timeout_ms = 5000);
