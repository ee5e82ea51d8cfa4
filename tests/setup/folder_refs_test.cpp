// FolderRefs, joined paths, the shell folders and the small text helpers.
#include "setup/folder_refs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/registry_wrappers.h"
#include "setup/builtin_data_check.h"
#include "setup/folder_table.h"
#include "setup/setup_text.h"
#include "setup_test_support.h"

namespace {

// The checksum adds each byte and then rotates the 32-bit sum right by one. For "abc": 0x61
// rotates to 0x80000030, plus 0x62 is 0x80000092, which rotates to 0x40000049, plus 0x63 is
// 0x400000AC, which rotates to 0x20000056. A single 0xFF rotates to 0x8000007F, and an empty range
// leaves 0.
TEST(Checksum, RotatesRightAfterEachByte) {
  const std::string abc = "abc";
  const auto* begin = reinterpret_cast<const std::uint8_t*>(abc.data());
  EXPECT_EQ(checksum_of_bytes(begin, begin + 3), 0x20000056u);
  EXPECT_EQ(checksum_of_bytes(begin, begin), 0u);
  const std::uint8_t ones[] = {0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(checksum_of_bytes(ones, ones + 1), 0x8000007Fu);

  // checksum_payload compares the range's checksum with the stored one and yields kSuccess on a
  // match; on a mismatch it yields the checksum it computed, so "ab" gives 0x40000049.
  EXPECT_EQ(checksum_payload({begin, begin + 3, 0x20000056}), kSuccess);
  EXPECT_EQ(checksum_payload({begin, begin + 2, 0x20000056}), checksum_of_bytes(begin, begin + 2));
  // A mismatch whose checksum is 0 still fails.
  EXPECT_EQ(checksum_payload({begin, begin, 0x20000056}), kFailChecksumZero);
}

// format_hex8 writes eight uppercase hex digits padded with leading zeros, so 2 becomes
// "00000002"; kHex8Size holds them plus the terminator that EXPECT_STREQ needs.
TEST(SetupText, Hex8AndConcatenation) {
  const struct {
    std::uint32_t value;
    const char* text;
  } cases[] = {{0x80000081, "80000081"}, {2, "00000002"}, {0xABCDEF01, "ABCDEF01"}, {0x4756, "00004756"}};
  for (const auto& c : cases) {
    char text[kHex8Size];
    format_hex8(c.value, text);
    EXPECT_STREQ(text, c.text);
  }
  char joined[kPathSize];
  // concat_strings joins the two texts into the kPathSize buffer and reports kSuccess when they
  // fit.
  EXPECT_EQ(concat_strings("error code = ", "C3C66941", joined), kSuccess);
  EXPECT_STREQ(joined, "error code = C3C66941");
}

// Each case goes through expand_folder_refs: code is what the call must return, and expanded is
// what the destination must hold on success.
struct ExpansionCase {
  const char* what;
  Bytes source;  // a table string and the byte after it
  FailureCode code;
  std::string expanded;
};

TEST(FolderRefs, ExpandAndMoveThePositionPastTheTerminator) {
  const std::string documents = "C:\\users\\Me\\Documents";
  const std::string desktop = "C:\\users\\Me\\Desktop";
  const std::string programs = "C:\\P";
  const FolderTable folders = folder_table_of(documents, desktop, programs);
  // folder_ref(n) puts a reference to table entry n into the string; as the expected results show,
  // entry 0 is documents, 2 is desktop and 3 is programs. Entry 1 is left empty and 9 lies past
  // the table, and both yield kFailUnknownFolderRef. Text before a reference is copied as it
  // stands, so the leading quote survives. In the too-long case the expansion is exactly 0x600
  // characters.
  const ExpansionCase cases[] = {
      {"a reference and a path", TableBytes().folder_ref(0).text("\\Quorlax\\quorlax.exe").byte(0x77).bytes,
       kSuccess, documents + "\\Quorlax\\quorlax.exe"},
      {"a reference alone", TableBytes().folder_ref(2).byte(0).byte(0x77).bytes, kSuccess, desktop},
      {"a path in quotes", TableBytes().raw("\"").folder_ref(3).text("\\x\"").byte(0x77).bytes, kSuccess,
       "\"C:\\P\\x\""},
      {"no reference", TableBytes().text("Quorlax").byte(0x77).bytes, kSuccess, "Quorlax"},
      {"empty", TableBytes().byte(0).byte(0x77).bytes, kSuccess, ""},
      {"entry 1 is never filled", TableBytes().folder_ref(1).byte(0).byte(0x77).bytes, kFailUnknownFolderRef, ""},
      {"no entry 9", TableBytes().folder_ref(9).byte(0).byte(0x77).bytes, kFailUnknownFolderRef, ""},
      {"too long", TableBytes().folder_ref(0).text(std::string(0x600 - documents.size(), 'x')).byte(0x77).bytes,
       kFailPathTooLong, ""},
  };
  for (const ExpansionCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint8_t* read = c.source.data();
    char destination[kPathSize] = {};
    EXPECT_EQ(expand_folder_refs(&read, folders, destination), c.code);
    // Failing cases check only the code; what the destination and position hold after a failure is
    // left open.
    if (c.code != kSuccess) continue;
    EXPECT_EQ(destination, c.expanded);
    // Each source ends with a 0x77 byte, so finding it shows the position stopped right after the
    // string's terminator and consumed nothing more.
    EXPECT_EQ(*read, 0x77);
  }
  // The longest that fits: 0x5FF bytes and the terminator.
  const Bytes longest = TableBytes().folder_ref(0).text(std::string(0x5FF - documents.size(), 'x')).bytes;
  // Filler of 0x5FF minus the documents length makes an expansion one character shorter than the
  // failing case.
  const std::uint8_t* read = longest.data();
  char destination[kPathSize];
  EXPECT_EQ(expand_folder_refs(&read, folders, destination), kSuccess);
}

// join_path expands the name at the position and, given a parent, puts a backslash between the
// two; with no parent the expansion stands alone, whether it holds a reference or plain text.
TEST(FolderRefs, JoinPath) {
  const std::string documents = "C:\\D";
  const FolderTable folders = folder_table_of(documents, "C:\\E", "C:\\F");
  char path[kPathSize];
  const Bytes top = TableBytes().folder_ref(0).byte(0).bytes;
  const std::uint8_t* read = top.data();
  EXPECT_EQ(join_path(nullptr, &read, folders, path), kSuccess);
  EXPECT_STREQ(path, "C:\\D");
  const Bytes name = TableBytes().text("Quorlax").bytes;
  read = name.data();
  EXPECT_EQ(join_path(nullptr, &read, folders, path), kSuccess);
  EXPECT_STREQ(path, "Quorlax");
  read = name.data();
  EXPECT_EQ(join_path("C:\\D", &read, folders, path), kSuccess);
  EXPECT_STREQ(path, "C:\\D\\Quorlax");
  // The position ends just past the name's terminator, which is the end of the buffer.
  EXPECT_EQ(read, name.data() + name.size());
  // 0x5F8 characters, the backslash and the seven of "Quorlax" add up to 0x600, one past the
  // longest that expand_folder_refs accepts.
  const std::string parent(0x5F8, 'p');
  read = name.data();
  EXPECT_EQ(join_path(parent.c_str(), &read, folders, path), kFailPathTooLong);
}

// read_shell_folder takes a root, a key path and a value name; raw receives the stored text as
// UTF-8, and path the same text after environment strings are expanded.
TEST(ShellFolders, ReadsTextAndExpandsEnvironmentStrings) {
  ScratchKey scratch;
  // The sizes count UTF-16 bytes including the terminator: 12 characters plus one make 26 bytes,
  // and "C:\x" plus one makes 10.
  ASSERT_EQ(RegSetValueExW(scratch.key(), L"expand", 0, REG_EXPAND_SZ,
                           reinterpret_cast<const BYTE*>(L"%WINDIR%\\D\u00E9"), 26),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(scratch.key(), L"plain", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"C:\\x"), 10),
            ERROR_SUCCESS);
  const DWORD number = 1;
  ASSERT_EQ(RegSetValueExW(scratch.key(), L"number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4),
            ERROR_SUCCESS);
  char raw[kPathSize];
  char path[kPathSize];
  ASSERT_EQ(read_shell_folder(HKEY_CURRENT_USER, scratch.path().c_str(), "expand", raw, path), kSuccess);
  EXPECT_STREQ(raw, "%WINDIR%\\D\xC3\xA9");
  EXPECT_STREQ(path, "C:\\windows\\D\xC3\xA9");
  ASSERT_EQ(read_shell_folder(HKEY_CURRENT_USER, scratch.path().c_str(), "plain", raw, path), kSuccess);
  EXPECT_STREQ(path, "C:\\x");
  // A value that is not text fails with its own code, while a missing value or a missing key
  // yields the tag of the registry call that failed.
  EXPECT_EQ(read_shell_folder(HKEY_CURRENT_USER, scratch.path().c_str(), "number", raw, path), kFailRegistryNotText);
  EXPECT_EQ(read_shell_folder(HKEY_CURRENT_USER, scratch.path().c_str(), "missing", raw, path), kTagRegQueryValueEx);
  EXPECT_EQ(read_shell_folder(HKEY_CURRENT_USER, (scratch.path() + "\\no").c_str(), "plain", raw, path),
            kTagRegOpenKeyEx);
}

// fill_folder_table reads the real user's Shell Folders values; each filled entry must match the
// stored text in UTF-8, with its length equal to the byte count, and entry 1 stays unset.
TEST(ShellFolders, FillTheTableFromTheUsersShellFolders) {
  SetupState state = {};
  ASSERT_EQ(fill_folder_table(&state, kFailSetupFolderMissing), kSuccess);
  const char* key = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  const struct {
    std::uint8_t entry;
    const char* value;
  } folders[] = {{kFolderPersonal, "Personal"}, {kFolderDesktop, "Desktop"}, {kFolderPrograms, "Programs"}};
  for (const auto& folder : folders) {
    SCOPED_TRACE(folder.value);
    const StoredValue stored = read_stored_value(HKEY_CURRENT_USER, key, folder.value);
    ASSERT_TRUE(stored.found);
    const std::string expected = utf8_of(reinterpret_cast<const wchar_t*>(stored.data.data()));
    const FolderEntry& entry = state.folder_table.entries[folder.entry];
    EXPECT_EQ(std::string(entry.path), expected);
    EXPECT_EQ(entry.length, expected.size());
  }
  EXPECT_EQ(state.folder_table.entries[1].path, nullptr);
}

// HKEY_CURRENT_USER of this process redirected to a scratch key whose
// "Shell Folders" key holds only the values given.
class ShellFoldersOverride {
 public:
  // RegOverridePredefKey sends this process's HKEY_CURRENT_USER to the scratch key, so each value
  // written here, "C:\" followed by its name, lands in the scratch key's copy of the Shell Folders
  // key.
  explicit ShellFoldersOverride(const std::vector<const char*>& values) {
    RegOverridePredefKey(HKEY_CURRENT_USER, scratch_.key());
    for (const char* value : values) {
      write_text_value(HKEY_CURRENT_USER, kShellFoldersKey, value, std::string("C:\\") + value);
    }
  }
  // Passing null restores the real HKEY_CURRENT_USER; this runs before scratch_ is destroyed,
  // because members outlive the destructor body.
  ~ShellFoldersOverride() { RegOverridePredefKey(HKEY_CURRENT_USER, nullptr); }

  static constexpr char kShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

 private:
  ScratchKey scratch_;
};

// A folder whose registry value fails is asked of SHGetFolderPathA, looked
// for in the libraries given; where none of them has it, the folder fails
// with its code, numbered Personal, Programs, Desktop.
TEST(ShellFolders, FoldersMissingFromTheRegistryWhereNoLibraryHasSHGetFolderPath) {
  // Neither library in this list yields SHGetFolderPathA, so a folder missing from the registry
  // cannot be found another way.
  const std::vector<const char*> none = {"qlxmissing.dll", "KERNEL32.DLL"};
  struct Case {
    const char* what;
    std::vector<const char*> values;
    std::vector<const char*> libraries;
    FailureCode setup_code;
  };
  const Case cases[] = {
      {"all three in the registry", {"Personal", "Programs", "Desktop"}, none, kSuccess},
      {"no Personal", {"Programs", "Desktop"}, none, kFailSetupFolderMissing},
      {"no Programs", {"Personal", "Desktop"}, none, kFailSetupFolderMissing + 1},
      {"no Desktop", {"Personal", "Programs"}, none, kFailSetupFolderMissing + 2},
      {"none, SHFOLDER has it", {}, {"qlxmissing.dll", "KERNEL32.DLL", "SHFOLDER.DLL"}, kSuccess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellFoldersOverride registry(c.values);
    SetupState state = {};
    EXPECT_EQ(fill_folder_table_from(c.libraries, &state, kFailSetupFolderMissing), c.setup_code);
    // A failing case must fail the same way under the uninstaller's base code, with the folder's
    // offset carried over; for example, no Programs gives kFailUninstallerFolderMissing + 1.
    if (c.setup_code != kSuccess) {
      EXPECT_EQ(fill_folder_table_from(c.libraries, &state, kFailUninstallerFolderMissing),
                c.setup_code - kFailSetupFolderMissing + kFailUninstallerFolderMissing);
      continue;
    }
    // A length above 3 rules out a bare drive root such as "C:\".
    for (std::uint8_t entry : {kFolderPersonal, kFolderDesktop, kFolderPrograms}) {
      EXPECT_NE(state.folder_table.entries[entry].path, nullptr);
      EXPECT_GT(state.folder_table.entries[entry].length, 3u);
    }
  }
}

}  // namespace
