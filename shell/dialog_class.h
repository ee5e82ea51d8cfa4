// The dialog class "b": the system dialog class with the program icon. Every
// dialog template of the program names it.
#pragma once

struct StateBlock;

// Loads the program icon (resource 300) into StateBlock.icon and registers
// "b" from the system dialog class (atom 0x8002); a refused registration
// ends the process (fail-fast).
void register_dialog_class(StateBlock* state);
