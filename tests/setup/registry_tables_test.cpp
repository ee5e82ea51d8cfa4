// Registry key tables and Netscape Navigator's numbered viewer value, under
// a scratch key.
#include "setup/registry_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/registry_wrappers.h"
#include "setup/viewer_mime_type.h"
#include "setup_test_support.h"

namespace {

// The MIME type that every viewer case registers.
constexpr char kMime[] = "application/vnd.quorlax";
// Counts the terminator, so the 23 characters give 24.
constexpr std::uint32_t kMimeSize = sizeof kMime;

// Codes as this table uses them: 3 and a name open a subkey of the current key, and 1, a name, a
// type and data write a value into it. Each 0 closes the innermost open key, and a 0 with nothing
// open ends the table.
TEST(RegistryTable, WritesKeysAndValuesDepthFirst) {
  ScratchKey scratch;
  // The non-ASCII folder name checks that folder text keeps its characters on the way into the
  // registry.
  const std::string documents = "C:\\users\\G\xC3\xB6" "del\\Documents";
  // Folder reference 0 stands for this first path, as the expected command line shows.
  const FolderTable folders = folder_table_of(documents, "-", "-");
  TableBytes t;
  t.byte(2);  // HKEY_CURRENT_USER
  t.byte(3).text(scratch.path());
  t.byte(3).text(".qlx");
  t.byte(1).text("").byte(REG_SZ).text("Quorlax.File");
  // The trailing 0 closes ShellNew and leaves .qlx open.
  t.byte(3).text("ShellNew").byte(1).text("NullFile").byte(REG_SZ).text("").byte(0);
  // Closes .qlx, so the next subkey lands under the scratch key.
  t.byte(0);
  t.byte(3).text("Quorlax.File");
  t.byte(1).text("EditFlags").byte(REG_BINARY).byte(0).byte(0).byte(1).byte(0);
  t.byte(1).text("Count").byte(REG_DWORD).u32(7);
  // A name with backslashes opens all of its nested keys in one step.
  t.byte(3).text("shell\\open\\command").byte(1).text("").byte(REG_SZ);
  t.raw("\"").folder_ref(0).text("\\Quorlax\\quorlax.exe\" \"%1\"");
  // Closes the command key, then Quorlax.File.
  t.byte(0).byte(0);
  // A folder reference works inside a value name as well as inside data.
  t.byte(3).text("Trusted").byte(1).raw("\"").folder_ref(0).text("\\Quorlax\\quorlax.exe\"").byte(REG_SZ).text("Yes");
  t.byte(0);
  t.byte(0).byte(0);  // the scratch key, the root
  t.byte(0);          // the table
  ASSERT_EQ(write_registry_table(t.bytes.data(), folders), kSuccess);

  const std::string base = scratch.path();
  const StoredValue null_file = read_stored_value(HKEY_CURRENT_USER, base + "\\.qlx\\ShellNew", "NullFile");
  EXPECT_EQ(null_file.type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(null_file.data, stored_text(""));
  EXPECT_EQ(read_stored_value(HKEY_CURRENT_USER, base + "\\.qlx", "").data, stored_text("Quorlax.File"));
  const StoredValue flags = read_stored_value(HKEY_CURRENT_USER, base + "\\Quorlax.File", "EditFlags");
  EXPECT_EQ(flags.type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(flags.data, (Bytes{0, 0, 1, 0}));
  const StoredValue count = read_stored_value(HKEY_CURRENT_USER, base + "\\Quorlax.File", "Count");
  EXPECT_EQ(count.type, static_cast<DWORD>(REG_DWORD));
  // The DWORD 7 reads back as little-endian bytes.
  EXPECT_EQ(count.data, (Bytes{7, 0, 0, 0}));
  EXPECT_EQ(read_stored_value(HKEY_CURRENT_USER, base + "\\Quorlax.File\\shell\\open\\command", "").data,
            stored_text("\"" + documents + "\\Quorlax\\quorlax.exe\" \"%1\""));
  EXPECT_EQ(read_stored_value(HKEY_CURRENT_USER, base + "\\Trusted", "\"" + documents + "\\Quorlax\\quorlax.exe\"").data,
            stored_text("Yes"));
}

TEST(RegistryTable, EmptyTableAndFailures) {
  const FolderTable folders = folder_table_of("C:\\D", "-", "-");
  // A table made of only its end byte writes nothing and succeeds.
  const Bytes empty = {0};
  EXPECT_EQ(write_registry_table(empty.data(), folders), kSuccess);
  // A root byte that names no predefined key.
  const Bytes bad_root = TableBytes().byte(0x7F).byte(3).text("x").byte(1).text("v").byte(REG_SZ).text("1")
                             .byte(0).byte(0).byte(0).bytes;
  // The unknown root fails only when its first subkey is created, so the failure carries the
  // RegCreateKeyEx tag.
  EXPECT_EQ(write_registry_table(bad_root.data(), folders), kTagRegCreateKeyEx);
}

TEST(RegistryTable, RootBytesNameThePredefinedKeys) {
  EXPECT_EQ(registry_root(1), HKEY_CLASSES_ROOT);
  EXPECT_EQ(registry_root(2), HKEY_CURRENT_USER);
  EXPECT_EQ(registry_root(3), HKEY_LOCAL_MACHINE);
}

// Viewers values before the registration, and what must be there after it.
struct ViewerValueCase {
  const char* what;
  // Fills the freshly made Viewers key before the registration runs.
  void (*prepare)(HKEY viewers);
  const char* written;  // the TYPE<n> that gets the MIME type, or null
};

// The size is in bytes and includes the terminator, two bytes per character, so L"text/plain"
// gives 22.
void store_text(HKEY key, const wchar_t* name, const wchar_t* text, DWORD type = REG_SZ) {
  RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>((wcslen(text) + 1) * 2));
}

const ViewerValueCase kViewerCases[] = {
    {"no values", [](HKEY) {}, "TYPE0"},
    {"TYPE0 holds it", [](HKEY k) { store_text(k, L"TYPE0", L"application/vnd.quorlax"); }, nullptr},
    {"other types, one longer",
     [](HKEY k) {
       store_text(k, L"TYPE0", L"text/plain");
       // A longer type that begins with the MIME type does not count as a match, and the new value
       // goes after it.
       store_text(k, L"TYPE1", L"application/vnd.quorlax-document");
     },
     "TYPE2"},
    {"same length, other text", [](HKEY k) { store_text(k, L"TYPE0", L"application/vnd.quorlaz"); }, "TYPE1"},
    {"other kinds of value",
     [](HKEY k) {
       // Values of other kinds, and a 1100-character string, are passed over rather than ending
       // the walk, so TYPE4 is the first free name.
       const DWORD number = 5;
       RegSetValueExW(k, L"TYPE0", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
       RegSetValueExW(k, L"TYPE1", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(L"a\0b\0"), 10);
       const Bytes long_binary(40, 0x41);
       RegSetValueExW(k, L"TYPE2", 0, REG_BINARY, long_binary.data(), 40);
       store_text(k, L"TYPE3", std::wstring(1100, L'z').c_str());
     },
     "TYPE4"},
    {"held as REG_EXPAND_SZ after a gap",
     [](HKEY k) {
       store_text(k, L"TYPE0", L"text/plain");
       // A match held as REG_EXPAND_SZ counts as registered, so nothing is written.
       store_text(k, L"TYPE1", L"application/vnd.quorlax", REG_EXPAND_SZ);
     },
     nullptr},
};

TEST(ViewerMimeType, TheFirstFreeNumberUnlessRegisteredAlready) {
  for (const ViewerValueCase& c : kViewerCases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh key, so no case sees another's values.
    ScratchKey viewers;
    c.prepare(viewers.key());
    DWORD before = 0;
    // The eighth argument receives the number of values in the key.
    RegQueryInfoKeyW(viewers.key(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &before, nullptr, nullptr,
                     nullptr, nullptr);
    ASSERT_EQ(register_mime_type_in_viewers(viewers.key(), kMime, kMimeSize), kSuccess);
    DWORD after = 0;
    RegQueryInfoKeyW(viewers.key(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &after, nullptr, nullptr,
                     nullptr, nullptr);
    // Exactly one new value when the case names one, and none otherwise.
    EXPECT_EQ(after, before + (c.written == nullptr ? 0 : 1));
    if (c.written != nullptr) {
      const StoredValue value = read_stored_value(HKEY_CURRENT_USER, viewers.path(), c.written);
      EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
      EXPECT_EQ(value.data, stored_text(kMime));
    }
    // Running again adds nothing.
    ASSERT_EQ(register_mime_type_in_viewers(viewers.key(), kMime, kMimeSize), kSuccess);
    DWORD again = 0;
    RegQueryInfoKeyW(viewers.key(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &again, nullptr, nullptr,
                     nullptr, nullptr);
    EXPECT_EQ(again, after);
  }
}

// A failed query that says nothing about the value ends the walk with its
// code, whatever last error was left over from before.
TEST(ViewerMimeType, OtherFailuresEndTheWalk) {
  ScratchKey scratch;
  HKEY read_only = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, wide_of(scratch.path()).c_str(), 0, KEY_QUERY_VALUE, &read_only),
            ERROR_SUCCESS);
  // A stale ERROR_FILE_NOT_FOUND is planted first so that it cannot pass for the end of the
  // values.
  SetLastError(ERROR_FILE_NOT_FOUND);
  // The key allows queries only, so the walk finds TYPE0 free and then the write is refused,
  // giving the RegSetValueEx tag and ERROR_ACCESS_DENIED.
  EXPECT_EQ(register_mime_type_in_viewers(read_only, kMime, kMimeSize), kTagRegSetValueEx);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  RegCloseKey(read_only);

  SetLastError(ERROR_FILE_NOT_FOUND);
  // A handle that names no open key makes the first query fail, which ends the walk with the
  // query's tag.
  EXPECT_EQ(register_mime_type_in_viewers(reinterpret_cast<HKEY>(0x1234), kMime, kMimeSize), kTagRegQueryValueEx);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // A MIME type of 0x700 characters, 0x701 bytes with its terminator, is refused with a code of
  // its own.
  EXPECT_EQ(register_mime_type_in_viewers(scratch.key(), std::string(0x700, 'm').c_str(), 0x701), kFailPathTooLong);
}

}  // namespace
