/*
 * Helpers for tests that run a program stored next to the test executable and capture what it
 * prints. The program's path is built from the running executable's own location. run_child sends
 * the child's standard output back through a pipe, discards its error output, waits for it to exit
 * and returns its exit code; if the pipe or the process cannot be created, it returns 0xFFFFFFFF.
 */
#include "child_process.h"

#include <vector>

std::string beside_this_test(const char* file_name) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  // Keeps everything up to and including the last backslash; with no backslash, npos + 1 wraps to
  // 0 and the whole string is erased.
  folder.erase(folder.find_last_of('\\') + 1);
  return folder + file_name;
}

// Built by appending: GCC 12 at -O3 reports a false -Wrestrict overlap in
// the libstdc++ insert behind "literal" + string.
std::string command_beside_this_test(const char* file_name, const char* arguments) {
  // Quoting the program path keeps a folder with spaces as one argument.
  std::string command = "\"";
  command += beside_this_test(file_name);
  command += "\" ";
  command += arguments;
  return command;
}

DWORD run_child(const std::string& command_line, std::string* output) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return 0xFFFFFFFF;
  // Only the write end goes to the child; keeping the read end uninherited lets the pipe report
  // its end once the child exits.
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);

  // The system's report of an unhandled fault goes to the null device.
  HANDLE null_device =
      CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write_end;
  startup.hStdError = null_device;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process = {};
  // CreateProcessA may modify the command line it is given, so it gets a writable copy with a
  // terminating null.
  std::vector<char> writable(command_line.begin(), command_line.end());
  writable.push_back(0);
  const BOOL started =
      CreateProcessA(nullptr, writable.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  // The parent's copy of the write end must be closed, or ReadFile would never see the end of the
  // pipe.
  CloseHandle(write_end);
  CloseHandle(null_device);
  if (!started) {
    CloseHandle(read_end);
    return 0xFFFFFFFF;
  }
  char buffer[256];
  DWORD read = 0;
  while (ReadFile(read_end, buffer, sizeof buffer, &read, nullptr) && read != 0) output->append(buffer, read);
  CloseHandle(read_end);
  // Waiting only after the pipe is drained keeps a child with a full pipe from blocking forever.
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exit_code = 0xFFFFFFFF;
  GetExitCodeProcess(process.hProcess, &exit_code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return exit_code;
}
