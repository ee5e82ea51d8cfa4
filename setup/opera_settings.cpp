/*
 * Writes one MIME-type line into a settings file. The value's FolderRefs are expanded against the
 * FolderTable, the line is written through the private-profile API, and the system's cached copy
 * is then flushed.
 */
#include "setup/opera_settings.h"

#include "runtime/setup_kernel_wrappers.h"
#include "setup/folder_refs.h"

namespace {

constexpr char kOperaSection[] = "FILE TYPES";
// Without a folder the system takes the file in the Windows folder.
constexpr char kOperaFile[] = "Opera.ini";

}  // namespace

FailureCode write_opera_mime_line(const char* mime_type, const std::uint8_t* value, const FolderTable& folders) {
  char expanded[kPathSize];
  FailureCode code = expand_folder_refs(&value, folders, expanded);
  if (is_failure(code)) return code;
  code = call_write_private_profile_string(kOperaSection, mime_type, expanded, kOperaFile);
  // A result equal to this call's tag is reported as kFailOperaLine; other failures pass through
  // unchanged.
  if (code == kTagWritePrivateProfileString) return kFailOperaLine;
  if (is_failure(code)) return code;
  // A null section, key and value flush the cached file, and the result of the flush is ignored.
  call_write_private_profile_string(nullptr, nullptr, nullptr, kOperaFile);
  return kSuccess;
}
