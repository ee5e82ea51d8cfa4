/*
 * Undoes a RegistryKeyTable. delete_registry_table reads each root byte and walks that root's
 * records with delete_registry_records, which recurses into key records and deletes value records.
 * All of them advance one cursor through the table, and the skip helpers keep that cursor aligned
 * when a name cannot be used.
 */
#include "uninstall/registry_removal.h"

#include "runtime/registry_wrappers.h"
#include "setup/folder_refs.h"
#include "setup/registry_tables.h"
#include "setup/table_bytes.h"
#include "uninstall/table_skipping.h"

namespace {

// The records of one level, up to and past its end byte.
void delete_registry_records(HKEY root, const char* key_path, const std::uint8_t** read,
                             const FolderTable& folders) {
  for (;;) {
    const std::uint8_t kind = record_kind(read_table_byte(read));
    if (kind == kRecordEnd) return;
    const std::uint8_t* name = *read;
    skip_table_string(read);
    if (kind == kRecordFolder) {
      char path[kPathSize];
      if (is_failure(join_path(key_path, &name, folders, path))) {
        // The unread subtree is skipped, so the next record starts at the cursor.
        skip_registry_records(read);
        continue;
      }
      delete_registry_records(root, path, read, folders);
      delete_registry_key_if_empty(root, path);
    } else {
      // The data is always read past, whether or not the value is then deleted.
      skip_registry_value_data(read);
      char expanded[kPathSize];
      if (!is_failure(expand_folder_refs(&name, folders, expanded))) {
        // A value at the root level has no key path; an empty subkey name opens the root key
        // itself.
        delete_registry_value(root, key_path == nullptr ? "" : key_path, expanded);
      }
    }
  }
}

}  // namespace

void delete_registry_table(const std::uint8_t* table, const FolderTable& folders) {
  const std::uint8_t* read = table;
  for (;;) {
    const std::uint8_t root_byte = read_table_byte(&read);
    if (root_byte == kTableRootEnd) return;
    delete_registry_records(registry_root(root_byte), nullptr, &read, folders);
  }
}

FailureCode delete_registry_value(HKEY root, const char* key_path, const char* name) {
  HKEY key = nullptr;
  FailureCode code = call_reg_open_key_ex(root, key_path, 0, KEY_SET_VALUE, &key);
  if (is_failure(code)) return code;
  const FailureCode deleted = call_reg_delete_value(key, name);
  code = call_reg_close_key(key);
  return is_failure(code) ? code : deleted;
}
