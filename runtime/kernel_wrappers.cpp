/*
 * Wraps KERNEL32 calls for files, modules, the current directory, threads, time and exit, plus two
 * routines that deliver the command line and a module's file name as UTF-8. Calls that take a path
 * go through call_program. The two UTF-8 routines instead try the wide entry with
 * try_program_wide_entry, and when that is unavailable they call the ANSI function and widen its
 * text. Both branches therefore end with UTF-16, which is then encoded to UTF-8.
 */
#include "runtime/kernel_wrappers.h"

#include "runtime/ansi_conversion.h"
#include "runtime/fail_fast_entry.h"
#include "runtime/memory_wrappers.h"
#include "runtime/program_calls.h"
#include "runtime/result_checks.h"
#include "runtime/scratch_heap.h"
#include "runtime/utf8_codec.h"

FailureCode call_close_handle(HANDLE handle) { return check_result_nonzero(CloseHandle(handle), kTagCloseHandle); }

FailureCode call_create_file(const char* name, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                             DWORD disposition, DWORD attributes, HANDLE template_file, HANDLE* result) {
  CallWord words[] = {as_word(name),        access,     share, as_word(security),
                      disposition,          attributes, as_word(template_file)};
  const TextArgument texts[] = {{&words[0], TextKind::kText}};
  CallWord value = 0;
  // CreateFile fails with INVALID_HANDLE_VALUE, not null, so the check is for the invalid value.
  const FailureCode code = call_program(
      {entry_of(&CreateFileA), CallForm::kWideFirst, check_result_not_invalid, kTagCreateFile}, words, texts, &value);
  *result = from_word<HANDLE>(value);
  return code;
}

FailureCode try_get_module_handle(const char* name, HMODULE* result) {
  CallWord words[] = {as_word(name)};
  const TextArgument texts[] = {{&words[0], TextKind::kText}};
  CallWord value = 0;
  const FailureCode code = call_program(
      {entry_of(&GetModuleHandleA), CallForm::kWideFirst, check_result_nonzero, kTagGetModuleHandle}, words, texts,
      &value);
  *result = from_word<HMODULE>(value);
  return code;
}

HMODULE call_get_module_handle(const char* name) {
  HMODULE result;
  stop_if_failed(try_get_module_handle(name, &result), __builtin_return_address(0));
  return result;
}

FailureCode call_read_file(HANDLE file, void* buffer, DWORD size, DWORD* read, OVERLAPPED* overlapped) {
  return check_result_nonzero(ReadFile(file, buffer, size, read, overlapped), kTagReadFile);
}

FailureCode call_set_current_directory(const char* path) {
  CallWord words[] = {as_word(path)};
  const TextArgument texts[] = {{&words[0], TextKind::kText}};
  CallWord value = 0;
  return call_program({entry_of(&SetCurrentDirectoryA), CallForm::kWideFirst, check_result_nonzero,
                       kTagSetCurrentDirectory},
                      words, texts, &value);
}

FailureCode try_set_thread_priority(HANDLE thread, int priority) {
  return check_result_nonzero(SetThreadPriority(thread, priority), kTagSetThreadPriority);
}

void call_set_thread_priority(HANDLE thread, int priority) {
  stop_if_failed(try_set_thread_priority(thread, priority), __builtin_return_address(0));
}

// This is a pseudo-handle for the calling thread, and it need not be closed.
HANDLE call_get_current_thread() { return GetCurrentThread(); }

DWORD call_get_tick_count() { return GetTickCount(); }

void call_exit_process(UINT exit_code) { ExitProcess(exit_code); }

FailureCode get_command_line_utf8(const char** result) {
  *result = nullptr;
  // The scratch block holds only the widened ANSI command line; the UTF-8 copy handed back comes
  // from the process heap, since it must outlive this call.
  ScratchHeap scratch;
  const wchar_t* utf16 = nullptr;
  CallWord wide = 0;
  if (try_program_wide_entry({}, &wide)) {
    utf16 = from_word<const wchar_t*>(wide);
  } else {
    // Cleared so that the last error seen after a null answer belongs to this call.
    clear_last_error();
    const char* ansi = GetCommandLineA();
    if (ansi == nullptr) return kTagGetCommandLine;
    void* block = nullptr;
    FailureCode code = scratch.take(kPathBufferSize, &block);
    if (is_failure(code)) return code;
    std::uint32_t written = 0;
    code = ansi_to_utf16_path(ansi, static_cast<wchar_t*>(block), &written);
    if (is_failure(code)) return code;
    utf16 = static_cast<const wchar_t*>(block);
  }
  // Catches a null answer from the wide entry.
  if (utf16 == nullptr) return kTagGetCommandLine;

  // A command line whose UTF-8 form needs more than 0x600 bytes fails with the encoder's code, and
  // the block is then freed so nothing leaks while *result stays null.
  constexpr std::uint32_t kUtf8Size = 0x600;
  HANDLE heap = nullptr;
  FailureCode code = try_get_process_heap(&heap);
  if (is_failure(code)) return code;
  void* utf8 = nullptr;
  code = try_heap_alloc(heap, 0, kUtf8Size, &utf8);
  if (is_failure(code)) return code;
  std::uint32_t written = 0;
  code = encode_utf16_to_utf8_bounded(utf16, static_cast<char*>(utf8), kUtf8Size, &written);
  if (is_failure(code)) {
    call_heap_free(heap, 0, utf8);
    return code;
  }
  *result = static_cast<const char*>(utf8);
  return kSuccess;
}

FailureCode get_module_file_name_utf8(HMODULE module, char* destination, std::uint32_t size,
                                      std::uint32_t* written) {
  *written = 0;
  wchar_t utf16[kPathBufferSize / 2];
  // The buffer size is given in UTF-16 units, half of kPathBufferSize.
  CallWord words[] = {as_word(module), as_word(&utf16[0]), kPathBufferSize / 2};
  CallWord length = 0;
  if (try_program_wide_entry(words, &length)) {
    if (length == 0) return kTagGetModuleFileName;
    // GetModuleFileNameW returns the buffer size when it truncates, so with n units a length of
    // n-1 or more is refused, and names of up to n-2 units pass.
    if (length >= kPathBufferSize / 2 - 1) return kFailReturnedTextTooLong;
  } else {
    char ansi[kPathBufferSize];
    clear_last_error();
    length = GetModuleFileNameA(module, ansi, kPathBufferSize);
    if (length == 0) return kTagGetModuleFileName;
    // The ANSI branch keeps a two-byte margin: with n bytes, lengths from n-2 upward fail.
    if (length >= kPathBufferSize - 2) return kFailReturnedTextTooLong;
    std::uint32_t converted = 0;
    const FailureCode code = ansi_to_utf16_path(ansi, utf16, &converted);
    if (is_failure(code)) return code;
  }
  // Both branches meet here with the name in utf16, which is encoded into the caller's buffer
  // within size bytes.
  return encode_utf16_to_utf8_bounded(utf16, destination, size, written);
}

#ifndef QLX_VIEWER
FailureCode call_write_file(HANDLE file, const void* buffer, DWORD size, DWORD* written, OVERLAPPED* overlapped) {
  return check_result_nonzero(WriteFile(file, buffer, size, written, overlapped), kTagWriteFile);
}
#endif
