// SetupState: the one record that a setup program's run keeps, in the main
// routine's frame for the whole run, with the FolderTable inside it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/paths.h"

// FolderTable: the per-user shell folders that table strings refer to by
// FolderRef. Entry 1 is never filled and no table refers to it.
struct FolderEntry {
  std::uint32_t length;  // bytes, without the terminator
  const char* path;      // UTF-8, in one of SetupState's path buffers
};

inline constexpr std::uint8_t kFolderPersonal = 0;  // the user's documents folder; the install root
inline constexpr std::uint8_t kFolderDesktop = 2;
inline constexpr std::uint8_t kFolderPrograms = 3;  // the Start menu's programs folder
inline constexpr std::uint32_t kFolderCount = 4;

struct FolderTable {
  FolderEntry entries[kFolderCount];
};

struct SetupState {
  HWND main_window;           // the frame window; owner of the failure box
  HINSTANCE instance;
  HWND current_page;
  std::int32_t page_result;   // 0 before a page exists, -1 while it waits, else the last command id
  std::uint8_t flags;         // bit 0: a full installation was found (viewer installer)
  std::uint8_t windows_major; // 4 or less selects the per-machine tables and the Opera.ini line
  FolderTable folder_table;
  char personal_raw[kPathSize];  // as the registry holds it
  char personal_path[kPathSize]; // as FolderRefs use it
  char programs_raw[kPathSize];
  char programs_path[kPathSize];
  char desktop_raw[kPathSize];
  char desktop_path[kPathSize];
};
