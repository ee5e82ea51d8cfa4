// Entry of uninstal.exe, in its two builds: the full product's and, with
// QLX_VIEWER, the viewer's.
#include <windows.h>

#include "uninstall/uninstaller_data.h"
#include "uninstall/uninstaller_flow.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
#ifdef QLX_VIEWER
  run_uninstaller(viewer_uninstaller_data());
#else
  run_uninstaller(full_uninstaller_data());
#endif
}
