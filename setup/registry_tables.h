// RegistryKeyTable: the registry keys and values a setup program writes (and
// its uninstaller deletes), as bytes.
//
// The table is a list of roots, each a root byte (1 HKEY_CLASSES_ROOT,
// 2 HKEY_CURRENT_USER, 3 HKEY_LOCAL_MACHINE; 0 ends the table) followed by
// its records and an end byte. A key record is the tag 0x03, its NAME (one or
// more levels joined by backslashes), child records and an end byte; a value
// record is the tag 0x01, its NAME ("" for the default value), a type byte
// and the data: exactly 4 raw bytes for REG_BINARY and REG_DWORD, otherwise a
// zero-terminated string. NAMEs and string data are table strings with
// FolderRefs (setup/folder_refs.h).
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/failure_code.h"
#include "setup/setup_state.h"

inline constexpr std::uint8_t kTableRootEnd = 0;

// The predefined key of a root byte: 0x7FFFFFFF + the byte.
HKEY registry_root(std::uint8_t root_byte);

// Walks the roots in order and their records depth first; a key comes into
// being with its first value. The first failure ends the walk.
FailureCode write_registry_table(const std::uint8_t* table, const FolderTable& folders);

// Creates or opens the key and sets the value (name and string data UTF-8);
// a failed close is reported before a failed set.
FailureCode write_registry_value(HKEY root, const char* key_path, const char* name, DWORD type, const BYTE* data,
                                 DWORD size);
