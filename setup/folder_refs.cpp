/*
 * Expands FolderRefs in two passes over the same bytes. A measure checks every reference and sizes
 * the result, and then a copy relies on that check. join_path adds a parent and a separator.
 */
#include "setup/folder_refs.h"

#include <cstring>

namespace {

const FolderEntry* referenced_folder(const FolderTable& folders, std::uint8_t entry) {
  // An entry past kFolderCount and an entry with no path are both unknown.
  if (entry >= kFolderCount || folders.entries[entry].path == nullptr) return nullptr;
  return &folders.entries[entry];
}

// Measures the expansion of `source` (terminator included) and finds its end.
FailureCode measure_expansion(const std::uint8_t* source, const FolderTable& folders, std::uint32_t* size,
                              const std::uint8_t** end) {
  // Starts at 1 for the terminator: with entry 2 of length 4, the bytes FF 02 'a' give 1 + 4 + 1 =
  // 6.
  std::uint32_t total = 1;
  const std::uint8_t* p = source;
  while (*p != 0) {
    if (*p == kFolderRefEscape) {
      const FolderEntry* folder = referenced_folder(folders, p[1]);
      if (folder == nullptr) return kFailUnknownFolderRef;
      total += folder->length;
      p += 2;
    } else {
      ++total;
      ++p;
    }
  }
  *size = total;
  *end = p + 1;
  return kSuccess;
}

}  // namespace

FailureCode expand_folder_refs(const std::uint8_t** read, const FolderTable& folders, char* destination) {
  std::uint32_t size = 0;
  const std::uint8_t* end = nullptr;
  const FailureCode code = measure_expansion(*read, folders, &size, &end);
  if (is_failure(code)) return code;
  // Checked before writing, so nothing reaches destination on failure; a size of exactly kPathSize
  // fits, since it counts the terminator.
  if (size > kPathSize) return kFailPathTooLong;
  char* out = destination;
  for (const std::uint8_t* p = *read; *p != 0;) {
    if (*p == kFolderRefEscape) {
      // No check needed: the measure already accepted every reference.
      const FolderEntry& folder = folders.entries[p[1]];
      std::memcpy(out, folder.path, folder.length);
      out += folder.length;
      p += 2;
    } else {
      *out++ = static_cast<char>(*p++);
    }
  }
  *out = 0;
  *read = end;
  return kSuccess;
}

FailureCode join_path(const char* parent, const std::uint8_t** read, const FolderTable& folders,
                      char* destination) {
  if (parent == nullptr) return expand_folder_refs(read, folders, destination);
  char name[kPathSize];
  const FailureCode code = expand_folder_refs(read, folders, name);
  if (is_failure(code)) return code;
  const std::size_t parent_length = std::strlen(parent);
  const std::size_t name_length = std::strlen(name);
  // Parent, separator, name and terminator: a parent of 10 and a name of 5 need 17 bytes.
  if (parent_length + 1 + name_length + 1 > kPathSize) return kFailPathTooLong;
  std::memcpy(destination, parent, parent_length);
  destination[parent_length] = '\\';
  std::memcpy(destination + parent_length + 1, name, name_length + 1);
  return kSuccess;
}
