// The document text of the Edit dialog: the current document joined for the
// edit control, and the typed text read back as a line list.
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/failure_code.h"

struct LineNode;
struct StateBlock;

inline constexpr std::uint32_t kEditTextSize = 0x9000;   // the text and its NUL
inline constexpr std::uint32_t kEditTextLimit = 0x8FFF;  // characters the edit control takes

// Whether the lines joined with CR LF fit kEditTextSize bytes with the NUL.
bool document_fits_edit_text(const LineNode* head);

// The lines joined with CR LF into `buffer` of kEditTextSize bytes, each byte
// of an invalid UTF-8 sequence and each NUL shown as "_". A document that
// does not fit fails with kFailJoinedTextTooLong and leaves the buffer empty.
FailureCode make_edit_text(const LineNode* head, char* buffer);

enum class TypedText {
  kLines,     // *head holds the new document
  kEmpty,     // nothing but line ends, or nothing at all
  kTooLong,   // more than fits kEditTextSize bytes of UTF-8
  kUnusable,  // a CR without LF, or a byte after a Ctrl-Z: no document's line rules allow them
};

// Reads the text of edit control `id` of `dialog` and splits it into lines.
TypedText read_typed_text(StateBlock* state, HWND dialog, int id, LineNode** head);
