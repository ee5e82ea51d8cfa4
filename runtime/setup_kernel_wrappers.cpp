/*
 * Setup-side KERNEL32 calls that take or return UTF-8 text. Calls that only take text go through
 * call_setup, wide entry first with the ANSI function as fallback. The two that return text try
 * the wide stub directly, then fall back to the ANSI function and convert its answer through
 * UTF-16 to UTF-8 with ansi_result_to_utf8. The remaining calls pass no text and call Windows
 * directly with a result check.
 */
#include "runtime/setup_kernel_wrappers.h"

#include "runtime/ansi_conversion.h"
#include "runtime/fixed_text_copy.h"
#include "runtime/kernel_wrappers.h"
#include "runtime/result_checks.h"
#include "runtime/setup_calls.h"
#include "runtime/utf8_codec.h"

namespace {

// Texts that Windows writes for these wrappers come through buffers of this
// size: 1024 bytes on the ANSI road, 512 characters on the wide one.
constexpr std::uint32_t kReturnedTextSize = 1024;

// word_count picks how many of the two words are passed (1 for RemoveDirectory), so the stub for
// that argument count is used; the path is the only text word.
FailureCode call_with_one_path(StdcallEntry function, FailureCode tag, const char* path, CallWord second,
                               std::uint32_t word_count) {
  CallWord words[] = {as_word(path), second};
  const TextArgument texts[] = {{&words[0], TextKind::kText}};
  CallWord result = 0;
  return call_setup({function, CallForm::kWideFirst, check_result_nonzero, tag}, std::span(words, word_count),
                    texts, &result);
}

// An ANSI text that Windows returned, as UTF-8 within the caller's size.
FailureCode ansi_result_to_utf8(const char* ansi, char* destination, std::uint32_t size) {
  // 1024 UTF-16 units hold what a 1024-byte ANSI buffer can return, as each ANSI character becomes
  // one unit.
  wchar_t utf16[kReturnedTextSize];
  std::uint32_t written = 0;
  const FailureCode code = ansi_to_utf16_bounded(ansi, utf16, sizeof utf16, &written);
  if (is_failure(code)) return code;
  return encode_utf16_to_utf8_bounded(utf16, destination, size, &written);
}

}  // namespace

FailureCode call_create_directory(const char* path, SECURITY_ATTRIBUTES* security) {
  return call_with_one_path(entry_of(&CreateDirectoryA), kTagCreateDirectory, path, as_word(security), 2);
}

FailureCode call_remove_directory(const char* path) {
  return call_with_one_path(entry_of(&RemoveDirectoryA), kTagRemoveDirectory, path, 0, 1);
}

FailureCode check_exact_write(FailureCode write_code, DWORD count, DWORD written) {
  if (is_failure(write_code)) return write_code;
  if (written == count) return kSuccess;
  SetLastError(kFailShortWrite);
  return kTagWriteFile;
}

FailureCode call_write_file_exact(HANDLE file, const void* data, DWORD count, DWORD* written,
                                  OVERLAPPED* overlapped) {
  *written = 0;
  const FailureCode code = call_write_file(file, data, count, written, overlapped);
  return check_exact_write(code, count, *written);
}

FailureCode call_create_process(const char* application, const char* command_line,
                                SECURITY_ATTRIBUTES* process_security, SECURITY_ATTRIBUTES* thread_security,
                                BOOL inherit_handles, DWORD flags, void* environment, const char* directory,
                                STARTUPINFOA* startup, PROCESS_INFORMATION* result) {
  CallWord words[] = {as_word(application),  as_word(command_line), as_word(process_security),
                      as_word(thread_security), as_word(inherit_handles), flags,
                      as_word(environment),  as_word(directory),    as_word(startup),
                      as_word(result)};
  // The application name, command line and current directory are the text words; environment and
  // startup pass unchanged.
  const TextArgument texts[] = {
      {&words[0], TextKind::kText}, {&words[1], TextKind::kText}, {&words[7], TextKind::kText}};
  CallWord value = 0;
  return call_setup({entry_of(&CreateProcessA), CallForm::kWideFirst, check_result_nonzero, kTagCreateProcess},
                    words, texts, &value);
}

