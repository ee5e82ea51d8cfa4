// Running one of the program's modal dialogs.
#pragma once

#include <windows.h>

#include <cstdint>

struct StateBlock;

// Widens the compact template and runs it modally with
// DialogBoxIndirectParamA: the program's instance, owned by the main window,
// the StateBlock as the initialisation parameter. Returns the dialog's
// result; a dialog that cannot be run ends the process (fail-fast).
INT_PTR run_program_dialog(StateBlock* state, const std::uint8_t* compact_template, DLGPROC procedure);
