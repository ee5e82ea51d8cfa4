/*
 * Finds SHGetFolderPathA in the first listed library that exports it, then calls it and returns
 * the folder path as UTF-8. find_sh_get_folder_path must run first to supply the entry for
 * call_sh_get_folder_path. The caller frees the library afterwards.
 */
#include "runtime/shell_folder_wrappers.h"

#include "runtime/ansi_conversion.h"
#include "runtime/module_wrappers.h"
#include "runtime/setup_calls.h"
#include "runtime/setup_result_checks.h"
#include "runtime/utf8_codec.h"

FailureCode find_sh_get_folder_path(std::span<const char* const> libraries, HMODULE* library,
                                    StdcallEntry* entry) {
  *library = nullptr;
  *entry = nullptr;
  // The code starts as a failure, so an empty list returns kTagLoadLibrary. Otherwise the loop
  // keeps the failure of the last attempt.
  FailureCode code = kTagLoadLibrary;  // an empty list loads nothing
  for (const char* name : libraries) {
    code = call_load_library(name, library);
    if (is_failure(code)) continue;
    code = call_get_proc_address(*library, "SHGetFolderPathA", entry);
    if (!is_failure(code)) return kSuccess;
    call_free_library(*library);
    *library = nullptr;
  }
  return code;
}

FailureCode call_sh_get_folder_path(StdcallEntry entry, HWND owner, int folder, HANDLE token, DWORD flags,
                                    char* destination, std::uint32_t size) {
  wchar_t wide[MAX_PATH];
  CallWord words[] = {as_word(owner), as_word(folder), as_word(token), flags, as_word(&wide[0])};
  CallWord status = 0;
  std::uint32_t written = 0;
  // When a wide entry runs, the path lands in wide directly. Otherwise the ANSI entry fills ansi,
  // which is then widened into wide, so both branches end at the same UTF-8 encoding.
  if (try_wide_entry(kSetupWideStubs, words, &status)) {
    const FailureCode code = check_hresult(status, kTagShGetFolderPath);
    if (is_failure(code)) return code;
  } else {
    char ansi[MAX_PATH];
    words[4] = as_word(&ansi[0]);
    status = invoke_stdcall(entry, words);
    FailureCode code = check_hresult(status, kTagShGetFolderPath);
    if (is_failure(code)) return code;
    code = ansi_to_utf16_bounded(ansi, wide, sizeof wide, &written);
    if (is_failure(code)) return code;
  }
  return encode_utf16_to_utf8_bounded(wide, destination, size, &written);
}
