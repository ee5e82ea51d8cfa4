// InstallQuorlax's built-in data: the block and its stored checksum against
// the built image, well-formed pages, both registry tables holding the same
// records, the archive against the manifest's expectations, and the
// uninstaller's file list generated beside it.
#include "setup/installer_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/dialog_template.h"
#include "setup/builtin_data_check.h"
#include "installer_image.h"

extern "C" const std::uint8_t installer_removal_list[];

namespace {

std::uint32_t block_size() { return static_cast<std::uint32_t>(installer_data_end - installer_data_begin); }

TEST(InstallerData, TheStoredChecksumIsTheBlocksAndTheImageCarriesTheBlock) {
  EXPECT_EQ(checksum_of_bytes(installer_data_begin, installer_data_end), kInstallerDataChecksum);
  EXPECT_EQ(checksum_payload(installer_program_data().block), kSuccess);
  EXPECT_EQ(std::memcmp(installer_data_begin, "QLX{", 4), 0);
  EXPECT_EQ(std::memcmp(installer_data_begin + block_size() - 4, "}QLX", 4), 0);
  EXPECT_EQ(block_size() % 4, 0u);

  Bytes image;
  ASSERT_TRUE(read_whole_file(build_tree_path("setup/InstallQuorlax.exe"), &image));
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  ASSERT_TRUE(find_image_section(image, ".qlxdata", &offset, &size));
  ASSERT_EQ(size, block_size());
  EXPECT_EQ(std::memcmp(image.data() + offset, installer_data_begin, size), 0);
  EXPECT_EQ(checksum_of_bytes(image.data() + offset, image.data() + offset + size), kInstallerDataChecksum);
}

TEST(InstallerData, TheImageHasItsStackAndIcon) {
  const std::string path = build_tree_path("setup/InstallQuorlax.exe");
  HMODULE image = LoadLibraryExW(wide_of(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(image, nullptr);
  EXPECT_NE(FindResourceW(image, MAKEINTRESOURCEW(300), MAKEINTRESOURCEW(14)), nullptr);  // RT_GROUP_ICON
  FreeLibrary(image);
  Bytes bytes;
  ASSERT_TRUE(read_whole_file(path, &bytes));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(bytes.data());
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(bytes.data() + dos->e_lfanew);
  EXPECT_EQ(nt->OptionalHeader.SizeOfStackReserve, 0x10000u);
  EXPECT_EQ(nt->OptionalHeader.SizeOfStackCommit, 0x10000u);
  EXPECT_EQ(nt->FileHeader.TimeDateStamp, 0u);
}

TEST(InstallerData, PagesAreWellFormedTemplates) {
  const SetupProgramData data = installer_program_data();
  for (const std::uint8_t* page : {data.frame_template, data.question_page, data.progress_page, data.done_page}) {
    std::uint32_t size = 0;
    EXPECT_EQ(measure_compact_template(page, &size), kSuccess);
    EXPECT_GT(size, 0u);
  }
}

// A registry table's value records, flattened: root byte, key path, value
// name, type and data, with FolderRefs written as {Fn}.
struct TableValue {
  int root;
  std::string key;
  std::string name;
  int type;
  std::string data;
  bool operator==(const TableValue&) const = default;
};

std::string table_string(const std::uint8_t** read) {
  std::string text;
  while (**read != 0) {
    if (**read == 0xFF) {
      text += "{F" + std::to_string((*read)[1]) + "}";
      *read += 2;
    } else {
      text += static_cast<char>(*(*read)++);
    }
  }
  ++*read;
  return text;
}

void flatten_records(int root, const std::string& key, const std::uint8_t** read, std::vector<TableValue>* values) {
  for (;;) {
    const std::uint8_t tag = *(*read)++;
    if ((tag & 3) == 0) return;
    const std::string name = table_string(read);
    if ((tag & 3) == 3) {
      flatten_records(root, key.empty() ? name : key + "\\" + name, read, values);
      continue;
    }
    const int type = *(*read)++;
    std::string data;
    if (type == REG_BINARY || type == REG_DWORD) {
      data.assign(reinterpret_cast<const char*>(*read), 4);
      *read += 4;
    } else {
      data = table_string(read);
    }
    values->push_back({root, key, name, type, data});
  }
}

std::vector<TableValue> flatten_registry_table(const std::uint8_t* table) {
  std::vector<TableValue> values;
  const std::uint8_t* read = table;
  while (const int root = *read++) flatten_records(root, "", &read, &values);
  return values;
}

// Per user, the classes stand under HKEY_CURRENT_USER "Software\Classes" and
// the machine's keys under HKEY_CURRENT_USER; otherwise the same records in
// the same order.
TEST(InstallerData, BothRegistryTablesHoldTheSameRecords) {
  const std::vector<TableValue> per_machine = flatten_registry_table(installer_registry_per_machine);
  const std::vector<TableValue> per_user = flatten_registry_table(installer_registry_per_user);
  ASSERT_EQ(per_machine.size(), 19u);
  std::vector<TableValue> moved;
  for (TableValue value : per_machine) {
    if (value.root == 1) value.key = "Software\\Classes\\" + value.key;
    value.root = 2;
    moved.push_back(value);
  }
  EXPECT_EQ(per_user, moved);
  for (const TableValue& value : per_user) EXPECT_EQ(value.root, 2);
  EXPECT_EQ(per_machine.front(), (TableValue{1, ".qlx", "", REG_SZ, "Quorlax.File"}));
  EXPECT_EQ(per_machine.back(),
            (TableValue{3, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\quorlax.exe", "", REG_SZ,
                        "\"{F0}\\Quorlax\\quorlax.exe\""}));
}

// The archive holds the manifest's folders and files in its order, each
// byte for byte from its source; documents in their binary form.
TEST(InstallerData, TheArchiveIsTheManifestsTree) {
  InstallerExpectations expectations;
  ASSERT_TRUE(read_installer_expectations(&expectations));
  const std::uint8_t* end = nullptr;
  const std::vector<TableRecord> records = flatten_file_tree(installer_archive, true, &end);
  EXPECT_LE(end, installer_data_end);
  ASSERT_EQ(records.size(), expectations.entries.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ExpectedEntry& expected = expectations.entries[i];
    SCOPED_TRACE(expected.path);
    EXPECT_EQ(records[i].path, expected.path);
    EXPECT_EQ(records[i].folder, expected.kind == ExpectedEntry::kFolder);
    if (expected.kind == ExpectedEntry::kFolder) continue;
    Bytes source;
    ASSERT_TRUE(read_whole_file(expected.source, &source));
    EXPECT_EQ(Bytes(records[i].data, records[i].data + records[i].size), source);
    if (expected.kind == ExpectedEntry::kDocument) {
      ASSERT_GE(source.size(), 5u);
      EXPECT_EQ(Bytes(source.begin(), source.begin() + 4), (Bytes{0x1A, 0x51, 0x58, 0x00}));
    }
  }
}

// The uninstaller's file list names the archive's tree without its data.
TEST(InstallerData, TheUninstallerFileListIsTheArchivesTree) {
  const std::uint8_t* end = nullptr;
  const std::vector<TableRecord> archive = flatten_file_tree(installer_archive, true, &end);
  const std::vector<TableRecord> removal = flatten_file_tree(installer_removal_list, false, &end);
  ASSERT_EQ(removal.size(), archive.size());
  for (std::size_t i = 0; i < removal.size(); ++i) {
    EXPECT_EQ(removal[i].path, archive[i].path);
    EXPECT_EQ(removal[i].folder, archive[i].folder);
  }
}

// With the samples: 386 files and 23 folder records, the two top-level
// documents-folder records included.
TEST(InstallerData, TheFileListCountsEverySample) {
  InstallerExpectations expectations;
  ASSERT_TRUE(read_installer_expectations(&expectations));
  if (!expectations.samples_present) GTEST_SKIP() << "no samples tree in this build";
  const std::uint8_t* end = nullptr;
  const std::vector<TableRecord> removal = flatten_file_tree(installer_removal_list, false, &end);
  int files = 0;
  int folders = 2;
  for (const TableRecord& record : removal) (record.folder ? folders : files) += 1;
  EXPECT_EQ(files, 386);
  EXPECT_EQ(folders, 23);
}

}  // namespace
