/*
 * Gives the setup tests their shared ground: UTF-8/UTF-16 conversion, and registry keys and
 * temporary folders named uniquely per process and per object and removed in their destructors. It
 * also covers raw reads of registry values and files, FolderTables built over caller strings, a
 * builder for table bytes, and reading a shell link's target through COM. Registry and file
 * helpers use the wide API, converting UTF-8 paths with wide_of first.
 */
#include "setup_test_support.h"

#include <shlobj.h>
#include <shobjidl.h>

#include <atomic>

namespace {

// Atomic, so scratch objects made on several threads still draw distinct numbers. Combined with
// the process id it gives suffixes such as "1234-0" and "1234-1".
std::atomic<int> scratch_count{0};

std::string unique_suffix() {
  return std::to_string(GetCurrentProcessId()) + "-" + std::to_string(scratch_count++);
}

}  // namespace

std::wstring wide_of(const std::string& utf8) {
  // Empty input returns early because a zero length makes the conversion call fail. The first call
  // measures the result in UTF-16 units and the second fills a string of exactly that size.
  if (utf8.empty()) return {};
  const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(units, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
  return wide;
}

std::string utf8_of(const std::wstring& wide) {
  if (wide.empty()) return {};
  // Same two calls as wide_of: first measure the UTF-8 byte count, then convert into a string of
  // that length.
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(bytes, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

ScratchKey::ScratchKey() : path_("Software\\QuorlaxSetupTests\\" + unique_suffix()) {
  // The key handle stays open with full access for the test's use until the destructor.
  RegCreateKeyExW(HKEY_CURRENT_USER, wide_of(path_).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                  nullptr);
}

ScratchKey::~ScratchKey() {
  // The handle is closed before the tree is deleted; RegDeleteKeyW then removes the key itself if
  // it remains.
  RegCloseKey(key_);
  RegDeleteTreeW(HKEY_CURRENT_USER, wide_of(path_).c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, wide_of(path_).c_str());
}

ScratchFolder::ScratchFolder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // GetTempPathW's result ends in a backslash, so the name is appended directly, e.g.
  // "...\Temp\qlx-setup-1234-0".
  path_ = utf8_of(temp) + "qlx-setup-" + unique_suffix();
  CreateDirectoryW(wide_of(path_).c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() { delete_tree(wide_of(path_)); }

// Depth first: files and subfolders are removed before the folder itself, since RemoveDirectoryW
// needs the folder empty.
void delete_tree(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      // The dot entries name the folder itself and its parent; following them would recurse
      // without end.
      if (name == L"." || name == L"..") continue;
      const std::wstring child = path + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        delete_tree(child);
      } else {
        // Attributes are reset first because DeleteFileW does not delete read-only files.
        SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(path.c_str());
}

StoredValue read_stored_value(HKEY root, const std::string& key_path, const std::string& name) {
  StoredValue value;
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, wide_of(key_path).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return value;
  DWORD size = 0;
  const std::wstring wide_name = wide_of(name);
  // The first query only measures. The second reads into a buffer of that size, and the data is
  // then cut to the size it reports back. found stays false when the key or value cannot be
  // opened.
  if (RegQueryValueExW(key, wide_name.c_str(), nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    value.data.resize(size);
    value.found = RegQueryValueExW(key, wide_name.c_str(), nullptr, &value.type, value.data.data(), &size) ==
                  ERROR_SUCCESS;
    value.data.resize(size);
  }
  RegCloseKey(key);
  return value;
}

Bytes stored_text(const std::string& utf8) {
  const std::wstring wide = wide_of(utf8);
  const auto* begin = reinterpret_cast<const std::uint8_t*>(wide.c_str());
  // Includes the terminator: "ab" gives 3 units, so 6 bytes.
  return Bytes(begin, begin + (wide.size() + 1) * 2);
}

bool read_whole_file(const std::string& path, Bytes* bytes) {
  HANDLE file = CreateFileW(wide_of(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Only the low 32 bits of the size are taken. A file of zero bytes counts as read without
  // calling ReadFile.
  const DWORD size = GetFileSize(file, nullptr);
  bytes->resize(size);
  DWORD read = 0;
  const bool ok = size == 0 || (ReadFile(file, bytes->data(), size, &read, nullptr) && read == size);
  CloseHandle(file);
  return ok;
}

bool write_whole_file(const std::string& path, const Bytes& bytes) {
  // CREATE_ALWAYS replaces any file already there, so an empty Bytes leaves an empty file.
  HANDLE file = CreateFileW(wide_of(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                                              nullptr) &&
                                    written == bytes.size());
  CloseHandle(file);
  return ok;
}

bool path_exists(const std::string& path) {
  return GetFileAttributesW(wide_of(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool is_folder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(wide_of(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

FolderTable folder_table_of(const std::string& documents, const std::string& desktop, const std::string& programs) {
  // Entries hold a length and a pointer into the caller's strings, so those strings must outlive
  // the table. Entries not set here stay zeroed.
  FolderTable table = {};
  table.entries[kFolderPersonal] = {static_cast<std::uint32_t>(documents.size()), documents.c_str()};
  table.entries[kFolderDesktop] = {static_cast<std::uint32_t>(desktop.size()), desktop.c_str()};
  table.entries[kFolderPrograms] = {static_cast<std::uint32_t>(programs.size()), programs.c_str()};
  return table;
}

TableBytes& TableBytes::byte(std::uint8_t value) {
  bytes.push_back(value);
  return *this;
}

TableBytes& TableBytes::u32(std::uint32_t value) {
  // Little-endian: 0x01020304 goes out as 04 03 02 01.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  return *this;
}

TableBytes& TableBytes::text(const std::string& utf8) {
  raw(utf8);
  bytes.push_back(0);
  return *this;
}

TableBytes& TableBytes::folder_ref(std::uint8_t entry) {
  // 0xFF marks a folder reference, and the next byte picks the entry.
  bytes.push_back(0xFF);
  bytes.push_back(entry);
  return *this;
}

TableBytes& TableBytes::raw(const std::string& text_bytes) {
  bytes.insert(bytes.end(), text_bytes.begin(), text_bytes.end());
  return *this;
}

std::wstring shell_link_target(const std::string& link_path) {
  std::wstring target;
  // COM is uninitialised only when this call succeeded. S_FALSE, returned when COM was already up
  // on the thread, also counts as success and needs its own CoUninitialize.
  const HRESULT initialised = CoInitialize(nullptr);
  IShellLinkW* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      // The item list holds the target's names in UTF-16 (the link's path
      // text is only the ANSI form under Wine).
      LPITEMIDLIST items = nullptr;
      // If any step fails, the target stays empty.
      if (SUCCEEDED(file->Load(wide_of(link_path).c_str(), STGM_READ)) && SUCCEEDED(link->GetIDList(&items))) {
        wchar_t path[MAX_PATH] = {};
        if (SHGetPathFromIDListW(items, path)) target = path;
        CoTaskMemFree(items);
      }
      file->Release();
    }
    link->Release();
  }
  if (SUCCEEDED(initialised)) CoUninitialize();
  return target;
}
