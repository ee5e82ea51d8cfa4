// Removing a RegistryKeyTable's entries under a scratch key: listed values
// go, keys go when they are left empty, the inner levels of multi-level
// names and everything unlisted stay, and no missing key is created.
#include "uninstall/registry_removal.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/registry_wrappers.h"
#include "setup/registry_tables.h"
#include "setup_test_support.h"

namespace {

const std::string kDocuments = "C:\\users\\G\xC3\xB6" "del\\Documents";

// Below the scratch key, which is an inner level of both key names:
// "Classes\.qlx" (one more inner level) with a default value, a binary value
// and a "ShellNew" subkey; "Trusted" with a value named by a FolderRef.
Bytes table_under(const std::string& scratch) {
  TableBytes t;
  t.byte(2);  // HKEY_CURRENT_USER
  t.byte(3).text(scratch + "\\Classes\\.qlx");
  t.byte(1).text("").byte(REG_SZ).raw("\"").folder_ref(0).text("\\Quorlax\\quorlax.exe\"");
  t.byte(1).text("EditFlags").byte(REG_BINARY).byte(0xFF).byte(0).byte(0).byte(0xFF);
  t.byte(3).text("ShellNew").byte(1).text("NullFile").byte(REG_SZ).text("").byte(0);
  t.byte(0);
  t.byte(3).text(scratch + "\\Trusted");
  t.byte(1).raw("\"").folder_ref(0).text("\\Quorlax\\quorlax.exe\"").byte(REG_SZ).text("Yes");
  t.byte(0);
  t.byte(0);  // the root
  t.byte(0);  // the table
  return t.bytes;
}

void set_text(const std::string& key_path, const std::string& name, const std::string& text) {
  write_text_value(HKEY_CURRENT_USER, key_path, name, text);
}

bool key_present(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, wide_of(path).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// Writes what the table lists, as the setup programs do.
void write_listed(const std::string& base) {
  const std::string program = "\"" + kDocuments + "\\Quorlax\\quorlax.exe\"";
  set_text(base + "\\Classes\\.qlx", "", program);
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, wide_of(base + "\\Classes\\.qlx").c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                  nullptr, &key, nullptr);
  const BYTE flags[4] = {0xFF, 0, 0, 0xFF};
  RegSetValueExW(key, L"EditFlags", 0, REG_BINARY, flags, 4);
  RegCloseKey(key);
  set_text(base + "\\Classes\\.qlx\\ShellNew", "NullFile", "");
  set_text(base + "\\Trusted", program, "Yes");
}

struct RemovalCase {
  const char* what;
  void (*prepare)(const std::string& base);
  bool classes_stays;  // the inner level "Classes"
  bool qlx_stays;
  bool shell_new_stays;
  bool trusted_stays;
};

const RemovalCase kCases[] = {
    {"all listed entries: the keys go, the inner level stays", write_listed, true, false, false, false},
    {"an unlisted value keeps its key",
     [](const std::string& base) {
       write_listed(base);
       set_text(base + "\\Classes\\.qlx", "PerceivedType", "document");
     },
     true, true, false, false},
    {"an unlisted subkey keeps the keys above it",
     [](const std::string& base) {
       write_listed(base);
       set_text(base + "\\Classes\\.qlx\\ShellNew\\Other", "x", "1");
     },
     true, true, true, false},
    {"missing keys are not created", [](const std::string&) {}, false, false, false, false},
    {"another program's value in a listed key stays",
     [](const std::string& base) {
       write_listed(base);
       set_text(base + "\\Trusted", "\"C:\\Other\\other.exe\"", "Yes");
     },
     true, false, false, true},
};

TEST(RegistryRemoval, ValuesGoAndKeysGoWhenEmpty) {
  for (const RemovalCase& c : kCases) {
    SCOPED_TRACE(c.what);
    ScratchKey scratch;
    const std::string base = scratch.path();
    c.prepare(base);
    const Bytes table = table_under(base);
    delete_registry_table(table.data(), folder_table_of(kDocuments, "-", "-"));

    EXPECT_TRUE(key_present(base));
    EXPECT_EQ(key_present(base + "\\Classes"), c.classes_stays);
    EXPECT_EQ(key_present(base + "\\Classes\\.qlx"), c.qlx_stays);
    EXPECT_EQ(key_present(base + "\\Classes\\.qlx\\ShellNew"), c.shell_new_stays);
    EXPECT_EQ(key_present(base + "\\Trusted"), c.trusted_stays);
    const std::string program = "\"" + kDocuments + "\\Quorlax\\quorlax.exe\"";
    EXPECT_FALSE(read_stored_value(HKEY_CURRENT_USER, base + "\\Classes\\.qlx", "").found);
    EXPECT_FALSE(read_stored_value(HKEY_CURRENT_USER, base + "\\Classes\\.qlx", "EditFlags").found);
    EXPECT_FALSE(read_stored_value(HKEY_CURRENT_USER, base + "\\Trusted", program).found);
  }
}

TEST(RegistryRemoval, DeletingAValueOfAMissingKeyCreatesNothing) {
  ScratchKey scratch;
  const std::string missing = scratch.path() + "\\Netscape\\Netscape Navigator\\Viewers";
  EXPECT_EQ(delete_registry_value(HKEY_CURRENT_USER, missing.c_str(), "application/vnd.quorlax"), kTagRegOpenKeyEx);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(key_present(scratch.path() + "\\Netscape"));

  set_text(scratch.path() + "\\Viewers", "TYPE0", "application/vnd.quorlax");
  EXPECT_EQ(delete_registry_value(HKEY_CURRENT_USER, (scratch.path() + "\\Viewers").c_str(), "TYPE1"),
            kTagRegDeleteValue);
  EXPECT_EQ(delete_registry_value(HKEY_CURRENT_USER, (scratch.path() + "\\Viewers").c_str(), "TYPE0"), kSuccess);
  EXPECT_FALSE(read_stored_value(HKEY_CURRENT_USER, scratch.path() + "\\Viewers", "TYPE0").found);
}

// A record the walker cannot use (a name too long to expand) is passed over
// with everything below it, and the walk goes on.
TEST(RegistryRemoval, ARecordWhoseNameCannotBeMadeIsPassedOver) {
  ScratchKey scratch;
  set_text(scratch.path() + "\\Kept", "v", "1");
  set_text(scratch.path() + "\\Gone", "v", "1");
  TableBytes t;
  t.byte(2).byte(3).text(scratch.path());
  t.byte(3).text(std::string(0x700, 'k')).byte(1).text("v").byte(REG_SZ).text("1").byte(0);
  t.byte(1).folder_ref(0).raw(std::string(0x700, 'v')).byte(0).byte(REG_SZ).text("1");
  t.byte(3).text("Gone").byte(1).text("v").byte(REG_SZ).text("1").byte(0);
  t.byte(0).byte(0).byte(0);
  delete_registry_table(t.bytes.data(), folder_table_of(kDocuments, "-", "-"));
  EXPECT_TRUE(key_present(scratch.path() + "\\Kept"));
  EXPECT_FALSE(key_present(scratch.path() + "\\Gone"));
}

}  // namespace
