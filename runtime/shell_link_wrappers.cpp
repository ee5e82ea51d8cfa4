/*
 * Makes shortcuts through the shell link COM object. create_shell_link picks the wide or ANSI
 * interface, and call_shell_link_set_path reads ShellLink.wide to choose the matching SetPath.
 * call_query_persist_file gets the IPersistFile whose Save writes the link file, and call_release
 * drops each interface. Paths arrive as UTF-8 and are widened into a FixedTextCopy before use.
 */
#include "runtime/shell_link_wrappers.h"

#include <shlguid.h>
#include <shobjidl.h>

#include "runtime/com_wrappers.h"
#include "runtime/fixed_text_copy.h"
#include "runtime/setup_result_checks.h"

FailureCode create_shell_link(ShellLink* link) {
  void* object = nullptr;
  link->wide = !is_failure(
      call_co_create_instance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, &object));
  // A failure of the wide request is dropped. Only the ANSI request's code is returned, leaving
  // link->object untouched and link->wide false.
  if (!link->wide) {
    const FailureCode code =
        call_co_create_instance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, &object);
    if (is_failure(code)) return code;
  }
  link->object = static_cast<IUnknown*>(object);
  return kSuccess;
}

FailureCode call_query_persist_file(IUnknown* object, IPersistFile** result) {
  *result = nullptr;
  const HRESULT status = object->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(result));
  if (status != S_OK) SetLastError(static_cast<DWORD>(status));
  return check_hresult(static_cast<std::uint32_t>(status), kTagQueryInterface);
}

FailureCode call_shell_link_set_path(const ShellLink& link, const char* target) {
  FixedTextCopy text;
  FailureCode code = widen_text_copy(target, &text);
  if (is_failure(code)) return code;
  if (link.wide) {
    const HRESULT status = static_cast<IShellLinkW*>(link.object)->SetPath(text.wide);
    return check_hresult(static_cast<std::uint32_t>(status), kTagShellLinkSetPath);
  }
  // The ANSI form narrows the UTF-16 copy, so the text goes from UTF-8 to UTF-16 and then to the
  // ANSI code page.
  code = narrow_text_copy(&text);
  if (is_failure(code)) return code;
  const HRESULT status = static_cast<IShellLinkA*>(link.object)->SetPath(text.ansi);
  return check_hresult(static_cast<std::uint32_t>(status), kTagShellLinkSetPath);
}

FailureCode call_persist_file_save(IPersistFile* file, const char* path, BOOL remember) {
  FixedTextCopy text;
  const FailureCode code = widen_text_copy(path, &text);
  if (is_failure(code)) return code;
  return check_hresult(static_cast<std::uint32_t>(file->Save(text.wide, remember)), kTagPersistFileSave);
}

void call_release(IUnknown* object) { object->Release(); }
