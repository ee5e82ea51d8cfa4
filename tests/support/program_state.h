// A StateBlock prepared as the program's start-up prepares it, for tests that
// run statements and documents.
#pragma once

struct StateBlock;

// Loads the program's control word and returns a fresh block with its first
// values, its scene and its variable cells at their defaults.
StateBlock* make_program_state();
