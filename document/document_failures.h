// The failure codes of document reading and writing, by what they mean here.
#pragma once

#include "runtime/failure_code.h"

// The text has ended: a normal event for the line rules, never shown.
inline constexpr FailureCode kFailEndOfData = kFailDocumentEndedEarly;        // 0x84000007
inline constexpr FailureCode kFailByteAfterEndMark = kFailDocument08;         // a byte follows a 0x1A
inline constexpr FailureCode kFailCarriageReturnAlone = kFailDocument09;      // CR not followed by LF
inline constexpr FailureCode kFailLineTooLong = kFailDocument0A;              // more than 0x8FFF bytes
inline constexpr FailureCode kFailWriteIncomplete = kFailShortWrite;          // 0x8400000B
inline constexpr FailureCode kFailNotBinaryDocument = kFailInvalidUtf8;       // 0x8400000D: header or stream
inline constexpr FailureCode kFailJoinedTextTooLong = kFailUtf8OutputFull;    // 0x84000019

// Saving refuses a target that it must not replace, before anything moves:
// a read-only file, whose replacement would lose the attribute (Windows NT's
// MoveFileExA refuses it), and a folder, which the moves through a backup
// name would carry away whole.
inline constexpr FailureCode kFailTargetReadOnly = 0x840000E0;
inline constexpr FailureCode kFailTargetIsFolder = 0x840000E1;
