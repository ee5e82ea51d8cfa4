// SHGetFolderPathA with the folder's path returned as UTF-8.
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagShGetFolderPath = 0xD3474650;  // S G F P

// The path of a shell folder (CSIDL with its flags) into `destination` of
// `size` bytes; an HRESULT other than 0 fails with the tag.
FailureCode call_sh_get_folder_path(HWND owner, int folder, HANDLE token, DWORD flags, char* destination,
                                    std::uint32_t size);
