// The Windows version step that the setup programs and the uninstaller begin
// with, and what the version selects.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"
#include "setup/setup_state.h"

// GetVersion returned 0; the top bit is clear, the failure is signalled
// beside the code.
inline constexpr FailureCode kFailVersionQuery = 0x4756;

// Windows 4 and older get the per-machine tables and the Opera.ini line.
inline constexpr std::uint8_t kLastPerMachineWindows = 4;

// SetupState.windows_major := the low byte of GetVersion().
FailureCode read_windows_version(SetupState* state);

inline bool uses_per_machine_tables(const SetupState& state) {
  return state.windows_major <= kLastPerMachineWindows;
}
