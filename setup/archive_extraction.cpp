/*
 * Walks an archive record by record: it joins each NAME to the parent path, makes folders and
 * recurses into them, and writes file bytes straight from the archive.
 */
#include "setup/archive_extraction.h"

#include "runtime/kernel_wrappers.h"
#include "runtime/setup_kernel_wrappers.h"
#include "setup/folder_refs.h"
#include "setup/table_bytes.h"

namespace {

FailureCode write_archive_file(const char* path, const std::uint8_t* data, std::uint32_t size) {
  HANDLE file = nullptr;
  FailureCode code =
      call_create_file(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr, &file);
  if (is_failure(code)) return code;
  DWORD written = 0;
  const FailureCode write = call_write_file_exact(file, data, size, &written, nullptr);
  code = call_close_handle(file);
  // The handle is closed even after a failed write, and a close failure takes precedence over the
  // write's code.
  return is_failure(code) ? code : write;
}

}  // namespace

FailureCode extract_archive(const std::uint8_t** read, const char* parent, const FolderTable& folders) {
  for (;;) {
    const std::uint8_t kind = record_kind(read_table_byte(read));
    if (kind == kRecordEnd) return kSuccess;
    char path[kPathSize];
    FailureCode code = join_path(parent, read, folders, path);
    if (is_failure(code)) return code;
    if (kind == kRecordFolder) {
      call_create_directory(path, nullptr);  // it may exist already
      // The recursion shares *read, so it returns with *read past this folder's end record.
      code = extract_archive(read, path, folders);
    } else {
      const std::uint32_t size = read_table_u32(read);
      const std::uint8_t* data = *read;
      *read += size;
      code = write_archive_file(path, data, size);
    }
    if (is_failure(code)) return code;
  }
}
