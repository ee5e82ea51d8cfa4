/*
 * Deletes what a RemovalList names, depth first, moving one read cursor through the bytes. When a
 * path cannot be built, a folder's children are skipped so that the cursor stays on record
 * boundaries.
 */
#include "uninstall/file_removal.h"

#include "runtime/setup_kernel_wrappers.h"
#include "setup/folder_refs.h"
#include "setup/table_bytes.h"
#include "uninstall/table_skipping.h"

void delete_listed_files(const std::uint8_t** read, const char* parent, const FolderTable& folders) {
  for (;;) {
    const std::uint8_t kind = record_kind(read_table_byte(read));
    if (kind == kRecordEnd) return;
    const std::uint8_t* name = *read;
    skip_table_string(read);
    char path[kPathSize];
    if (is_failure(join_path(parent, &name, folders, path))) {
      // A path that cannot be made names nothing to delete, nor does any
      // path below it.
      if (kind == kRecordFolder) skip_removal_records(read);
      continue;
    }
    if (kind != kRecordFolder) {
      call_delete_file(path);
      continue;
    }
    // Children go first, so the folder can be empty by the time it is removed.
    delete_listed_files(read, path, folders);
    if (parent != nullptr) call_remove_directory(path);
  }
}
