// Statement-level nodes: assignment, tuple, error and graph statement.
#pragma once

#include "formula/node_kinds.h"

// The evaluate operation of AssignmentNode. Evaluates the right side and
// stores it in the cell (clearing its binding flags); returns the value.
// graph3d.color and graph3d.vectorcolor also keep the right side as written
// in the colour-expression fields; when it is not a colour record, the cell
// receives 2 (colour by expression) instead.
long double assign_variable(StateBlock* state, const AssignmentNode* assignment);
