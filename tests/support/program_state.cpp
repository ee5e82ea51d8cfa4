#include "support/program_state.h"

#include <cstdint>

#include "formula/variable_cells.h"
#include "render/scene.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"
#include "shell/state_first_values.h"

StateBlock* make_program_state() {
  const std::uint16_t control_word = 0x133F;  // 64-bit precision, nearest, all masked
  asm volatile("fninit\n\tfldcw %0" : : "m"(control_word));
  StateBlock* state = create_state_block();
  set_shell_first_values(state);
  initialise_scene(state);
  state->significant_digits = 18;
  setup_variable_cells(state);
  reset_variables(state);
  return state;
}
