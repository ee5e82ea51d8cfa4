#include "setup/start_menu_refresh.h"

#include "runtime/paths.h"
#include "runtime/setup_kernel_wrappers.h"

FailureCode refresh_start_menu(const char* programs_path, bool* left_renamed) {
  return refresh_start_menu_with({call_move_file, call_sleep}, programs_path, left_renamed);
}

FailureCode refresh_start_menu_with(const StartMenuMoves& moves, const char* programs_path, bool* left_renamed) {
  *left_renamed = false;
  if (programs_path == nullptr) return kFailEmptyPath;
  char renamed[kPathSize];
  std::uint32_t length_plus_one = 0;
  FailureCode code = copy_string_bounded(renamed, programs_path, &length_plus_one);
  if (is_failure(code)) return code;
  if (length_plus_one == 1) return kFailEmptyPath;
  renamed[length_plus_one - 2] = 'Q';
  code = moves.move(programs_path, renamed);
  if (is_failure(code)) return code;
  // A file held open in the menu can make the move back fail for a moment;
  // the user's whole menu must not stay under the other name unreported.
  for (int attempt = 1;; ++attempt) {
    code = moves.move(renamed, programs_path);
    if (!is_failure(code)) return kSuccess;
    if (attempt == kMoveBackAttempts) break;
    moves.pause(kMoveBackPause);
  }
  *left_renamed = true;
  return code;
}
