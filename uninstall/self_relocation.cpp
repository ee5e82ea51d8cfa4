#include "uninstall/self_relocation.h"

#include <cstdint>

#include "runtime/kernel_wrappers.h"
#include "runtime/paths.h"
#include "runtime/process_end_wrappers.h"
#include "runtime/setup_kernel_wrappers.h"
#include "setup/setup_text.h"

namespace {

// The erase commands, in the order they are started: the first for the
// shell of Windows 4 and older, the second for later versions.
constexpr const char* kEraseCommands[] = {"command.com /c erase \"", "cmd /c erase \""};

FailureCode own_path(char* path) {
  std::uint32_t written = 0;
  return get_module_file_name_utf8(nullptr, path, kPathSize, &written);
}

// A double quote, the path, a double quote, after `prefix`.
FailureCode quoted_command(const char* prefix, const char* path, char* command) {
  char opened[kPathSize];
  FailureCode code = concat_strings(prefix, path, opened);
  if (is_failure(code)) return code;
  return concat_strings(opened, "\"", command);
}

// The exit code of a started process that was ended before it ran.
constexpr UINT kNeverRanExitCode = 1;

// Ends a process that is still suspended and waits until it has ended: only
// then can its file be deleted. A process that cannot be ended is not
// waited for, as it would never end.
void end_suspended_process(HANDLE process) {
  if (!is_failure(call_terminate_process(process, kNeverRanExitCode))) call_wait_for_single_object(process, INFINITE);
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Windows compares file names without regard to case.
bool same_path(const char* first, const char* second) {
  for (; *first != 0 && ascii_lower(*first) == ascii_lower(*second); ++first, ++second) {
  }
  return ascii_lower(*first) == ascii_lower(*second);
}

}  // namespace

FailureCode windows_folder_copy_path(const char* file_name, char* folder, char* path) {
  FailureCode code = call_get_windows_directory(folder, kPathSize);
  if (is_failure(code)) return code;
  char folder_with_separator[kPathSize];
  code = concat_strings(folder, "\\", folder_with_separator);
  if (is_failure(code)) return code;
  return concat_strings(folder_with_separator, file_name, path);
}

bool is_running_as_copy(const char* file_name) {
  char folder[kPathSize];
  char copy[kPathSize];
  char running[kPathSize];
  return !is_failure(windows_folder_copy_path(file_name, folder, copy)) && !is_failure(own_path(running)) &&
         same_path(copy, running);
}

FailureCode relaunch_from_windows_folder(const char* file_name, const ProcessStartCalls& calls) {
  char folder[kPathSize];
  char copy[kPathSize];
  FailureCode code = windows_folder_copy_path(file_name, folder, copy);
  if (is_failure(code)) return code;
  char running[kPathSize];
  code = own_path(running);
  if (is_failure(code)) return code;
  // The copy itself: the file cannot be copied onto itself.
  if (same_path(copy, running)) return kTagCopyFile;
  code = call_copy_file(running, copy, FALSE);
  if (is_failure(code)) return code;
  char command[kPathSize];
  code = quoted_command("\"", copy, command);
  if (!is_failure(code)) code = start_detached_process(command, SW_SHOWDEFAULT, folder, calls);
  // The erase commands at exit name the running program's own file, never
  // a copy that does not run.
  if (is_failure(code)) call_delete_file(copy);
  return code;
}

FailureCode start_detached_process(const char* command_line, WORD show_mode, const char* directory,
                                   const ProcessStartCalls& calls) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = show_mode;
  PROCESS_INFORMATION process = {};
  FailureCode code = calls.create_process(nullptr, command_line, nullptr, nullptr, FALSE,
                                          CREATE_SUSPENDED | DETACHED_PROCESS, nullptr, directory, &startup,
                                          &process);
  if (is_failure(code)) return code;
  // The new process runs once the caller, about to exit, is out of its way.
  try_set_thread_priority(call_get_current_thread(), THREAD_PRIORITY_HIGHEST);
  code = calls.resume_thread(process.hThread);
  if (is_failure(code)) end_suspended_process(process.hProcess);
  // A handle that does not close costs nothing once the process runs: a
  // relaunch reported failed there would go on beside its running copy.
  calls.close_handle(process.hProcess);
  calls.close_handle(process.hThread);
  return code;
}

void erase_self_after_exit() {
  char path[kPathSize];
  if (is_failure(own_path(path))) return;
  // The shells work in the Windows folder: one that inherited the program
  // folder as its current directory would keep that folder from being
  // removed for as long as it runs.
  char windows[kPathSize];
  const char* directory = is_failure(call_get_windows_directory(windows, kPathSize)) ? nullptr : windows;
  for (const char* prefix : kEraseCommands) {
    char command[kPathSize];
    if (is_failure(quoted_command(prefix, path, command))) continue;
    start_detached_process(command, SW_HIDE, directory, kProcessStartCalls);
  }
}
