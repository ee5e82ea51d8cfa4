// StateBlock fields of the menu commands' dialogs.
#pragma once

#include <cstdint>

// Indices of CommandFields::dialog_scratch.
inline constexpr int kScratchSurface = 0;
inline constexpr int kScratchVector = 1;
inline constexpr int kScratchBackground = 2;

struct CommandFields {
  // The colour codes being chosen in an open Color or Background dialog;
  // they become the real codes only on OK.
  std::int32_t dialog_scratch[3];
};
