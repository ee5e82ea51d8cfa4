// Looking up the shell folders of the FolderTable: the user's "Shell
// Folders" registry values, and SHGetFolderPathA where they fail.
#pragma once

#include <windows.h>

#include <span>

#include "runtime/failure_code.h"
#include "setup/setup_state.h"

// The first of the three codes for folders found neither way, numbered by
// the order of the lookups (Personal, Programs, Desktop).
inline constexpr FailureCode kFailSetupFolderMissing = 0xABCD0000;
inline constexpr FailureCode kFailUninstallerFolderMissing = 0xABCE0000;

// Reads a REG_SZ or REG_EXPAND_SZ value: `raw` gets the text as stored,
// `destination` the path (expanded for REG_EXPAND_SZ); both kPathSize bytes.
// Another type fails with kFailRegistryNotText. A failed close is reported
// before a failed query.
FailureCode read_shell_folder(HKEY root, const char* key_path, const char* value_name, char* raw,
                              char* destination);

// Fills entries 0, 2 and 3 of the state's FolderTable, in the order
// Personal, Programs, Desktop. A folder found neither in the registry nor by
// SHGetFolderPathA (looked for in kFolderPathLibraries; where none has it,
// as when it fails) fails with `first_failure_code` plus its lookup number.
FailureCode fill_folder_table(SetupState* state, FailureCode first_failure_code);
// The same, with SHGetFolderPathA looked for in `libraries`, in order.
FailureCode fill_folder_table_from(std::span<const char* const> libraries, SetupState* state,
                                   FailureCode first_failure_code);
