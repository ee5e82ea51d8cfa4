// The registry wrappers with UTF-8 names and data, under Wine (ANSI code page
// 1252): string values read back within the caller's buffer, the type and
// size rules, both roads of RegSetValueEx, and delete-key-if-empty.
#include "runtime/registry_wrappers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/program_calls.h"
#include "runtime/registry_text.h"
#include "runtime/setup_calls.h"
#include "setup_test_support.h"

namespace {

// Writes straight through the wide API, bypassing the wrappers under test, and fails the test on
// any error.
void store(HKEY key, const wchar_t* name, DWORD type, const void* data, DWORD size) {
  ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
}

// The size in bytes includes the terminator, so 30 characters store 62 bytes.
void store_text(HKEY key, const wchar_t* name, const std::wstring& text) {
  store(key, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * 2));
}

struct Read {
  FailureCode code;
  DWORD type;
  std::string text;  // the bytes written, terminator excluded
  // Going in, this is the buffer size offered; coming out, it is the number of bytes returned,
  // terminator included.
  DWORD size;
};

Read read_value(HKEY key, const char* name, DWORD buffer_size) {
  Read read = {};
  char buffer[4096];
  // Any bytes the call does not write keep this fill.
  std::memset(buffer, 0x5A, sizeof buffer);
  read.size = buffer_size;
  // The wrapper is told buffer_size, so a 24-byte limit applies even though the real buffer is
  // larger.
  read.code = call_reg_query_value_ex(key, name, nullptr, &read.type, reinterpret_cast<BYTE*>(buffer), &read.size);
  // Drops the terminator that size counts; on failure or a zero size the text stays empty.
  if (!is_failure(read.code) && read.size > 0) read.text.assign(buffer, read.size - 1);
  return read;
}

TEST(RegistryQuery, StringValuesComeBackAsUtf8WithinTheCallersBuffer) {
  ScratchKey scratch;
  store_text(scratch.key(), L"thirty", std::wstring(30, L'x'));
  store_text(scratch.key(), L"size", L"Gr\u00F6\u00DFe");
  store(scratch.key(), L"expand", REG_EXPAND_SZ, L"%WINDIR%", 18);

  const Read thirty = read_value(scratch.key(), "thirty", 24);
  // The 30 characters need 31 bytes with the terminator, so 24 fails with the UTF-8 output code
  // and 31 just fits.
  EXPECT_EQ(thirty.code, kFailUtf8OutputFull);
  EXPECT_EQ(read_value(scratch.key(), "thirty", 31).text, std::string(30, 'x'));

  const Read size = read_value(scratch.key(), "size", 24);
  EXPECT_EQ(size.code, kSuccess);
  EXPECT_EQ(size.type, static_cast<DWORD>(REG_SZ));
  // The five characters become 7 UTF-8 bytes, which is 8 with the terminator.
  EXPECT_EQ(size.text, "Gr\xC3\xB6\xC3\x9F" "e");
  EXPECT_EQ(size.size, 8u);

  // Stored as 18 bytes, eight wide characters and a terminator, it comes back unexpanded and keeps
  // its own type.
  const Read expand = read_value(scratch.key(), "expand", 24);
  EXPECT_EQ(expand.type, static_cast<DWORD>(REG_EXPAND_SZ));
  EXPECT_EQ(expand.text, "%WINDIR%");
}

// A value stored without its terminator ends where its data ends; one stored
// with it loses exactly that one zero.
TEST(RegistryQuery, ConvertsExactlyTheBytesReturned) {
  ScratchKey scratch;
  // Six bytes are three wide characters with no terminator; the read still gives "abc" and adds a
  // terminator, so the size is 4.
  store(scratch.key(), L"bare", REG_SZ, L"abcXYZ", 6);
  // Eight bytes hold "abc" and its terminator.
  store(scratch.key(), L"ended", REG_SZ, L"abc", 8);
  // Zero stored bytes read back as success, holding only the terminator, so the size is 1.
  store(scratch.key(), L"empty", REG_SZ, L"", 0);
  EXPECT_EQ(read_value(scratch.key(), "bare", 24).text, "abc");
  EXPECT_EQ(read_value(scratch.key(), "bare", 24).size, 4u);
  EXPECT_EQ(read_value(scratch.key(), "ended", 24).text, "abc");
  const Read empty = read_value(scratch.key(), "empty", 24);
  EXPECT_EQ(empty.code, kSuccess);
  EXPECT_EQ(empty.size, 1u);
}

