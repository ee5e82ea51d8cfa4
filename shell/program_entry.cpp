// Entry of the graphing program.
#include <windows.h>

#include "shell/program_run.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { run_program(); }
