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

// Windows 98 and Me export TryEnterCriticalSection as a stub that never
// enters: there, as on Windows 95, the slot binds to the fallback, which
// enters; on Windows NT it binds to KERNEL32's.
TEST(LateBoundImports, TryEnterCriticalSectionBindsByTheSystemsFamily) {
  const auto kernel = reinterpret_cast<TryEnterCriticalSectionFunction>(
      GetProcAddress(GetModuleHandleA("KERNEL32.DLL"), "TryEnterCriticalSection"));
  ASSERT_NE(kernel, nullptr);
  struct Case {
    const char* system;
    DWORD version;  // as GetVersion answers
    bool kernels;
  };
  const Case cases[] = {
      {"Windows 95", 0xC3B60004, false},
      {"Windows 98", 0xC0000A04, false},
      {"Windows Me", 0xC0005A04, false},
      {"Windows NT 4", 0x05650004, true},
      {"Windows XP", 0x0A280105, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    const TryEnterCriticalSectionFunction chosen = try_enter_critical_section_for(c.version);
    EXPECT_EQ(chosen == kernel, c.kernels);
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EXPECT_TRUE(chosen(&section));
    EXPECT_EQ(section.OwningThread, reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(GetCurrentThreadId())));
    LeaveCriticalSection(&section);
    DeleteCriticalSection(&section);
  }
}

}  // namespace
