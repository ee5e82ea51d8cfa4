// The program's logical palette.
#pragma once

struct StateBlock;

// Makes StateBlock.palette: the 20 system entries (0 to 9 and 246 to 255)
// as the system palette holds them, the program's own colours in 10 to 245
// (PC_NOCOLLAPSE), and realises it once on the window DC. Before reading the
// system palette it fills the free system entries with black, so the read is
// clean; when the read fails the system entries are black with
// PC_NOCOLLAPSE. Leaves the window DC's selected palette as it found it.
void build_palette(StateBlock* state);
