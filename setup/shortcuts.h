// ShortcutTable: the shell shortcuts a setup program makes, as bytes (tags of
// setup/table_bytes.h). A folder record is 0x03, NAME, child records and an
// end; a link record is 0x01, NAME (the .lnk file in the enclosing folder)
// and TARGET. NAME and TARGET are table strings with FolderRefs; top-level
// folders name FolderTable folders.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"
#include "setup/setup_state.h"

// Initialises COM (S_FALSE fails: the setup programs initialise it only
// here), makes the table's folders (failures ignored) and links depth first,
// stopping at the first link that fails, releases COM, then refreshes the
// Start menu of FolderTable entry 3. Returns the walk's result, or the
// refresh's code when it left the programs folder renamed.
FailureCode create_shortcuts(const std::uint8_t* table, const FolderTable& folders);

// One link file (UTF-8 path, ending ".lnk") pointing at `target`; every
// object obtained is released, and the first failing step's code returned.
FailureCode create_shortcut(const char* link_path, const char* target);
