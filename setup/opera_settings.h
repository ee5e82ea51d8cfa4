// Opera's settings line: the MIME type in the "FILE TYPES" section of
// "Opera.ini" in the Windows folder (Windows 4 and older only).
#pragma once

#include <cstdint>

#include "runtime/failure_code.h"
#include "setup/setup_state.h"

// The line was not written; the top bit is clear, the failure is signalled
// beside the code.
inline constexpr FailureCode kFailOperaLine = 0x57505053;

// Writes "<mime type>=<expanded value>" (texts in the system code page) and
// flushes the system's cached copy of the file.
FailureCode write_opera_mime_line(const char* mime_type, const std::uint8_t* value, const FolderTable& folders);
