/*
 * Prepares the floating-point unit and a fresh StateBlock before any window exists; the shell
 * fields and scene are set before the variable cells are set up and reset.
 */
#include "shell/program_start.h"

#include <cstdint>

#include "formula/variable_cells.h"
#include "render/scene.h"
#include "shell/state_block.h"
#include "shell/state_first_values.h"

void load_program_control_word() {
  const std::uint16_t control_word = 0x133F;
  asm volatile("fninit\n\tfldcw %0" : : "m"(control_word));
}

void set_program_first_values(StateBlock* state) {
  set_shell_first_values(state);
  initialise_scene(state);
  state->significant_digits = 18;
  setup_variable_cells(state);
  reset_variables(state);
}
