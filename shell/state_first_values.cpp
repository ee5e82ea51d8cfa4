/*
 * Gives the shell fields their non-zero start values: the scrollbar is off and the colour modes
 * are set, while a scroll position of -1 makes the first scroll update always apply.
 */
#include "shell/state_first_values.h"

#include "shell/state_block.h"

namespace {

constexpr std::int32_t kScrollbarOff = 100;
constexpr std::int32_t kSurfaceByHeight = 100;
constexpr std::int32_t kVectorsBlack = 116;
constexpr std::int32_t kBackgroundWhite = 105;

}  // namespace

void set_shell_first_values(StateBlock* state) {
  state->scroll_option = kScrollbarOff;
  state->scroll_position = -1;  // forces the first scroll update
  state->surface_colour_mode = kSurfaceByHeight;
  state->vector_colour_mode = kVectorsBlack;
  state->background_colour = kBackgroundWhite;
}
