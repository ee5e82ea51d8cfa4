// Writing out a setup archive: a tree of folder and file records (tags of
// setup/table_bytes.h). A folder record is the tag 0x03 and its NAME, then
// its children and an end record; a file record is the tag 0x01, its NAME, a
// 4-byte little-endian size and that many bytes of data, stored raw. NAMEs
// are table strings with FolderRefs (setup/folder_refs.h); the top level
// names FolderTable folders.
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"
#include "setup/setup_state.h"

// Extracts the level at *read under `parent` (null at the top level) and
// moves *read past its end record. Folders are made with their failure
// ignored; files are created anew (CREATE_ALWAYS) and written with one call.
// The first file that cannot be created, written or closed stops everything
// with its code; what was written before stays.
FailureCode extract_archive(const std::uint8_t** read, const char* parent, const FolderTable& folders);
