// How the uninstaller gets out of its own way: a running program's file
// cannot be deleted, so it runs as a copy in the Windows folder, and its
// file is erased after it exits by hidden command shells it starts last.
#pragma once

#include <windows.h>

#include "runtime/failure_code.h"
#include "runtime/kernel_wrappers.h"
#include "runtime/setup_kernel_wrappers.h"

// The copy's fixed 8.3 name in the Windows folder.
inline constexpr char kUninstallerCopyName[] = "DER06E3D.EXE";

// The Windows folder into `folder`, and the copy's path (the folder, "\" and
// the file name) into `path`; both kPathSize bytes.
FailureCode windows_folder_copy_path(const char* file_name, char* folder, char* path);

// True when the running program is the Windows-folder copy of that name.
bool is_running_as_copy(const char* file_name);

// The calls that start a process, let it run and close its handles, taken
// as routines so that what a failure of each leaves behind can be tried.
// The programs use kProcessStartCalls, the checked wrappers.
struct ProcessStartCalls {
  decltype(&call_create_process) create_process;
  decltype(&call_resume_thread) resume_thread;
  decltype(&call_close_handle) close_handle;
};
inline constexpr ProcessStartCalls kProcessStartCalls = {&call_create_process, &call_resume_thread,
                                                         &call_close_handle};

// Copies the running program to the Windows folder under `file_name` (an
// existing copy is overwritten) and starts it there, with the Windows folder
// as its current directory, so that the first process's folder is not kept
// busy. Success: the copy runs and the caller exits. Failure (the program is
// the copy itself, or the copy could not be made or started): the caller
// goes on in its own process, and a copy that was made but does not run is
// deleted again, since nothing else would ever erase it.
FailureCode relaunch_from_windows_folder(const char* file_name, const ProcessStartCalls& calls);

// Starts a process without a console, suspended, raises the calling thread
// to the highest priority (best effort, since the caller exits right after),
// and lets the process run. A process that cannot be let run is ended, and
// waited for, so that its file can be deleted at once. Both handles are
// closed on every path. Once the process runs the start has succeeded,
// whatever closing the handles answers. `directory` null keeps the caller's
// current directory.
FailureCode start_detached_process(const char* command_line, WORD show_mode, const char* directory,
                                   const ProcessStartCalls& calls);

// Starts "command.com /c erase" and "cmd /c erase" of the running program's
// own file, hidden, each whatever the other did; never fails. The file goes
// once the program has exited.
void erase_self_after_exit();
