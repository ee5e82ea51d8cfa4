// The installer's run from start to exit, shared by the setup programs whose
// flow is the installer's (the installer and the updater).
#pragma once

#include "setup/setup_program_data.h"

// Welcome page; on OK the progress page while the folders are looked up, the
// built-in data checked, the archive written, the registry table, the
// numbered Netscape value, the Opera.ini line (Windows 4 and older) and the
// shortcuts made; then the done page. Any answer but OK at the welcome page
// exits without changing anything; the first failure shows the failure box.
// The exit code is 0 on every path.
[[noreturn]] void run_setup_flow(const SetupProgramData& data);
