/*
 * Checked ADVAPI32 registry calls for the setup side. The key and value-name calls pack their
 * arguments as words in the function's order and mark the text words. They then go through
 * call_setup, with the ANSI function as fallback and check_registry_status as the check. Query and
 * set hand off to registry_text with the setup stub table. delete_registry_key_if_empty combines
 * open, count, close and delete.
 */
#include "runtime/registry_wrappers.h"

#include "runtime/registry_text.h"
#include "runtime/setup_calls.h"
#include "runtime/setup_result_checks.h"

namespace {

// The status that reports a key with subkeys or values.
constexpr LONG kKeyNotEmptyStatus = 6;

}  // namespace

FailureCode call_reg_close_key(HKEY key) { return check_registry_status(RegCloseKey(key), kTagRegCloseKey); }

FailureCode call_reg_create_key_ex(HKEY key, const char* subkey, DWORD reserved, const char* class_name,
                                   DWORD options, REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* result,
                                   DWORD* disposition) {
  // The nine words follow RegCreateKeyEx's order; reserved, options and access are already plain
  // numbers.
  CallWord words[] = {as_word(key),     as_word(subkey),   reserved,        as_word(class_name),  options,
                      access,           as_word(security), as_word(result), as_word(disposition)};
  // Each text entry holds the address of its word inside words (here the subkey and the class
  // name), so words must stay in place until call_setup returns.
  const TextArgument texts[] = {{&words[1], TextKind::kText}, {&words[3], TextKind::kText}};
  CallWord status = 0;
  return call_setup({entry_of(&RegCreateKeyExA), CallForm::kWideFirst, check_registry_status, kTagRegCreateKeyEx},
                    words, texts, &status);
}

FailureCode call_reg_open_key_ex(HKEY key, const char* subkey, DWORD options, REGSAM access, HKEY* result) {
  CallWord words[] = {as_word(key), as_word(subkey), options, access, as_word(result)};
  const TextArgument texts[] = {{&words[1], TextKind::kText}};
  CallWord status = 0;
  return call_setup({entry_of(&RegOpenKeyExA), CallForm::kWideFirst, check_registry_status, kTagRegOpenKeyEx},
                    words, texts, &status);
}

FailureCode call_reg_query_value_ex(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data,
                                    DWORD* size) {
  return query_registry_value_utf8({&kSetupWideStubs, entry_of(&RegQueryValueExA), kTagRegQueryValueEx}, key,
                                   name, reserved, type, data, size);
}

FailureCode call_reg_set_value_ex(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data,
                                  DWORD size) {
  return set_registry_value_utf8({&kSetupWideStubs, entry_of(&RegSetValueExA), kTagRegSetValueEx}, key, name,
                                 reserved, type, data, size);
}

FailureCode call_reg_delete_value(HKEY key, const char* name) {
  CallWord words[] = {as_word(key), as_word(name)};
  const TextArgument texts[] = {{&words[1], TextKind::kText}};
  CallWord status = 0;
  return call_setup({entry_of(&RegDeleteValueA), CallForm::kWideFirst, check_registry_status, kTagRegDeleteValue},
                    words, texts, &status);
}

FailureCode delete_registry_key_if_empty(HKEY root, const char* path) {
  HKEY key = nullptr;
  // Only query access is asked, which is enough for the counts; a failed open returns with
  // RegOpenKeyEx's own tag.
  FailureCode code = call_reg_open_key_ex(root, path, 0, KEY_QUERY_VALUE, &key);
  if (is_failure(code)) return code;
  DWORD subkeys = 0;
  DWORD values = 0;
  // No text passes here, so the count is asked directly.
  LONG status = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                                 nullptr, nullptr, nullptr);
  // The key is closed before the count's status is judged, so it is closed on every path past the
  // open; a failed close is returned ahead of a failed count.
  code = call_reg_close_key(key);
  if (is_failure(code)) return code;
  // A successful count with any subkey or value becomes status 6, so the check below fails with
  // kTagDeleteKeyIfEmpty; a failed count keeps its own status.
  if (status == ERROR_SUCCESS && (subkeys != 0 || values != 0)) status = kKeyNotEmptyStatus;
  code = check_registry_status(static_cast<std::uint32_t>(status), kTagDeleteKeyIfEmpty);
  if (is_failure(code)) return code;

  // The delete takes root and the whole path again, not the opened key, which is already closed.
  CallWord words[] = {as_word(root), as_word(path)};
  const TextArgument texts[] = {{&words[1], TextKind::kText}};
  CallWord delete_status = 0;
  return call_setup({entry_of(&RegDeleteKeyA), CallForm::kWideFirst, check_registry_status, kTagDeleteKeyIfEmpty},
                    words, texts, &delete_status);
}