FailureCode call_resume_thread(HANDLE thread) {
  // ResumeThread is called directly, with no wide road, since no text passes.
  return check_result_not_invalid(ResumeThread(thread), kTagResumeThread);
}

FailureCode call_expand_environment_strings(const char* source, char* destination, std::uint32_t size) {
  FixedTextCopy text;
  FailureCode code = widen_text_copy(source, &text);
  if (is_failure(code)) return code;
  // The wide road gets 512 units, the same 1024 bytes as the ANSI buffer; the size word counts
  // characters.
  wchar_t wide[kReturnedTextSize / 2];
  CallWord words[] = {as_word(text.wide), as_word(&wide[0]), kReturnedTextSize / 2};
  CallWord length = 0;
  if (try_wide_entry(kSetupWideStubs, words, &length)) {
    // The returned length includes the terminator, so 512 still fits and only a larger required
    // size fails; a 600-character expansion, for example, returns 601.
    if (length == 0) return kTagExpandEnvironmentStrings;
    if (length > kReturnedTextSize / 2) return kFailReturnedTextTooLong;
    std::uint32_t written = 0;
    return encode_utf16_to_utf8_bounded(wide, destination, size, &written);
  }
  code = narrow_text_copy(&text);
  if (is_failure(code)) return code;
  char ansi[kReturnedTextSize];
  // The last error is cleared so that, after a zero length, it comes from this call and not from
  // an earlier one.
  clear_last_error();
  length = ExpandEnvironmentStringsA(text.ansi, ansi, kReturnedTextSize);
  if (length == 0) return kTagExpandEnvironmentStrings;
  if (length > kReturnedTextSize) return kFailReturnedTextTooLong;
  return ansi_result_to_utf8(ansi, destination, size);
}

FailureCode call_get_windows_directory(char* destination, std::uint32_t size) {
  wchar_t wide[kReturnedTextSize / 2];
  CallWord words[] = {as_word(&wide[0]), kReturnedTextSize / 2};
  CallWord length = 0;
  if (try_wide_entry(kSetupWideStubs, words, &length)) {
    if (length == 0) return kTagGetWindowsDirectory;
    // On success GetWindowsDirectory's length leaves out the terminator, so at most 511 fits; 512
    // or more is the size it would need.
    if (length >= kReturnedTextSize / 2) return kFailReturnedTextTooLong;
    std::uint32_t written = 0;
    return encode_utf16_to_utf8_bounded(wide, destination, size, &written);
  }
  char ansi[kReturnedTextSize];
  clear_last_error();
  length = GetWindowsDirectoryA(ansi, kReturnedTextSize);
  if (length == 0) return kTagGetWindowsDirectory;
  if (length >= kReturnedTextSize) return kFailReturnedTextTooLong;
  return ansi_result_to_utf8(ansi, destination, size);
}

FailureCode call_write_private_profile_string(const char* section, const char* key, const char* value,
                                              const char* file) {
  CallWord words[] = {as_word(section), as_word(key), as_word(value), as_word(file)};
  // All four arguments are text words, each entry pointing at its word in words.
  const TextArgument texts[] = {{&words[0], TextKind::kText},
                                {&words[1], TextKind::kText},
                                {&words[2], TextKind::kText},
                                {&words[3], TextKind::kText}};
  CallWord result = 0;
  return call_setup({entry_of(&WritePrivateProfileStringA), CallForm::kWideFirst, check_result_nonzero,
                     kTagWritePrivateProfileString},
                    words, texts, &result);
}

// GetVersion and Sleep report no failure, so no check applies.
DWORD call_get_version() { return GetVersion(); }

void call_sleep(DWORD milliseconds) { Sleep(milliseconds); }
