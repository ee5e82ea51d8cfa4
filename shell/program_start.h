// The first steps of the program's start-up, shared by the program, its
// console probe and the tests: the floating-point control word and the
// StateBlock's first values.
#pragma once

struct StateBlock;

// Resets the floating-point unit and loads the program's control word:
// all exceptions masked, 64-bit precision, round to nearest.
void load_program_control_word();

// Gives a fresh StateBlock its first values: the shell's fields, the scene
// with its camera, the number-text digits, and the 58 variable cells with
// their classes, keywords and defaults.
void set_program_first_values(StateBlock* state);
