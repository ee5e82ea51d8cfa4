// The failure box that ends a setup program at its first failure: the
// program's failure text, the FailureCode and the system's last error in
// eight hexadecimal digits each, and the help sentence.
#pragma once

#include "runtime/failure_code.h"
#include "setup/setup_program_data.h"
#include "setup/setup_state.h"

// Reads the last error first, then shows the box (owned by the frame window
// once it exists); the box's own failure is ignored.
void show_failure_box(const SetupState& state, const SetupProgramData& data, FailureCode code);
