// Removing what a RegistryKeyTable (setup/registry_tables.h) wrote: its
// values, then each key of the table that they leave empty.
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/failure_code.h"
#include "setup/setup_state.h"

// Walks the roots in order and their records depth first. A value record
// deletes its value; a key record walks its children, then deletes the key
// when it holds no values and no subkeys. Only the last level of a
// multi-level key name is ever deleted, so the levels inside it stay, and a
// key that is missing is never created. Every failure is ignored.
void delete_registry_table(const std::uint8_t* table, const FolderTable& folders);

// Opens the key (it is not created when missing: that fails with the open's
// code) and deletes the value; a failed close is reported before a failed
// delete.
FailureCode delete_registry_value(HKEY root, const char* key_path, const char* name);
