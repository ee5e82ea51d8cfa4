// RemovalList: the files and folders an uninstaller deletes, as bytes in the
// archive's record scheme without sizes or data (setup/table_bytes.h). A
// folder record is 0x03, NAME, its child records and an end byte; a file
// record is 0x01 and NAME. NAMEs are table strings with FolderRefs
// (setup/folder_refs.h); top-level records name FolderTable folders.
#pragma once

#include <cstdint>

#include "setup/setup_state.h"

// Walks the level at *read depth first in list order and moves *read past
// its end byte: files are deleted, and each folder below the top level is
// removed after its children, when it has become empty. Every failure is
// ignored: what cannot be deleted stays, and so does each folder holding it.
// `parent` is null at the top level, whose folders are never removed.
void delete_listed_files(const std::uint8_t** read, const char* parent, const FolderTable& folders);
