// Wrappers that take text, end to end under Wine (ANSI code page 1252): the
// UTF-8 arguments reach Windows through the wide fallback stubs and the ANSI
// functions, with "_" for characters outside the code page.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "runtime/gdi_wrappers.h"
#include "runtime/kernel_wrappers.h"
#include "runtime/user_wrappers.h"

namespace {

// A fresh folder under the prefix's temporary folder, removed with its files.
class TempFolder : public ::testing::Test {
 protected:
  // The process id in the name keeps separate test processes apart, and CreateDirectoryA fails if
  // the folder already exists.
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "qlx-wide-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
  }
  // Deletes every entry the search finds, ignoring the failures on the . and .. entries.
  // RemoveDirectoryA then succeeds only if the folder is left empty.
  void TearDown() override {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder_ + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        DeleteFileA((folder_ + "\\" + found.cFileName).c_str());
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
    RemoveDirectoryA(folder_.c_str());
  }
  int file_count() const {
    int count = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder_ + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
  }
  std::string folder_;
};

using CreateFileWrapper = TempFolder;

TEST_F(CreateFileWrapper, NameOutsideTheCodePageGetsAnUnderscore) {
  HANDLE file = nullptr;
  const std::string name = folder_ + "\\a\xE4\xB8\xAD" "b.txt";  // a, U+4E2D, b
  ASSERT_EQ(call_create_file(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr, &file), kSuccess);
  CloseHandle(file);
  // The character outside the code page reaches the ANSI call as an underscore, so the file on
  // disk is a_b.txt and it is the only one.
  EXPECT_NE(GetFileAttributesA((folder_ + "\\a_b.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(file_count(), 1);
}

TEST_F(CreateFileWrapper, InvalidUtf8FailsBeforeAnyCallAndCreatesNothing) {
  // Each name is refused by the codec's rules: a stray continuation, an overlong form, a broken
  // sequence or a four-byte form. Measuring fails before any file call is made.
  for (const char* bad : {"x\x80y.txt", "x\xC0\x80.txt", "x\xC3" "A.txt", "x\xF0\x9F\x98\x80.txt"}) {
    SCOPED_TRACE(bad);
    HANDLE file = nullptr;
    const std::string name = folder_ + "\\" + bad;
    EXPECT_EQ(call_create_file(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr, &file),
              kFailMeasureInvalidUtf8);
  }
  EXPECT_EQ(file_count(), 0);
}

TEST_F(CreateFileWrapper, FailureReportsTheAnsiCallsOwnError) {
  HANDLE file = nullptr;
  const std::string name = folder_ + "\\missing.txt";
  EXPECT_EQ(call_create_file(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr, &file),
            kTagCreateFile);
  // On failure the wrapper hands back the ANSI call's INVALID_HANDLE_VALUE, and the last error is
  // the missing file's own.
  EXPECT_EQ(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// A top-level window of a class registered through the wrapper, removed again.
class TitledWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXA window_class = {};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = DefWindowProcA;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = "qlx\xC3\xA9window";  // "qlxéwindow"
    ASSERT_EQ(try_register_class_ex(&window_class, &atom_), kSuccess);
    // Atoms of registered classes lie from 0xC000 up, so this checks that a real class atom came
    // back.
    EXPECT_GE(atom_, 0xC000);
  }
  void TearDown() override {
    if (window_ != nullptr) DestroyWindow(window_);
    UnregisterClassW(L"qlx\u00E9window", GetModuleHandleW(nullptr));
  }
  FailureCode create(const char* title) {
    return try_create_window_ex(0, MAKEINTATOM(atom_), title, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr, &window_);
  }
  std::wstring title() const {
    // Length plus one leaves room for GetWindowTextW's terminator; the resize then drops it along
    // with any unused room.
    std::wstring text(GetWindowTextLengthW(window_) + 1, L'\0');
    text.resize(GetWindowTextW(window_, text.data(), static_cast<int>(text.size())));
    return text;
  }
  ATOM atom_ = 0;
  HWND window_ = nullptr;
};

TEST_F(TitledWindow, ClassNameReachesWindowsConverted) {
  WNDCLASSEXW info = {};
  info.cbSize = sizeof info;
  // The wide lookup finds the class, so the UTF-8 class name reached Windows converted rather than
  // byte for byte.
  EXPECT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"qlx\u00E9window", &info));
}

TEST_F(TitledWindow, TitleInTheCodePageShowsAsWritten) {
  // "Grüße – 3 €" and then U+4E2D, which code page 1252 lacks.
  ASSERT_EQ(create("Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x93 3 \xE2\x82\xAC \xE4\xB8\xAD"), kSuccess);
  // Characters the code page has come back as themselves through the wide call, while the one it
  // lacks becomes _.
  EXPECT_EQ(title(), L"Gr\u00FC\u00DFe \u2013 3 \u20AC _");
}

TEST_F(TitledWindow, TitleAbove16KiBIsCopiedWhole) {
  // 0x5000 characters is 20 KiB, above 16 KiB, and the title ends in a two-byte character that
  // must still arrive.
  std::string long_title(0x5000, 'x');
  long_title += "\xC3\xA9";
  ASSERT_EQ(create(long_title.c_str()), kSuccess);
  std::wstring expected(0x5000, L'x');
  expected += L'\u00E9';
  EXPECT_EQ(title(), expected);
}

TEST_F(TitledWindow, UserDataOfZeroWithNoErrorIsASuccess) {
  ASSERT_EQ(create("t"), kSuccess);
  // A stale error 5 is set first. The fresh window's user data is 0, and a 0 with no error from
  // the call itself must count as success.
  SetLastError(5);
  LONG value = -1;
  EXPECT_EQ(try_get_window_long(window_, GWL_USERDATA, &value), kSuccess);
  EXPECT_EQ(value, 0);
  // The class was registered with no extra window bytes, so this offset is out of range and the
  // call fails with its tag.
  EXPECT_EQ(try_get_window_long(window_, 0x4000, &value), kTagGetWindowLong);
}

TEST(LoadCursorWrapper, ResourceIdPassesUnconverted) {
  HCURSOR cursor = nullptr;
  // MAKEINTRESOURCEA gives an integer id that must pass through without UTF-8 conversion, so the
  // cursor matches the wide call's. An id with no system cursor fails with the tag.
  ASSERT_EQ(try_load_cursor(nullptr, MAKEINTRESOURCEA(32512), &cursor), kSuccess);
  EXPECT_EQ(cursor, LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
  EXPECT_EQ(try_load_cursor(nullptr, MAKEINTRESOURCEA(1), &cursor), kTagLoadCursor);
}

TEST(AppendMenuWrapper, TextIsConvertedOnlyForPlainStringItems) {
  HMENU menu = CreateMenu();
  ASSERT_EQ(try_append_menu(menu, MF_STRING, 1, "\xC3\x96" "ffnen"), kSuccess);           // "Öffnen"
  // Adding MF_GRAYED makes this something other than a plain string item, so its text passes
  // unconverted and the ANSI read returns the original bytes.
  ASSERT_EQ(try_append_menu(menu, MF_STRING | MF_GRAYED, 2, "\xC3\x96" "ffnen"), kSuccess);
  wchar_t wide[16] = {};
  GetMenuStringW(menu, 1, wide, 16, MF_BYCOMMAND);
  EXPECT_STREQ(wide, L"\u00D6ffnen");
  char ansi[16] = {};
  GetMenuStringA(menu, 2, ansi, 16, MF_BYCOMMAND);
  EXPECT_STREQ(ansi, "\xC3\x96" "ffnen");  // passed on byte for byte
  DestroyMenu(menu);
}

TEST(TextWrappers, CountedTextsReachTheWideFunctionsAsUnits) {
  HDC dc = CreateCompatibleDC(nullptr);
  SIZE from_utf8 = {};
  // The count is in UTF-8 bytes: 3 bytes decode to 2 units, so the extent must match the wide call
  // on those 2 units.
  ASSERT_EQ(try_get_text_extent_point(dc, "a\xC3\xA9", 3, &from_utf8), kSuccess);
  SIZE from_wide = {};
  GetTextExtentPoint32W(dc, L"a\u00E9", 2, &from_wide);
  EXPECT_EQ(from_utf8.cx, from_wide.cx);
  EXPECT_EQ(from_utf8.cy, from_wide.cy);
  EXPECT_EQ(try_get_text_extent_point(dc, "\xE2\x82", 2, &from_utf8), kFailMeasureInvalidUtf8);
  EXPECT_EQ(try_ext_text_out(dc, 0, 0, 0, nullptr, "a\xC3\xA9", 3, nullptr), kSuccess);
  DeleteDC(dc);
}

// DrawText of no characters and AppendMenu of no menu fail without an error
// of their own: the failure must not carry the wide stub's 120.
TEST(WideFirstWrappers, FailureWithoutAnErrorOfItsOwnLeavesNoStaleError) {
  HDC dc = CreateCompatibleDC(nullptr);
  RECT rect = {0, 0, 100, 100};
  // A count of 0 draws nothing and fails, and GetLastError must then read 0 rather than the stub's
  // 120.
  EXPECT_EQ(try_draw_text(dc, "x", 0, &rect, 0), kTagDrawText);
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(try_draw_text(dc, "x\xC3\xA9", -1, &rect, 0), kSuccess);
  DeleteDC(dc);
  EXPECT_EQ(try_append_menu(nullptr, MF_STRING, 1, "x"), kTagAppendMenu);
  EXPECT_EQ(GetLastError(), 0u);
}

}  // namespace