TEST(RegistryQuery, TypesSizesAndMissingValues) {
  ScratchKey scratch;
  const DWORD number = 0x11223344;
  store(scratch.key(), L"dword", REG_DWORD, &number, 4);
  store(scratch.key(), L"list", REG_MULTI_SZ, L"a\0b\0", 10);
  store_text(scratch.key(), L"long", std::wstring(600, L'y'));  // 1200 bytes stored, 600 in ANSI
  store_text(scratch.key(), L"longer", std::wstring(1100, L'y'));

  DWORD type = 0;
  DWORD value = 0;
  DWORD size = 24;
  // A DWORD passes through as its four raw bytes.
  EXPECT_EQ(call_reg_query_value_ex(scratch.key(), "dword", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
            kSuccess);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(value, number);
  EXPECT_EQ(size, 4u);

  // REG_MULTI_SZ is refused because of its type instead of being read as text.
  EXPECT_EQ(read_value(scratch.key(), "list", 24).code, kFailRegistryType);
  const Read long_value = read_value(scratch.key(), "long", 4096);
  // On failure the message shows the code in hex and the last error.
  EXPECT_EQ(long_value.code, kSuccess) << std::hex << long_value.code << " " << GetLastError();
  EXPECT_EQ(long_value.text, std::string(600, 'y'));

  // This fails inside the query with ERROR_MORE_DATA, although 1101 UTF-8 bytes would fit the 4096
  // offered, so the failure does not come from the caller's buffer size.
  EXPECT_EQ(read_value(scratch.key(), "longer", 4096).code, kTagRegQueryValueEx);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MORE_DATA));

  EXPECT_EQ(read_value(scratch.key(), "missing", 24).code, kTagRegQueryValueEx);
  // A missing value keeps the RegQueryValueEx tag together with the system's error.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  // The type alone, without a data buffer.
  type = 0;
  // Null data and a null size ask for the type alone.
  EXPECT_EQ(call_reg_query_value_ex(scratch.key(), "dword", nullptr, &type, nullptr, nullptr), kSuccess);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
}

// Entries that count their calls and record the size they were given.
int calls_made = 0;
// Shared by the entries below; each test resets the one it checks.
DWORD size_given = 0;

// Reports success without touching any output, so only the count shows whether it was reached.
LONG __stdcall counting_query(HKEY, const char*, DWORD*, DWORD*, BYTE*, DWORD*) {
  ++calls_made;
  return ERROR_SUCCESS;
}

// Records the size, then forwards to the real call so the value is stored and can be read back.
LONG __stdcall recording_wide_set(HKEY key, const wchar_t* name, DWORD reserved, DWORD type, const BYTE* data,
                                  DWORD size) {
  size_given = size;
  return RegSetValueExW(key, name, reserved, type, data, size);
}

LONG __stdcall recording_ansi_set(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data,
                                  DWORD size) {
  size_given = size;
  return RegSetValueExA(key, name, reserved, type, data, size);
}

TEST(RegistryQuery, BufferAndSizeComeTogetherOrFailBeforeAnyCall) {
  ScratchKey scratch;
  // The empty table offers no wide entry, so the entry given in the call is the one that would
  // run.
  const WideFallbackStubTable no_wide = {};
  const RegistryTextCall call = {&no_wide, entry_of(&counting_query), kTagRegQueryValueEx};
  BYTE buffer[8];
  DWORD size = sizeof buffer;
  DWORD type = 0;
  calls_made = 0;
  // Data without a size, and a size without data, each fail with the size code.
  EXPECT_EQ(query_registry_value_utf8(call, scratch.key(), "x", nullptr, &type, buffer, nullptr), kFailRegistrySize);
  EXPECT_EQ(query_registry_value_utf8(call, scratch.key(), "x", nullptr, &type, nullptr, &size), kFailRegistrySize);
  // Zero calls show that both were refused before the entry ran.
  EXPECT_EQ(calls_made, 0);
}

