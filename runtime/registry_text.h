// Registry values with UTF-8 names and string data, made through the
// wide-first scheme: the value name and string data go to the wide entry as
// UTF-16, and on fallback to the ANSI function in the system code page.
//
// The wrappers in runtime/registry_wrappers.h pass the setup program's stub
// table and the ANSI functions; the table and the function are parameters
// here so that both roads can be exercised.
#pragma once

#include <windows.h>

#include "runtime/call_words.h"
#include "runtime/failure_code.h"
#include "runtime/wide_fallback_stubs.h"

struct RegistryTextCall {
  const WideFallbackStubTable* stubs;  // its 6-argument entry is the wide function
  StdcallEntry ansi_function;          // RegQueryValueExA or RegSetValueExA
  FailureCode tag;
};

// Failure of a string conversion for RegSetValueExA's ANSI data.
inline constexpr FailureCode kTagRegistryTextConversion = 0xD5D44FC1;  // U T O A, last error

// RegQueryValueEx with the value name in UTF-8 and string data out in UTF-8.
// `data` and `size` are given both or neither (else kFailRegistrySize before
// any call). The type is asked first; without a data buffer that is all.
// REG_SZ and REG_EXPAND_SZ are read whole into a 1024-byte buffer (a larger
// value fails with the system's status), exactly the bytes returned are
// converted with one trailing zero dropped, and the text is written as UTF-8
// within *size (kFailUtf8OutputFull when it does not fit); *size becomes the
// UTF-8 bytes with terminator. REG_MULTI_SZ fails with kFailRegistryType.
// Other types are read straight into `data`. A status other than 0 fails
// with the call's tag and is the last error.
FailureCode query_registry_value_utf8(const RegistryTextCall& call, HKEY key, const char* name, DWORD* reserved,
                                      DWORD* type, BYTE* data, DWORD* size);

// RegSetValueEx with the value name in UTF-8. For REG_SZ, REG_EXPAND_SZ and
// REG_MULTI_SZ the `size` bytes of UTF-8 data go to the wide entry as UTF-16
// with their UTF-16 size, and to the ANSI function in the system code page
// ("_" for characters it lacks) with the converted size; other types pass
// unchanged.
FailureCode set_registry_value_utf8(const RegistryTextCall& call, HKEY key, const char* name, DWORD reserved,
                                    DWORD type, const BYTE* data, DWORD size);
