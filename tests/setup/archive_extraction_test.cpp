// Writing out setup archives under a scratch folder standing for the
// documents folder.
#include "setup/archive_extraction.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/kernel_wrappers.h"
#include "setup_test_support.h"

namespace {

TableBytes& file_record(TableBytes& t, const std::string& name, const std::string& data) {
  t.byte(1).text(name).u32(static_cast<std::uint32_t>(data.size())).raw(data);
  return t;
}

// {F0} > "Q" > "a.txt", "empty", "sub é" > "b.qlx"; then {F0} > "Q" > "c".
Bytes sample_archive() {
  TableBytes t;
  t.byte(3).folder_ref(0).byte(0).byte(3).text("Q");
  file_record(t, "a.txt", "hello");
  file_record(t, "empty", "");
  t.byte(3).text("sub \xC3\xA9");
  file_record(t, "b.qlx", std::string("\x1AQX\0\x07", 5));
  t.byte(0).byte(0).byte(0);
  t.byte(3).folder_ref(0).byte(0).byte(3).text("Q");
  file_record(t, "c", "third");
  t.byte(0).byte(0).byte(0);
  return t.bytes;
}

class ArchiveExtraction : public ::testing::Test {
 protected:
  ScratchFolder documents_;
  FolderTable folders_ = folder_table_of(documents_.path(), "-", "-");
  std::string file(const std::string& relative) const { return documents_.path() + "\\" + relative; }
  std::string contents(const std::string& relative) const {
    Bytes bytes;
    if (!read_whole_file(file(relative), &bytes)) return "(missing)";
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(ArchiveExtraction, WritesTheTreeAndRunsAgainOverIt) {
  const Bytes archive = sample_archive();
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const std::uint8_t* read = archive.data();
    ASSERT_EQ(extract_archive(&read, nullptr, folders_), kSuccess);
    EXPECT_EQ(read, archive.data() + archive.size());
    EXPECT_EQ(contents("Q\\a.txt"), "hello");
    EXPECT_EQ(contents("Q\\empty"), "");
    EXPECT_EQ(contents("Q\\sub \xC3\xA9\\b.qlx"), std::string("\x1AQX\0\x07", 5));
    EXPECT_EQ(contents("Q\\c"), "third");
    // A file changed in between is written over; one the archive lacks stays.
    ASSERT_TRUE(write_whole_file(file("Q\\a.txt"), {'x'}));
    ASSERT_TRUE(write_whole_file(file("Q\\mine"), {'m'}));
  }
  EXPECT_EQ(contents("Q\\mine"), "m");
}

TEST_F(ArchiveExtraction, AnEmptyArchiveWritesNothing) {
  const Bytes archive = {0, 0x77};
  const std::uint8_t* read = archive.data();
  EXPECT_EQ(extract_archive(&read, nullptr, folders_), kSuccess);
  EXPECT_EQ(*read, 0x77);
  EXPECT_FALSE(path_exists(file("Q")));
}

// A folder where a file belongs stops the extraction at that file with
// CreateFileA's code; what came before stays, what comes after is not made.
TEST_F(ArchiveExtraction, StopsAtTheFirstFileThatCannotBeCreated) {
  ASSERT_TRUE(CreateDirectoryW(wide_of(file("Q")).c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(wide_of(file("Q\\empty")).c_str(), nullptr));
  const Bytes archive = sample_archive();
  const std::uint8_t* read = archive.data();
  EXPECT_EQ(extract_archive(&read, nullptr, folders_), kTagCreateFile);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(contents("Q\\a.txt"), "hello");
  EXPECT_FALSE(path_exists(file("Q\\sub \xC3\xA9")));
  EXPECT_FALSE(path_exists(file("Q\\c")));
}

}  // namespace
