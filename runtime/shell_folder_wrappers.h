// SHGetFolderPathA, found at run time, with the folder's path returned as
// UTF-8.
//
// It is never imported: SHELL32 has it only from Windows 2000 and Me on,
// older systems have it from SHFOLDER.DLL where that is installed, and some
// have neither; a missing import would keep the program from loading.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "runtime/call_words.h"
#include "runtime/failure_code.h"

inline constexpr FailureCode kTagShGetFolderPath = 0xD3474650;  // S G F P

// Where SHGetFolderPathA is looked for, in this order.
inline constexpr const char* kFolderPathLibraries[] = {"SHELL32.DLL", "SHFOLDER.DLL"};

// Loads the first of `libraries` that has SHGetFolderPathA: *library gets
// it (for call_free_library once the calls are made) and *entry the
// function. When none has it, nothing stays loaded and the code is the last
// library's LoadLibraryA or GetProcAddress failure.
FailureCode find_sh_get_folder_path(std::span<const char* const> libraries, HMODULE* library,
                                    StdcallEntry* entry);

// The path of a shell folder (CSIDL with its flags) into `destination` of
// `size` bytes, through the SHGetFolderPathA `entry`; an HRESULT other than
// 0 fails with the tag.
FailureCode call_sh_get_folder_path(StdcallEntry entry, HWND owner, int folder, HANDLE token, DWORD flags,
                                    char* destination, std::uint32_t size);
