// The shell's first values of the StateBlock, given at start-up before
// anything else runs (the block is zero-filled; every other shell field
// starts at 0).
#pragma once

struct StateBlock;

void set_shell_first_values(StateBlock* state);
