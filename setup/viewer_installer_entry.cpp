// Entry of InstallQuorlaxViewer: the installer's run with the viewer's data,
// which adds the probe for a full program.
#include <windows.h>

#include "setup/setup_flow.h"
#include "setup/viewer_installer_data.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { run_setup_flow(viewer_installer_program_data()); }
