// The uninstallers' built-in data: each block against its stored checksum,
// well-formed pages, and each list against what it undoes: the full
// product's registry tables are the installer's, its shortcut and file lists
// the installer's shortcut table and archive without targets and data; the
// viewer's lists name the viewer's folder, program and own entries only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/dialog_template.h"
#include "setup/installer_data.h"
#include "setup/table_bytes.h"
#include "setup_test_support.h"
#include "uninstall/full_uninstaller_data.h"
#include "uninstall/table_skipping.h"
#include "uninstall/viewer_uninstaller_data.h"

namespace {

// The bytes of a RegistryKeyTable, up to and with its end byte.
Bytes registry_table_bytes(const std::uint8_t* table) {
  const std::uint8_t* read = table;
  while (read_table_byte(&read) != 0) skip_registry_records(&read);
  return Bytes(table, read);
}

// A table string with FolderRefs written as {Fn}.
std::string table_text(const std::uint8_t** read) {
  std::string text;
  for (; **read != 0; ++*read) {
    if (**read == 0xFF) {
      text += "{F" + std::to_string((*read)[1]) + "}";
      ++*read;
    } else {
      text += static_cast<char>(**read);
    }
  }
  ++*read;
  return text;
}

// A tree of folder and file (or link) records as "F name" / "f name" lines
// with the depth as indentation; `trailing` says what follows a file's NAME:
// 0 nothing, 1 a target string, 2 a size and data.
void tree_lines(const std::uint8_t** read, int trailing, const std::string& indent, std::vector<std::string>* lines) {
  for (;;) {
    const std::uint8_t kind = record_kind(read_table_byte(read));
    if (kind == kRecordEnd) return;
    const std::string name = table_text(read);
    lines->push_back(indent + (kind == kRecordFolder ? "F " : "f ") + name);
    if (kind == kRecordFolder) {
      tree_lines(read, trailing, indent + "  ", lines);
    } else if (trailing == 1) {
      skip_table_string(read);
    } else if (trailing == 2) {
      *read += read_table_u32(read);
    }
  }
}

std::vector<std::string> tree_of(const std::uint8_t* table, int trailing) {
  std::vector<std::string> lines;
  const std::uint8_t* read = table;
  tree_lines(&read, trailing, "", &lines);
  return lines;
}

// Lines of a record kind ('F' or 'f').
std::size_t count_records(const std::vector<std::string>& lines, char kind) {
  std::size_t count = 0;
  for (const std::string& line : lines) count += line[line.find_first_not_of(' ')] == kind;
  return count;
}

TEST(UninstallerLists, BlocksMatchTheirStoredChecksumsAndPagesAreWellFormed) {
  for (const UninstallerData& data : {full_uninstaller_data(), viewer_uninstaller_data()}) {
    EXPECT_EQ(checksum_payload(data.block), kSuccess);
    for (const std::uint8_t* page : {data.frame_template, data.question_page, data.progress_page, data.done_page}) {
      std::uint32_t size = 0;
      EXPECT_EQ(measure_compact_template(page, &size), kSuccess);
      EXPECT_GT(size, 0u);
    }
    EXPECT_STREQ(data.failure_caption, "Uninstall Quorlax");
  }
  EXPECT_STREQ(full_uninstaller_data().opera_key, "application/vnd.quorlax");
  EXPECT_EQ(viewer_uninstaller_data().opera_key, nullptr);
}

TEST(UninstallerLists, TheFullProductsListsUndoWhatTheInstallerWrites) {
  const UninstallerData data = full_uninstaller_data();
  EXPECT_EQ(registry_table_bytes(data.registry_per_machine), registry_table_bytes(installer_registry_per_machine));
  EXPECT_EQ(registry_table_bytes(data.registry_per_user), registry_table_bytes(installer_registry_per_user));
  EXPECT_EQ(tree_of(data.shortcut_list, 0), tree_of(installer_shortcuts, 1));
  const std::vector<std::string> files = tree_of(data.file_list, 0);
  EXPECT_EQ(files, tree_of(installer_archive, 2));
  // The program folder stands twice at the top, in the archive's order.
  ASSERT_GE(files.size(), 5u);
  EXPECT_EQ(files[0], "F {F0}");
  EXPECT_EQ(files[1], "  F Quorlax");
  EXPECT_EQ(files[2], "    f quorlax.exe");
  EXPECT_EQ(files[3], "    f uninstal.exe");
  EXPECT_EQ(files[4], "F {F0}");
}

// With the samples, the lists name 386 files and 23 folder records.
TEST(UninstallerLists, WithTheSamplesTheFileListsName386Files) {
  const std::vector<std::string> files = tree_of(full_uninstaller_data().file_list, 0);
  EXPECT_EQ(count_records(files, 'F'), 23u);
  if (count_records(files, 'f') == 2) GTEST_SKIP() << "the build carries no samples";
  EXPECT_EQ(count_records(files, 'f'), 386u);
}

TEST(UninstallerLists, TheViewersFileListIsTheInstallersWithTheViewersFolderAndProgram) {
  std::vector<std::string> expected = tree_of(full_uninstaller_data().file_list, 0);
  for (std::string& line : expected) {
    if (line == "  F Quorlax") line = "  F Quorlax Viewer";
    if (line == "    f quorlax.exe") line = "    f quorlaxv.exe";
  }
  EXPECT_EQ(tree_of(viewer_uninstaller_data().file_list, 0), expected);
  EXPECT_EQ(tree_of(viewer_uninstaller_data().shortcut_list, 0),
            (std::vector<std::string>{"F {F2}", "  f Quorlax Viewer.lnk", "F {F3}", "  F Quorlax Viewer",
                                      "    f Quorlax Viewer.lnk", "    f Uninstall.lnk"}));
}

// A RegistryKeyTable as lines: "root n", "K name" for keys and "V name = data"
// for string values, indented by depth.
void registry_lines(const std::uint8_t** read, const std::string& indent, std::vector<std::string>* lines) {
  for (;;) {
    const std::uint8_t kind = record_kind(read_table_byte(read));
    if (kind == kRecordEnd) return;
    const std::string name = table_text(read);
    if (kind == kRecordFolder) {
      lines->push_back(indent + "K " + name);
      registry_lines(read, indent + "  ", lines);
      continue;
    }
    const std::uint8_t type = read_table_byte(read);
    lines->push_back(indent + "V " + name + " = " + (type == REG_SZ ? table_text(read) : "<raw>"));
    if (type != REG_SZ) *read += 4;
  }
}

std::vector<std::string> registry_lines_of(const std::uint8_t* table) {
  std::vector<std::string> lines;
  const std::uint8_t* read = table;
  for (std::uint8_t root = read_table_byte(&read); root != 0; root = read_table_byte(&read)) {
    lines.push_back("root " + std::to_string(root));
    registry_lines(&read, "  ", &lines);
  }
  return lines;
}

// The viewer's registry lists: the trusted-application value (per user
// always), the uninstall entry and App Paths (per machine on Windows 4,
// else per user), as the viewer installer writes them. Nothing a full
// product may own is listed.
TEST(UninstallerLists, TheViewersRegistryListsNameOnlyItsOwnEntries) {
  const std::string program = "\"{F0}\\Quorlax Viewer\\quorlaxv.exe\"";
  for (const bool per_machine : {true, false}) {
    SCOPED_TRACE(per_machine);
    const UninstallerData data = viewer_uninstaller_data();
    EXPECT_EQ(registry_lines_of(per_machine ? data.registry_per_machine : data.registry_per_user),
              (std::vector<std::string>{
                  "root 2",
                  "  K Software\\Netscape\\Netscape Navigator",
                  "    K User Trusted External Applications",
                  "      V " + program + " = Yes",
                  per_machine ? "root 3" : "root 2",
                  "  K SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorlax Viewer",
                  "    V DisplayName = Quorlax Viewer",
                  "    V UninstallString = \"{F0}\\Quorlax Viewer\\uninstal.exe\"",
                  "  K SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\quorlaxv.exe",
                  "    V  = " + program,
              }));
  }
}

// The full product's tables as lines name the installer's program where the
// viewer's name its own: the viewer installer's tables come from the same
// lines (setup/quorlax_tables.s) with the viewer's folder and program.
TEST(UninstallerLists, TheFullProductsTablesNameItsProgramAndUninstaller) {
  const std::vector<std::string> lines = registry_lines_of(full_uninstaller_data().registry_per_user);
  const std::vector<std::string> expected_tail = {
      "root 2",
      "  K SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorlax",
      "    V DisplayName = Quorlax",
      "    V UninstallString = \"{F0}\\Quorlax\\uninstal.exe\"",
      "  K SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\quorlax.exe",
      "    V  = \"{F0}\\Quorlax\\quorlax.exe\"",
  };
  ASSERT_GE(lines.size(), expected_tail.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - expected_tail.size(), lines.end()), expected_tail);
}

}  // namespace
