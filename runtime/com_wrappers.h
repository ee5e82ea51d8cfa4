// Checked wrappers of the ole32 functions the setup programs call. An
// HRESULT other than 0 (S_FALSE included) is a failure with the call's tag.
#pragma once

#include <windows.h>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagCoCreateInstance = 0xC3434920;  // C C I
inline constexpr FailureCode kTagCoInitialize = 0xC3492020;      // C I

// S_FALSE (COM already initialised on this thread) fails too.
FailureCode call_co_initialize(void* reserved);
FailureCode call_co_create_instance(REFCLSID class_id, IUnknown* outer, DWORD context, REFIID interface_id,
                                    void** result);
void call_co_uninitialize();
