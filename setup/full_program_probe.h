// The viewer installer's probe for an installed full program, whose
// document types and browser entries the viewer then leaves alone.
#pragma once

#include <cstdint>

#include "setup/setup_state.h"

// SetupState.flags bit 0.
inline constexpr std::uint8_t kFlagFullProgramFound = 1;

// `program_paths` holds two strings, the program below its folder
// ("Quorlax\quorlax.exe", then "Quorlax 2000\quorlax.exe"). Tries the first
// under the program-files folder, the first under the documents folder, the
// second under the program-files folder, and sets kFlagFullProgramFound at
// the first that names an existing file. The folders are read into the
// Personal buffers, which the FolderTable lookup fills afresh later. An
// existing file counts even while another process holds it open; a folder
// of that name does not. Never fails: an unreadable folder only moves on.
void find_full_program(const std::uint8_t* program_paths, SetupState* state);
