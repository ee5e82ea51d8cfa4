// The Start-menu refresh: the programs folder is renamed (its last character
// becomes "Q") and renamed back, so the shell shows the new shortcuts.
#pragma once

#include <windows.h>

#include "runtime/failure_code.h"

// The two moves and the pause between retries, as routines.
struct StartMenuMoves {
  FailureCode (*move)(const char* existing, const char* destination);
  void (*pause)(DWORD milliseconds);
};

inline constexpr int kMoveBackAttempts = 5;
inline constexpr DWORD kMoveBackPause = 200;

// Fails with the bounded copy's code for a path that does not fit, with
// kFailEmptyPath for an empty one, and with MoveFileA's code when the first
// move fails; all of these change nothing. When the move back still fails
// after kMoveBackAttempts tries, kMoveBackPause milliseconds apart, the folder
// is left under its second name: *left_renamed is set and the code is
// MoveFileA's.
FailureCode refresh_start_menu(const char* programs_path, bool* left_renamed);
FailureCode refresh_start_menu_with(const StartMenuMoves& moves, const char* programs_path, bool* left_renamed);
