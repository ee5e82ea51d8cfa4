/*
 * Creates the shell shortcuts listed in a ShortcutTable. create_shortcuts brackets the walk with
 * COM initialisation. create_table_links recurses through folder records and builds each path from
 * its parent's path. create_shortcut makes each .lnk file through a shell link object and its
 * IPersistFile interface. The read pointer is shared across the recursion, so each record must be
 * consumed whole before the next one.
 */
#include "setup/shortcuts.h"

#include "runtime/com_wrappers.h"
#include "runtime/setup_kernel_wrappers.h"
#include "runtime/shell_link_wrappers.h"
#include "setup/folder_refs.h"
#include "setup/start_menu_refresh.h"
#include "setup/table_bytes.h"

namespace {

FailureCode create_table_links(const std::uint8_t** read, const char* parent, const FolderTable& folders) {
  for (;;) {
    const std::uint8_t kind = record_kind(read_table_byte(read));
    if (kind == kRecordEnd) return kSuccess;
    char path[kPathSize];
    // Folder and link records both begin with a NAME joined to the parent path, and the parent is
    // null at the top level.
    FailureCode code = join_path(parent, read, folders, path);
    if (is_failure(code)) return code;
    if (kind == kRecordFolder) {
      // The result is ignored, so a folder that already exists does not stop the walk.
      call_create_directory(path, nullptr);  // the desktop and the programs folder exist
      code = create_table_links(read, path, folders);
    } else {
      char target[kPathSize];
      code = expand_folder_refs(read, folders, target);
      if (is_failure(code)) return code;
      code = create_shortcut(path, target);
    }
    if (is_failure(code)) return code;
  }
}

}  // namespace

FailureCode create_shortcut(const char* link_path, const char* target) {
  ShellLink link;
  FailureCode code = create_shell_link(&link);
  if (is_failure(code)) return code;
  IPersistFile* file = nullptr;
  code = call_query_persist_file(link.object, &file);
  if (!is_failure(code)) code = call_shell_link_set_path(link, target);
  // With FALSE, the link object does not keep link_path as its current file.
  if (!is_failure(code)) code = call_persist_file_save(file, link_path, FALSE);
  // The interface is released only if the query returned one; the link object is released in every
  // case once it was created.
  if (file != nullptr) call_release(file);
  call_release(link.object);
  return code;
}

FailureCode create_shortcuts(const std::uint8_t* table, const FolderTable& folders) {
  FailureCode code = call_co_initialize(nullptr);
  if (is_failure(code)) return code;
  const std::uint8_t* read = table;
  code = create_table_links(&read, nullptr, folders);
  call_co_uninitialize();
  bool left_renamed = false;
  const FailureCode refresh = refresh_start_menu(folders.entries[kFolderPrograms].path, &left_renamed);
  // Unless the programs folder stayed renamed, a refresh failure is dropped and the walk's result
  // stands.
  return left_renamed ? refresh : code;
}
