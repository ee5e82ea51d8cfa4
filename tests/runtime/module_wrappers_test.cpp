// Functions looked up at run time instead of imported: LoadLibraryA,
// FreeLibrary and GetProcAddress through their wrappers, and the lookup of
// MoveFileExA that Save makes.
#include "runtime/module_wrappers.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "runtime/file_wrappers.h"

namespace {

// The wrapper's handle must be the module that GetModuleHandleW finds. A missing DLL gives
// kTagLoadLibrary and a null handle, and leaves ERROR_MOD_NOT_FOUND as the last error.
TEST(ModuleWrappers, LoadAndFreeALibrary) {
  HMODULE library = nullptr;
  ASSERT_EQ(call_load_library("SHFOLDER.DLL", &library), kSuccess);
  EXPECT_EQ(library, GetModuleHandleW(L"shfolder.dll"));
  EXPECT_EQ(call_free_library(library), kSuccess);
  EXPECT_EQ(call_load_library("qlxmissing.dll", &library), kTagLoadLibrary);
  EXPECT_EQ(library, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

// The entry must equal what GetProcAddress answers directly. An unknown name gives
// kTagGetProcAddress and a null entry, and leaves ERROR_PROC_NOT_FOUND as the last error.
TEST(ModuleWrappers, GetProcAddressFindsAFunctionOrFailsWithTheLastError) {
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  StdcallEntry entry = nullptr;
  ASSERT_EQ(call_get_proc_address(kernel, "MoveFileA", &entry), kSuccess);
  EXPECT_EQ(entry, reinterpret_cast<StdcallEntry>(GetProcAddress(kernel, "MoveFileA")));
  EXPECT_EQ(call_get_proc_address(kernel, "NoSuchFunctionA", &entry), kTagGetProcAddress);
  EXPECT_EQ(entry, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
}

// The lookup must bind to the MoveFileExA export of kernel32, compared by address.
TEST(ModuleWrappers, MoveFileExIsFoundInKernel32) {
  StdcallEntry entry = nullptr;
  ASSERT_EQ(find_move_file_ex(&entry), kSuccess);
  EXPECT_EQ(entry, reinterpret_cast<StdcallEntry>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "MoveFileExA")));
}

}  // namespace
