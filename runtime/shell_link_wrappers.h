// The shell's link object and its file interface, for making shortcuts.
// Paths are UTF-8. The link object is asked for IShellLinkW first and for
// IShellLinkA when the system has no wide form, so a target outside the ANSI
// code page keeps its characters wherever the system allows. Every HRESULT
// other than 0 is a failure with the step's tag.
#pragma once

#include <windows.h>
#include <objidl.h>

#include "runtime/failure_code.h"

inline constexpr FailureCode kTagQueryInterface = 0xD1C92020;    // Q I, last error (the HRESULT)
inline constexpr FailureCode kTagShellLinkSetPath = 0xD3502020;  // S P
inline constexpr FailureCode kTagPersistFileSave = 0xD0465320;   // P F S

struct ShellLink {
  IUnknown* object = nullptr;  // an IShellLinkW, or an IShellLinkA when `wide` is false
  bool wide = false;
};

// CoCreateInstance of the shell link (in-process), for IShellLinkW and, when
// that fails, for IShellLinkA; fails with the second call's tag.
FailureCode create_shell_link(ShellLink* link);

// QueryInterface for IPersistFile; a failure also sets the last error to
// the HRESULT.
FailureCode call_query_persist_file(IUnknown* object, IPersistFile** result);

// IShellLinkW::SetPath with the target as UTF-16, or IShellLinkA::SetPath
// with it in the ANSI code page.
FailureCode call_shell_link_set_path(const ShellLink& link, const char* target);

// IPersistFile::Save with the path as UTF-16.
FailureCode call_persist_file_save(IPersistFile* file, const char* path, BOOL remember);

void call_release(IUnknown* object);
