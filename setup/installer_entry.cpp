// Entry of InstallQuorlax.
#include <windows.h>

#include "setup/installer_data.h"
#include "setup/setup_flow.h"

namespace {

[[noreturn]] void run_installer() { run_setup_flow(installer_program_data()); }

}  // namespace

// The arguments go unused, and the process ends inside run_setup_flow, so WinMain never returns.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { run_installer(); }
