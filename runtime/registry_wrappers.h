// Checked wrappers of the ADVAPI32 registry functions the setup programs and
// the uninstaller call. Names, key paths and string data are UTF-8 (see
// runtime/registry_text.h for the data rules). A status other than 0 fails
// with the call's tag and is stored as the thread's last error.
#pragma once

#include <windows.h>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagRegCloseKey = 0xD2C34B20;         // R C K, last error
inline constexpr FailureCode kTagRegCreateKeyEx = 0xD2C34B45;      // R C K E, last error
inline constexpr FailureCode kTagRegOpenKeyEx = 0xD2CF4B45;        // R O K E, last error
inline constexpr FailureCode kTagRegQueryValueEx = 0xD2D15655;     // R Q V U, last error
inline constexpr FailureCode kTagRegSetValueEx = 0xD2D35641;       // R S V A, last error
inline constexpr FailureCode kTagRegDeleteValue = 0xD2C45655;      // R D V U, last error
inline constexpr FailureCode kTagDeleteKeyIfEmpty = 0xD2C44B55;    // R D K U, last error

FailureCode call_reg_close_key(HKEY key);
FailureCode call_reg_create_key_ex(HKEY key, const char* subkey, DWORD reserved, const char* class_name,
                                   DWORD options, REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* result,
                                   DWORD* disposition);
FailureCode call_reg_open_key_ex(HKEY key, const char* subkey, DWORD options, REGSAM access, HKEY* result);
FailureCode call_reg_query_value_ex(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data,
                                    DWORD* size);
FailureCode call_reg_set_value_ex(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data,
                                  DWORD size);
FailureCode call_reg_delete_value(HKEY key, const char* name);

// Deletes the last level of `path` under `root` only when the key has no
// subkeys and no values. The open's failure comes back as it is; a failed
// count, and a key that is not empty (status 6), fail with
// kTagDeleteKeyIfEmpty, as does the delete itself.
FailureCode delete_registry_key_if_empty(HKEY root, const char* path);