TEST(RegistrySet, YesTakesFourBytesInAnsiAndEightWide) {
  ScratchKey scratch;
  const WideFallbackStubTable no_wide = {};
  // With this entry in the table, the wide entry is taken instead of the ANSI one passed in the
  // call.
  const WideFallbackStub wide_entries[] = {{6, entry_of(&recording_wide_set)}};
  const WideFallbackStubTable wide = {wide_entries};
  // Four bytes, counting the terminator.
  const BYTE yes[] = "Yes";

  size_given = 0;
  EXPECT_EQ(set_registry_value_utf8({&no_wide, entry_of(&recording_ansi_set), kTagRegSetValueEx}, scratch.key(),
                                    "ansi", 0, REG_SZ, yes, 4),
            kSuccess);
  // ANSI text keeps its 4 bytes.
  EXPECT_EQ(size_given, 4u);
  size_given = 0;
  EXPECT_EQ(set_registry_value_utf8({&wide, entry_of(&recording_ansi_set), kTagRegSetValueEx}, scratch.key(),
                                    "wide", 0, REG_SZ, yes, 4),
            kSuccess);
  // The wide road turns the text into four wide characters, which is 8 bytes.
  EXPECT_EQ(size_given, 8u);
  EXPECT_EQ(read_stored_value(HKEY_CURRENT_USER, scratch.path(), "ansi").data, stored_text("Yes"));
  EXPECT_EQ(read_stored_value(HKEY_CURRENT_USER, scratch.path(), "wide").data, stored_text("Yes"));
}

TEST(RegistrySet, TextRoundTripsThroughTheWrappers) {
  ScratchKey scratch;
  // A non-ASCII word, the empty string, and a quoted command line with spaces and %1.
  for (const char* text : {"Gr\xC3\xB6\xC3\x9F" "e", "", "\"C:\\a b\\quorlax.exe\" \"%1\""}) {
    SCOPED_TRACE(text);
    // The size given includes the terminator, and the read must return the same size.
    const DWORD size = static_cast<DWORD>(std::strlen(text) + 1);
    // The value name itself is non-ASCII UTF-8.
    ASSERT_EQ(call_reg_set_value_ex(scratch.key(), "v\xC3\xA9", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size),
              kSuccess);
    EXPECT_EQ(read_stored_value(HKEY_CURRENT_USER, scratch.path(), "v\xC3\xA9").data, stored_text(text));
    const Read read = read_value(scratch.key(), "v\xC3\xA9", 64);
    EXPECT_EQ(read.text, text);
    EXPECT_EQ(read.size, size);
  }
  // Characters outside the code page reach the registry as "_".
  const char ideograph[] = "a\xE4\xB8\xAD";
  // The 5 bytes passed are 'a', a three-byte UTF-8 sequence and the terminator.
  ASSERT_EQ(call_reg_set_value_ex(scratch.key(), "u4E2D", 0, REG_SZ, reinterpret_cast<const BYTE*>(ideograph), 5),
            kSuccess);
  EXPECT_EQ(read_stored_value(HKEY_CURRENT_USER, scratch.path(), "u4E2D").data, stored_text("a_"));
  // Binary data passes unchanged.
  const BYTE flags[] = {0, 0, 1, 0};
  ASSERT_EQ(call_reg_set_value_ex(scratch.key(), "EditFlags", 0, REG_BINARY, flags, 4), kSuccess);
  const StoredValue stored = read_stored_value(HKEY_CURRENT_USER, scratch.path(), "EditFlags");
  EXPECT_EQ(stored.type, static_cast<DWORD>(REG_BINARY));
  // REG_BINARY data is not converted, so the four bytes come back exactly as given.
  EXPECT_EQ(stored.data, Bytes(flags, flags + 4));
}

