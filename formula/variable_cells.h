// The 58 variable cells: their setup, their defaults and their marks.
#pragma once

#include "formula/variable_cell.h"

struct StateBlock;

// Gives every cell its class and keyword record. Called once at start-up.
void setup_variable_cells(StateBlock* state);

// Writes every cell's default value (all but `time`) and clears the binding
// flags of all but `time`; points the colour expressions at byheight and
// black. Called at start-up and before every run of a document.
void reset_variables(StateBlock* state);

// Clears the mark byte of all 58 cells.
void clear_cell_marks(StateBlock* state);

// The default value of a cell (undefined for `time`, which is never reset).
double variable_default(CellIndex cell);
