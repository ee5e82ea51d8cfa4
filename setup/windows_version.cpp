/*
 * Keeps only GetVersion's low byte, the major version; a zero return leaves the state untouched.
 */
#include "setup/windows_version.h"

#include "runtime/setup_kernel_wrappers.h"

FailureCode read_windows_version(SetupState* state) {
  const DWORD version = call_get_version();
  if (version == 0) return kFailVersionQuery;
  state->windows_major = static_cast<std::uint8_t>(version);
  return kSuccess;
}
