// Checked wrappers of the KERNEL32 functions that only the setup programs and
// the uninstaller call: folders and files, the exact file write, processes,
// the environment, the Windows folder, the version, Opera's settings file.
// Text arguments and results are UTF-8; text results are written within the
// caller's size (kFailUtf8OutputFull when they do not fit). Copying, moving
// and deleting a file and the last error are the wrappers that the graphing
// program shares (runtime/file_wrappers.h).
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/failure_code.h"
#include "runtime/file_wrappers.h"

inline constexpr FailureCode kTagCreateDirectory = 0xC3C42020;           // C D, last error
inline constexpr FailureCode kTagRemoveDirectory = 0xD2C42020;           // R D, last error
inline constexpr FailureCode kTagCreateProcess = 0xC3D02020;             // C P, last error
inline constexpr FailureCode kTagResumeThread = 0xD2D42020;              // R T, last error
inline constexpr FailureCode kTagExpandEnvironmentStrings = 0xC5C55320;  // E E S, last error
inline constexpr FailureCode kTagGetWindowsDirectory = 0xC7D74441;       // G W D A, last error
inline constexpr FailureCode kTagWritePrivateProfileString = 0xD7D05053; // W P P S, last error

FailureCode call_create_directory(const char* path, SECURITY_ATTRIBUTES* security);
FailureCode call_remove_directory(const char* path);

// WriteFile that counts a short write as a failure: after a successful call
// that wrote fewer bytes than asked, the last error is set to
// kFailShortWrite and WriteFile's tag is returned.
FailureCode call_write_file_exact(HANDLE file, const void* data, DWORD count, DWORD* written,
                                  OVERLAPPED* overlapped);
// The check itself: the write's code, the bytes asked and written.
FailureCode check_exact_write(FailureCode write_code, DWORD count, DWORD written);

// The application name and the command line are UTF-8.
FailureCode call_create_process(const char* application, const char* command_line,
                                SECURITY_ATTRIBUTES* process_security, SECURITY_ATTRIBUTES* thread_security,
                                BOOL inherit_handles, DWORD flags, void* environment, const char* directory,
                                STARTUPINFOA* startup, PROCESS_INFORMATION* result);
// A previous suspend count of -1 fails.
FailureCode call_resume_thread(HANDLE thread);

// Expands environment variables of `source` into `destination`; an expansion
// longer than 1024 bytes (512 characters on the wide entry) fails with
// kFailReturnedTextTooLong, a result of 0 with the tag.
FailureCode call_expand_environment_strings(const char* source, char* destination, std::uint32_t size);

// The Windows folder; a path that fills the 1024-byte intermediate buffer
// (512 characters on the wide entry) fails with kFailReturnedTextTooLong.
FailureCode call_get_windows_directory(char* destination, std::uint32_t size);

// Writes (or with a null value removes) a line of an .ini file; a null
// section, key and value with the file name flushes the system's cached copy.
FailureCode call_write_private_profile_string(const char* section, const char* key, const char* value,
                                              const char* file);

// Never fail.
DWORD call_get_version();
void call_sleep(DWORD milliseconds);
