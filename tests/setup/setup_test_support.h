// What the setup tests share: scratch registry keys and folders that are
// removed again, UTF-8 and UTF-16 text, registry values and files read back,
// and FolderTables built from test paths.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "setup/setup_state.h"

using Bytes = std::vector<std::uint8_t>;

std::wstring wide_of(const std::string& utf8);
std::string utf8_of(const std::wstring& wide);

// A key under HKEY_CURRENT_USER\Software\QuorlaxSetupTests of its own,
// deleted with everything below it at the end.
class ScratchKey {
 public:
  ScratchKey();
  ~ScratchKey();
  ScratchKey(const ScratchKey&) = delete;
  ScratchKey& operator=(const ScratchKey&) = delete;
  HKEY key() const { return key_; }
  const std::string& path() const { return path_; }  // below HKEY_CURRENT_USER

 private:
  std::string path_;
  HKEY key_ = nullptr;
};

// A folder under the temporary folder of its own, deleted with its contents
// at the end. Its path is UTF-8.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void delete_tree(const std::wstring& path);

// A registry value as stored: its type and bytes (through the wide function,
// so sizes are in UTF-16 for strings). `found` is false when it is missing.
struct StoredValue {
  bool found = false;
  DWORD type = 0;
  Bytes data;
};
StoredValue read_stored_value(HKEY root, const std::string& key_path, const std::string& name);

// A REG_SZ value's UTF-16 bytes with the terminator, as Windows stores it.
Bytes stored_text(const std::string& utf8);

// The whole file; `found` false when it cannot be read.
bool read_whole_file(const std::string& path, Bytes* bytes);
bool write_whole_file(const std::string& path, const Bytes& bytes);
bool path_exists(const std::string& path);
bool is_folder(const std::string& path);

// A FolderTable whose entries 0, 2 and 3 are the given paths (kept alive by
// the caller).
FolderTable folder_table_of(const std::string& documents, const std::string& desktop, const std::string& programs);

// Table bytes from text pieces: strings are appended with their terminator,
// FolderRef n as the two bytes 0xFF n.
struct TableBytes {
  Bytes bytes;
  TableBytes& byte(std::uint8_t value);
  TableBytes& u32(std::uint32_t value);
  TableBytes& text(const std::string& utf8);        // with its terminator
  TableBytes& folder_ref(std::uint8_t entry);       // 0xFF n, no terminator
  TableBytes& raw(const std::string& bytes);        // without a terminator
};

// The target path of a shell link file: its item list as a path.
std::wstring shell_link_target(const std::string& link_path);
