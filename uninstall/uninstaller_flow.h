// The uninstaller's run from start to exit.
#pragma once

#include "uninstall/uninstaller_data.h"

// First the program moves to its copy in the Windows folder and exits (the
// copy does the rest). The copy, or the program itself when no copy could be
// made, shows the question page; on OK the progress page while the folders
// are looked up, the built-in data checked and the registry table, the
// Opera.ini line (Windows 4 and older), the shortcuts and the files removed;
// then the done page. A failure before the removal shows the failure
// message; nothing during it is reported. At exit the copy erases its own
// file on every path, the program in its own folder only after the removal
// ran (after Cancel or a failure it stays, as its uninstall entry and link
// still point to it). The exit code is always 0.
[[noreturn]] void run_uninstaller(const UninstallerData& data);
