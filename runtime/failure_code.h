// FailureCode: the 32-bit code that travels with every failure.
//
// At a Windows call the code is the wrapper's tag: up to four ASCII letters from
// the top byte down, the first with bit 31 set, and bit 23 set when the call's
// last-error value belongs to the report. The program's own codes are
// 0x840000nn; 0x800000nn marks text and template faults; 0x80000000 plus a
// system error code marks a failed system code-page conversion.
#pragma once

#include <cstdint>

using FailureCode = std::uint32_t;

inline constexpr FailureCode kSuccess = 0;

// Own codes, by cause.
inline constexpr FailureCode kFailPathTooLong = 0x84000001;          // append passes 0x600 bytes
inline constexpr FailureCode kFailPathUnterminated = 0x84000002;     // no NUL within 0x600 bytes
inline constexpr FailureCode kFailRegistryNotText = 0x84000004;      // neither REG_SZ nor REG_EXPAND_SZ
inline constexpr FailureCode kFailDocumentEndedEarly = 0x84000007;
inline constexpr FailureCode kFailDocument08 = 0x84000008;
inline constexpr FailureCode kFailDocument09 = 0x84000009;
inline constexpr FailureCode kFailDocument0A = 0x8400000A;
inline constexpr FailureCode kFailShortWrite = 0x8400000B;           // fewer bytes written than asked
inline constexpr FailureCode kFailInvalidUtf8 = 0x8400000D;          // bounded decode; malformed binary document
inline constexpr FailureCode kFailUtf8OutputFull = 0x84000019;
inline constexpr FailureCode kFailReturnedTextTooLong = 0x8400001B;  // Windows text does not fit its buffer
inline constexpr FailureCode kFailRegistryType = 0x8400001C;
inline constexpr FailureCode kFailRegistrySize = 0x8400001D;
inline constexpr FailureCode kFailUtf16OutputFull = 0x8400001E;
inline constexpr FailureCode kFailAnsiOutputFull = 0x8400001F;
inline constexpr FailureCode kFailAnsiToUtf16TooSmall = 0x84000020;
inline constexpr FailureCode kFailEmptyPath = 0x84000027;
inline constexpr FailureCode kFailArgumentMissing = 0x84000028;
inline constexpr FailureCode kFailArgumentTooLong = 0x84000029;
inline constexpr FailureCode kFailMeasureInvalidUtf8 = 0x80000081;   // measuring pass met invalid UTF-8
inline constexpr FailureCode kFailTemplateDataSizeOne = 0x80000082;  // dialog item creation-data size 1
inline constexpr FailureCode kFailSystemConversion = 0x80000000;     // plus the thread's last error

// Bit 23 of a wrapper tag: the last-error value belongs to the report.
inline constexpr FailureCode kFailureReadsLastError = 0x00800000;

inline constexpr bool is_failure(FailureCode code) { return code != kSuccess; }
