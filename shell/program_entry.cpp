// Entry of the graphing program.
#include <windows.h>

#include "runtime/pool_allocator.h"
#include "shell/program_start.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  load_program_control_word();
  StateBlock* state = create_state_block();
  set_program_first_values(state);
  return 0;
}
