/*
 * Turns a RegistryKeyTable's bytes into registry writes. write_registry_table reads each root
 * byte, and write_registry_records walks that root's records. It recurses into key records with
 * the joined key path and hands value records to write_value_record, which expands FolderRefs in
 * the name and the string data. All of them advance one shared read pointer, so each must consume
 * exactly its record's bytes for the next record to start in the right place.
 */
#include "setup/registry_tables.h"

#include <cstring>

#include "runtime/registry_wrappers.h"
#include "setup/folder_refs.h"
#include "setup/table_bytes.h"

namespace {

// Data of REG_BINARY and REG_DWORD values in the tables: 4 raw bytes.
bool has_raw_data(std::uint8_t type) { return type == REG_BINARY || type == REG_DWORD; }

FailureCode write_value_record(HKEY root, const char* key_path, const std::uint8_t** read,
                               const FolderTable& folders) {
  char name[kPathSize];
  FailureCode code = expand_folder_refs(read, folders, name);
  if (is_failure(code)) return code;
  const std::uint8_t type = read_table_byte(read);
  // REG_BINARY and REG_DWORD data are the next 4 table bytes, written unexpanded, and the read
  // pointer skips past them.
  if (has_raw_data(type)) {
    const std::uint8_t* data = *read;
    *read += 4;
    return write_registry_value(root, key_path, name, type, data, 4);
  }
  char data[kPathSize];
  code = expand_folder_refs(read, folders, data);
  if (is_failure(code)) return code;
  // String data is written with its terminator, e.g. "abc" as 4 bytes.
  return write_registry_value(root, key_path, name, type, reinterpret_cast<const BYTE*>(data),
                              static_cast<DWORD>(std::strlen(data) + 1));
}

// The records of one level, up to and past its end byte.
FailureCode write_registry_records(HKEY root, const char* key_path, const std::uint8_t** read,
                                   const FolderTable& folders) {
  for (;;) {
    const std::uint8_t kind = record_kind(read_table_byte(read));
    // The end byte is already consumed, so the caller continues at the byte after it.
    if (kind == kRecordEnd) return kSuccess;
    FailureCode code = kSuccess;
    if (kind == kRecordFolder) {
      char path[kPathSize];
      // The key's NAME is read from the table and joined to `key_path`, which is null for a key
      // directly under the root.
      code = join_path(key_path, read, folders, path);
      if (is_failure(code)) return code;
      code = write_registry_records(root, path, read, folders);
    } else {
      code = write_value_record(root, key_path, read, folders);
    }
    if (is_failure(code)) return code;
  }
}

}  // namespace

HKEY registry_root(std::uint8_t root_byte) {
  // Root byte 1 gives 0x80000000 (HKEY_CLASSES_ROOT), 2 gives 0x80000001 (HKEY_CURRENT_USER) and 3
  // gives 0x80000002 (HKEY_LOCAL_MACHINE).
  return reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x7FFFFFFFu + root_byte));
}

FailureCode write_registry_table(const std::uint8_t* table, const FolderTable& folders) {
  const std::uint8_t* read = table;
  for (;;) {
    const std::uint8_t root_byte = read_table_byte(&read);
    if (root_byte == kTableRootEnd) return kSuccess;
    // Each root starts with no key path, so its records name keys and values directly under the
    // root.
    const FailureCode code = write_registry_records(registry_root(root_byte), nullptr, &read, folders);
    if (is_failure(code)) return code;
  }
}

FailureCode write_registry_value(HKEY root, const char* key_path, const char* name, DWORD type, const BYTE* data,
                                 DWORD size) {
  HKEY key = nullptr;
  // A null path becomes the empty string, which opens the root itself, as for a value record
  // directly under a root.
  FailureCode code = call_reg_create_key_ex(root, key_path == nullptr ? "" : key_path, 0, nullptr,
                                            REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr);
  if (is_failure(code)) return code;
  const FailureCode set = call_reg_set_value_ex(key, name, 0, type, data, size);
  code = call_reg_close_key(key);
  return is_failure(code) ? code : set;
}
