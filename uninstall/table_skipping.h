// Moving past parts of the setup byte tables without acting on them, for the
// uninstaller's walkers, which go on after a record they cannot use.
#pragma once

#include <cstdint>

// Past a table string: its bytes up to the terminator, where a FolderRef's
// entry byte is never taken as one.
void skip_table_string(const std::uint8_t** read);

// Past the rest of a RemovalList level, up to and past its end byte.
void skip_removal_records(const std::uint8_t** read);

// Past a registry value record's type and data (4 raw bytes for REG_BINARY
// and REG_DWORD, otherwise a string).
void skip_registry_value_data(const std::uint8_t** read);

// Past the rest of a RegistryKeyTable level, up to and past its end byte.
void skip_registry_records(const std::uint8_t** read);
