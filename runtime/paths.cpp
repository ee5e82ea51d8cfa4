/*
 * Bounded copy and append into path buffers of kPathSize bytes. It also sets the current directory
 * to a folder, cut from the program's own path or from a given file path.
 */
#include "runtime/paths.h"

#include "runtime/kernel_wrappers.h"

FailureCode append_string_bounded(char* destination, const char* source, std::uint32_t* length_plus_one) {
  *length_plus_one = 0;
  std::uint32_t end = 0;
  while (end < kPathSize && destination[end] != 0) ++end;
  if (end == kPathSize) return kFailPathUnterminated;
  for (std::uint32_t i = 0;; ++i) {
    // Checked before each store, so the NUL can land at most at kPathSize - 1. A source of 0x5FF
    // bytes fits an empty destination with its NUL; one of 0x600 bytes stops here.
    if (end + i == kPathSize) return kFailPathTooLong;
    destination[end + i] = source[i];
    if (source[i] == 0) {
      *length_plus_one = end + i + 1;
      return kSuccess;
    }
  }
}

FailureCode copy_string_bounded(char* destination, const char* source, std::uint32_t* length_plus_one) {
  // An empty destination makes the append start at offset 0.
  destination[0] = 0;
  return append_string_bounded(destination, source, length_plus_one);
}

bool cut_path_to_folder(char* path) {
  char* last = nullptr;
  for (char* p = path; *p != 0; ++p) {
    if (*p == '\\') last = p;
  }
  if (last == nullptr) return false;
  // A backslash at the start or after a drive colon is kept. "C:\a.txt" becomes "C:\" and "\a.txt"
  // becomes "\", not the drive-relative "C:" or an empty text.
  const bool root = last == path || last[-1] == ':';
  last[root ? 1 : 0] = 0;
  return true;
}

void set_directory_to_program_folder() {
  char path[kPathSize];
  std::uint32_t written = 0;
  // The null module is the program's own executable.
  if (is_failure(get_module_file_name_utf8(nullptr, path, sizeof path, &written))) return;
  if (!cut_path_to_folder(path)) return;
  call_set_current_directory(path);
}

void set_directory_to_file_folder(const char* path) {
  char folder[kPathSize];
  std::uint32_t length_plus_one = 0;
  if (is_failure(copy_string_bounded(folder, path, &length_plus_one))) return;
  if (!cut_path_to_folder(folder)) return;
  call_set_current_directory(folder);
}