TEST(RegistryKeys, CreateOpenAndFailuresCarryTheStatus) {
  ScratchKey scratch;
  HKEY key = nullptr;
  DWORD disposition = 0;
  const std::string path = scratch.path() + "\\a\\b\xC3\xA9";
  // Both missing levels of the path are made in one call.
  ASSERT_EQ(call_reg_create_key_ex(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                   &disposition),
            kSuccess);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  EXPECT_EQ(call_reg_close_key(key), kSuccess);
  ASSERT_EQ(call_reg_open_key_ex(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &key), kSuccess);
  EXPECT_EQ(call_reg_close_key(key), kSuccess);

  const std::string missing = scratch.path() + "\\missing";
  EXPECT_EQ(call_reg_open_key_ex(HKEY_CURRENT_USER, missing.c_str(), 0, KEY_QUERY_VALUE, &key), kTagRegOpenKeyEx);
  // The failing wrapper leaves the system's error as the last error.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // A lone 0x80 byte is not valid UTF-8, so the name is refused with the measuring code instead of
  // a registry tag.
  EXPECT_EQ(call_reg_open_key_ex(HKEY_CURRENT_USER, "x\x80y", 0, KEY_QUERY_VALUE, &key), kFailMeasureInvalidUtf8);
}

TEST(RegistryKeys, DeleteKeyIfEmptyKeepsAKeyWithAValue) {
  ScratchKey scratch;
  const std::string full = scratch.path() + "\\full";
  const std::string empty = scratch.path() + "\\empty";
  HKEY key = nullptr;
  ASSERT_EQ(call_reg_create_key_ex(HKEY_CURRENT_USER, full.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                   nullptr),
            kSuccess);
  ASSERT_EQ(call_reg_set_value_ex(key, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2), kSuccess);
  call_reg_close_key(key);
  ASSERT_EQ(call_reg_create_key_ex(HKEY_CURRENT_USER, empty.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                   nullptr),
            kSuccess);
  call_reg_close_key(key);

  // A key holding a value is kept, and the call fails with the wrapper's own tag and last error 6.
  EXPECT_EQ(delete_registry_key_if_empty(HKEY_CURRENT_USER, full.c_str()), kTagDeleteKeyIfEmpty);
  EXPECT_EQ(GetLastError(), 6u);
  EXPECT_TRUE(read_stored_value(HKEY_CURRENT_USER, full, "x").found);

  // The scratch key holds two subkeys.
  EXPECT_EQ(delete_registry_key_if_empty(HKEY_CURRENT_USER, scratch.path().c_str()), kTagDeleteKeyIfEmpty);
  EXPECT_EQ(GetLastError(), 6u);

  EXPECT_EQ(delete_registry_key_if_empty(HKEY_CURRENT_USER, empty.c_str()), kSuccess);
  EXPECT_EQ(call_reg_open_key_ex(HKEY_CURRENT_USER, empty.c_str(), 0, KEY_QUERY_VALUE, &key), kTagRegOpenKeyEx);
  // Deleting a second time fails when the key is opened, so the open's tag comes back.
  EXPECT_EQ(delete_registry_key_if_empty(HKEY_CURRENT_USER, empty.c_str()), kTagRegOpenKeyEx);
}

TEST(RegistryKeys, DeleteValue) {
  ScratchKey scratch;
  ASSERT_EQ(call_reg_set_value_ex(scratch.key(), "gone", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2),
            kSuccess);
  EXPECT_EQ(call_reg_delete_value(scratch.key(), "gone"), kSuccess);
  EXPECT_FALSE(read_stored_value(HKEY_CURRENT_USER, scratch.path(), "gone").found);
  // A second delete fails, keeping the RegDeleteValue tag and ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(call_reg_delete_value(scratch.key(), "gone"), kTagRegDeleteValue);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
