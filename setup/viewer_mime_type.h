// Netscape Navigator's numbered viewer value: the MIME type in the first
// free "TYPE<n>" value of its Viewers key, unless some TYPE<n> holds it
// already.
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/failure_code.h"

// Every TYPE<n> name was taken.
inline constexpr FailureCode kFailNoFreeViewerValue = 0xC94E54CE;

// Opens HKEY_CURRENT_USER "Software\Netscape\Netscape Navigator\Viewers"
// (written by the registry table just before) and registers the MIME type
// (`size` bytes with its terminator) there; a failed close is reported only
// when nothing failed before.
FailureCode register_viewer_mime_type(const char* mime_type, std::uint32_t size);

// The walk over TYPE0, TYPE1, ... in an open Viewers key. Each value is
// queried into a buffer of `size` bytes and judged by the query's own
// result: the same text (REG_SZ or REG_EXPAND_SZ, `size` bytes) means
// registered already; a missing value (status 2) is written with the MIME
// type as REG_SZ; other text, a longer value or another type moves on to the
// next n; any other failure ends the walk with its code.
FailureCode register_mime_type_in_viewers(HKEY viewers, const char* mime_type, std::uint32_t size);
