// Entry of UpdateQuorlax: the installer's run with its own pages, writing
// the installer's files, registry values and shortcuts over what is there.
#include <windows.h>

#include "setup/setup_flow.h"
#include "setup/updater_data.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { run_setup_flow(updater_program_data()); }
