// The result checks, the wide fallback stubs, and the soft and fail-fast
// entries of a failing call.
#include "runtime/result_checks.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "child_process.h"
#include "runtime/call_words.h"
#include "runtime/clipboard_wrappers.h"
#include "runtime/gdi_wrappers.h"
#include "runtime/kernel_wrappers.h"
#include "runtime/wide_fallback_stubs.h"
#include "runtime/wide_first.h"

namespace {

constexpr FailureCode kTag = 0xD34F2020;

TEST(ResultChecks, EachKindAgainstItsResults) {
  struct Case {
    const char* name;
    ResultCheck check;
    std::uint32_t result;
    DWORD last_error;
    FailureCode expected;
  };
  const Case cases[] = {
      {"zero fails: 0", check_result_nonzero, 0, 0, kTag},
      {"zero fails: 1", check_result_nonzero, 1, 5, kSuccess},
      {"minus one fails: -1 (SetBkColor's failure)", check_result_not_invalid, 0xFFFFFFFF, 0, kTag},
      {"minus one fails: 0 (SetBkColor's black)", check_result_not_invalid, 0, 0, kSuccess},
      {"minus one or zero fails: -1 (SelectObject)", check_result_not_invalid_or_zero, 0xFFFFFFFF, 0, kTag},
      {"minus one or zero fails: 0", check_result_not_invalid_or_zero, 0, 0, kTag},
      {"minus one or zero fails: a handle", check_result_not_invalid_or_zero, 0x1234, 0, kSuccess},
      {"zero fails if an error is set: 0, no error", check_result_nonzero_or_no_error, 0, 0, kSuccess},
      {"zero fails if an error is set: 0, error 5", check_result_nonzero_or_no_error, 0, 5, kTag},
      {"zero fails if an error is set: 7, error 5", check_result_nonzero_or_no_error, 7, 5, kSuccess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(c.last_error);
    EXPECT_EQ(c.check(c.result, kTag), c.expected);
  }
}

TEST(ResultChecks, NotImplementedIsZeroWithError120) {
  fail_not_implemented();
  EXPECT_EQ(GetLastError(), 120u);
  EXPECT_TRUE(is_not_implemented(0));
  EXPECT_FALSE(is_not_implemented(1));
  SetLastError(5);
  EXPECT_FALSE(is_not_implemented(0));
  clear_last_error();
  EXPECT_EQ(GetLastError(), 0u);
}

// Each stub takes exactly its argument count off the stack: a wrong count
// would leave the caller's stack pointer off and the sentinel check or the
// return would fail.
TEST(WideFallbackStubs, NineNotImplementedEntriesOfTheirArgumentCounts) {
  const std::uint32_t counts[] = {0, 1, 2, 3, 4, 5, 7, 12, 14};
  ASSERT_EQ(kProgramWideStubs.stubs.size(), std::size(counts));
  CallWord words[kMostCallWords] = {};
  for (std::uint32_t count : counts) {
    SCOPED_TRACE(count);
    const StdcallEntry stub = find_wide_stub(kProgramWideStubs, count);
    ASSERT_NE(stub, nullptr);
    volatile std::uint32_t sentinel = 0x5EA1ED;
    SetLastError(0);
    EXPECT_EQ(invoke_stdcall(stub, std::span<const CallWord>(words, count)), 0u);
    EXPECT_EQ(GetLastError(), 120u);
    EXPECT_EQ(sentinel, 0x5EA1EDu);
  }
  EXPECT_EQ(find_wide_stub(kProgramWideStubs, 6), nullptr);
}

TEST(SoftEntry, FailingCallReturnsItsTagWithTheCallsOwnError) {
  HMODULE module = reinterpret_cast<HMODULE>(1);
  EXPECT_EQ(try_get_module_handle("no such module.dll", &module), kTagGetModuleHandle);
  EXPECT_EQ(module, nullptr);
  // The ANSI call's error, not the wide stub's 120.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(try_get_module_handle("kernel32.dll", &module), kSuccess);
  EXPECT_EQ(module, GetModuleHandleW(L"kernel32.dll"));
}

TEST(SoftEntry, RealResultsOfTheMinusOneChecks) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  COLORREF previous = 1;
  ASSERT_EQ(try_set_bk_color(dc, RGB(0, 0, 0), &previous), kSuccess);
  EXPECT_EQ(try_set_bk_color(dc, RGB(1, 2, 3), &previous), kSuccess);  // black, 0, succeeds
  EXPECT_EQ(previous, 0u);
  HGDIOBJ old = nullptr;
  EXPECT_EQ(try_select_object(dc, nullptr, &old), kTagSelectObject);
  DeleteDC(dc);
}

// The test screen has 32 bits per pixel and no system palette to read.
TEST(SoftEntry, AllPaletteEntriesOrFailure) {
  HDC screen = GetDC(nullptr);
  PALETTEENTRY entries[256];
  UINT count = 1;
  EXPECT_EQ(call_get_system_palette_entries_all(screen, 0, 0, entries, &count), kTagGetSystemPaletteEntries);
  EXPECT_EQ(call_get_system_palette_entries_all(screen, 0, 256, entries, &count), kTagGetSystemPaletteEntries);
  EXPECT_LT(count, 256u);
  ReleaseDC(nullptr, screen);
}

TEST(SoftEntry, GlobalFreeFailsOnAnyNonZeroResult) {
  HGLOBAL memory = nullptr;
  ASSERT_EQ(try_global_alloc(GMEM_MOVEABLE, 64, &memory), kSuccess);
  EXPECT_EQ(try_global_free(memory), kSuccess);
  // A handle that was never allocated comes back, and that is a failure.
  EXPECT_EQ(try_global_free(reinterpret_cast<HGLOBAL>(0x7FFF0004)), kTagGlobalFree);
}

// The system's own report of the fault may reach the output; the program
// itself shows and writes nothing.
TEST(FailFastEntry, FailingCallEndsTheProcessAtAnIllegalInstruction) {
  std::string output;
  EXPECT_EQ(run_child(command_beside_this_test("fail_fast_helper.exe", "wrapper"), &output), 0xC000001Du);
}

TEST(FailFastEntry, FaultHoldsTheTagTheLastErrorAndTheCallSite) {
  std::string output;
  EXPECT_EQ(run_child(command_beside_this_test("fail_fast_helper.exe", "wrapper report"), &output), 7u);
  EXPECT_EQ(output, "C7CD4841 0000007E 1\n");
}

}  // namespace
