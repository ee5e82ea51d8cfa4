/*
 * Finds or makes a TYPE<n> value for a MIME type in an open Viewers key. register_viewer_mime_type
 * opens the key under HKEY_CURRENT_USER and closes it around the walk; the walk builds each name
 * with viewer_value_name, lets judge_viewer_value sort the value into ours, free or other from its
 * query's outcome, and stops at the first that is ours or free, writing only into a free one.
 */
#include "setup/viewer_mime_type.h"

#include <cstring>

#include "runtime/paths.h"
#include "runtime/registry_wrappers.h"
#include "runtime/setup_kernel_wrappers.h"

namespace {

constexpr char kViewersKey[] = "Software\\Netscape\\Netscape Navigator\\Viewers";

// "TYPE" followed by n in decimal without leading zeros.
void viewer_value_name(std::uint32_t n, char* name) {
  // Ten digits cover any 32-bit n, up to 4294967295; they come out lowest first and are reversed
  // into name, e.g. 42 gives TYPE42, and the do-while still gives TYPE0 for 0.
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  std::memcpy(name, "TYPE", 4);
  for (int i = 0; i < count; ++i) name[4 + i] = digits[count - 1 - i];
  name[4 + count] = 0;
}

enum class ViewerValue : std::uint8_t { kOurs, kFree, kOther };

// Judges one TYPE<n> by its query; a failure that says nothing about the
// value comes back as the code.
FailureCode judge_viewer_value(HKEY viewers, const char* name, const char* mime_type, std::uint32_t size,
                               ViewerValue* judged) {
  char value[kPathSize];
  DWORD type = 0;
  DWORD value_size = size;
  const FailureCode code =
      call_reg_query_value_ex(viewers, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &value_size);
  if (!is_failure(code)) {
    // A match needs the same length and the same bytes, terminator included, so a shorter stored
    // text counts as another's.
    const bool text = type == REG_SZ || type == REG_EXPAND_SZ;
    *judged = text && value_size == size && std::memcmp(value, mime_type, size) == 0 ? ViewerValue::kOurs
                                                                                     : ViewerValue::kOther;
    return kSuccess;
  }
  if (code == kTagRegQueryValueEx) {
    // The wrapper has just stored the query's status as the last error.
    const DWORD status = call_get_last_error();
    if (status == ERROR_FILE_NOT_FOUND) {
      *judged = ViewerValue::kFree;
      return kSuccess;
    }
    if (status == ERROR_MORE_DATA) {
      *judged = ViewerValue::kOther;
      return kSuccess;
    }
    return code;
  }
  // A longer text, or a list of texts.
  if (code == kFailUtf8OutputFull || code == kFailRegistryType) {
    *judged = ViewerValue::kOther;
    return kSuccess;
  }
  return code;
}

}  // namespace

FailureCode register_mime_type_in_viewers(HKEY viewers, const char* mime_type, std::uint32_t size) {
  // The query buffer is kPathSize bytes, and `size` is passed to the query as its length.
  if (size > kPathSize) return kFailPathTooLong;
  std::uint32_t n = 0;
  do {
    char name[16];
    viewer_value_name(n, name);
    ViewerValue judged = ViewerValue::kOther;
    const FailureCode code = judge_viewer_value(viewers, name, mime_type, size, &judged);
    if (is_failure(code)) return code;
    if (judged == ViewerValue::kOurs) return kSuccess;
    if (judged == ViewerValue::kFree) {
      return call_reg_set_value_ex(viewers, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(mime_type), size);
    }
  } while (++n != 0);
  return kFailNoFreeViewerValue;
}

FailureCode register_viewer_mime_type(const char* mime_type, std::uint32_t size) {
  HKEY viewers = nullptr;
  FailureCode code = call_reg_open_key_ex(HKEY_CURRENT_USER, kViewersKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                                          &viewers);
  if (is_failure(code)) return code;
  const FailureCode registered = register_mime_type_in_viewers(viewers, mime_type, size);
  code = call_reg_close_key(viewers);
  return is_failure(registered) ? registered : code;
}
