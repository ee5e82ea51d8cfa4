// The settings of the Open and Save file dialogs: owner, child template,
// filter, title, flags, default extension "qlx", the StateBlock as custom
// data and the hook that puts the program icon on the dialog.
#pragma once

#include <windows.h>
#include <commdlg.h>

struct StateBlock;

inline constexpr DWORD kOpenFileFlags = 0xA18A4;  // explorer, no network button, file and path must exist,
                                                  // template handle, hook, no read-only box
inline constexpr DWORD kSaveFileFlags = 0xA08A6;  // explorer, no network button, path must exist, template
                                                  // handle, hook, no read-only box, ask before overwriting

// `file` is the caller's empty buffer of kPathSize bytes for the chosen path.
void set_open_file_settings(StateBlock* state, char* file, OPENFILENAME_NT4A* settings);
#ifndef QLX_VIEWER  // the viewer saves nothing
void set_save_file_settings(StateBlock* state, char* file, OPENFILENAME_NT4A* settings);
#endif
