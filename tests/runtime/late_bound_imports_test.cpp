// The import slots of runtime/late_bound_imports.cpp, linked into this test as
// into every shipped program: calls through them reach the system's
// functions with their arguments and results, and a function that the
// system lacks binds to its fallback.
#include "runtime/late_bound_imports.h"

#include <gtest/gtest.h>

namespace {

LONG WINAPI pass_exception_on(PEXCEPTION_POINTERS) { return EXCEPTION_CONTINUE_SEARCH; }

TEST(LateBoundImports, CallsReachTheSystemsFunctions) {
  const DWORD before = GetTickCount();
  EXPECT_LE(static_cast<DWORD>(GetTickCount64()) - before, 10000u);

  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EXPECT_TRUE(TryEnterCriticalSection(&section));
  LeaveCriticalSection(&section);
  DeleteCriticalSection(&section);

  DWORD flags = 0xFFFFFFFF;
  EXPECT_TRUE(GetHandleInformation(GetCurrentProcess(), &flags));
  EXPECT_NE(flags, 0xFFFFFFFFu);
  EXPECT_FALSE(GetHandleInformation(nullptr, &flags));

  EXPECT_FALSE(IsDebuggerPresent());

  DWORD_PTR process_mask = 0;
  DWORD_PTR system_mask = 0;
  ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask));
  EXPECT_NE(process_mask, 0u);
  EXPECT_EQ(process_mask & ~system_mask, 0u);
  EXPECT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), process_mask));

  const PVOID handler = AddVectoredExceptionHandler(0, &pass_exception_on);
  ASSERT_NE(handler, nullptr);
  EXPECT_NE(RemoveVectoredExceptionHandler(handler), 0u);
}

BOOL WINAPI no_debugger() { return FALSE; }

TEST(LateBoundImports, AFunctionTheSystemLacksBindsToItsFallback) {
  EXPECT_EQ(kernel_function_or("IsDebuggerPresentOnWindows95", &no_debugger), &no_debugger);
  EXPECT_EQ(reinterpret_cast<FARPROC>(kernel_function_or("IsDebuggerPresent", &no_debugger)),
            GetProcAddress(GetModuleHandleA("KERNEL32.DLL"), "IsDebuggerPresent"));
}

}  // namespace
