/*
 * Prepares a state block in start-up order: control word, new block, then first values.
 */
#include "support/program_state.h"

#include "runtime/pool_allocator.h"
#include "shell/program_start.h"

StateBlock* make_program_state() {
  load_program_control_word();
  StateBlock* state = create_state_block();
  set_program_first_values(state);
  return state;
}
