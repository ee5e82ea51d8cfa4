/*
 * Advances a read cursor past table strings and whole records of RemovalLists and
 * RegistryKeyTables without acting on them. The level skippers recurse into folder records, so
 * each nested level ends at its own end byte.
 */
#include "uninstall/table_skipping.h"

#include <windows.h>

#include "setup/folder_refs.h"
#include "setup/table_bytes.h"

void skip_table_string(const std::uint8_t** read) {
  // An escape byte and the byte after it are stepped over together, so a FolderRef byte of 0 never
  // ends the string.
  const std::uint8_t* p = *read;
  while (*p != 0) p += *p == kFolderRefEscape ? 2 : 1;
  *read = p + 1;
}

void skip_removal_records(const std::uint8_t** read) {
  for (;;) {
    const std::uint8_t kind = record_kind(read_table_byte(read));
    if (kind == kRecordEnd) return;
    skip_table_string(read);
    if (kind == kRecordFolder) skip_removal_records(read);
  }
}

void skip_registry_value_data(const std::uint8_t** read) {
  const std::uint8_t type = read_table_byte(read);
  if (type == REG_BINARY || type == REG_DWORD) {
    *read += 4;
  } else {
    skip_table_string(read);
  }
}

void skip_registry_records(const std::uint8_t** read) {
  for (;;) {
    const std::uint8_t kind = record_kind(read_table_byte(read));
    if (kind == kRecordEnd) return;
    skip_table_string(read);
    if (kind == kRecordFolder) {
      skip_registry_records(read);
    } else {
      skip_registry_value_data(read);
    }
  }
}
