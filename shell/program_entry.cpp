// Entry of the graphing program.
#include <windows.h>

#include "runtime/pool_allocator.h"
#include "shell/state_block.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  StateBlock* state = create_state_block();
  (void)state;
  return 0;
}
