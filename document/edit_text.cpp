/*
 * Moves the document between line lists and the Edit dialog's text. make_edit_text checks the
 * joined size first, joins the lines with CR LF and masks invalid UTF-8. read_typed_text reads the
 * control back and splits it with the shared line rules.
 */
#include "document/edit_text.h"

#include "document/document_failures.h"
#include "document/text_lines.h"
#include "runtime/dialog_wrappers.h"
#include "runtime/user_wrappers.h"
#include "runtime/utf8_codec.h"

bool document_fits_edit_text(const LineNode* head) { return measure_joined_lines(head) <= kEditTextSize; }

FailureCode make_edit_text(const LineNode* head, char* buffer) {
  buffer[0] = 0;
  // measure_joined_lines counts the NUL, so a document needing exactly kEditTextSize bytes still
  // fits.
  if (!document_fits_edit_text(head)) return kFailJoinedTextTooLong;
  const FailureCode code = join_lines_crlf(head, buffer, kEditTextSize);
  if (is_failure(code)) {
    buffer[0] = 0;
    return code;
  }
  // By length, not up to the first NUL: a line may hold NUL bytes.
  mask_invalid_utf8(buffer, static_cast<std::uint32_t>(measure_joined_lines(head) - 1));
  return kSuccess;
}

TypedText read_typed_text(StateBlock* state, HWND dialog, int id, LineNode** head) {
  *head = nullptr;
  // An empty control is answered without reading or splitting it.
  if (call_send_message(call_get_dlg_item(dialog, id), WM_GETTEXTLENGTH, 0, 0) == 0) return TypedText::kEmpty;
  char text[kEditTextSize];
  std::uint32_t written = 0;
  // Any failure of the UTF-8 read is reported as kTooLong.
  if (is_failure(get_dlg_item_text_utf8(dialog, id, text, sizeof text, &written))) return TypedText::kTooLong;
  if (is_failure(split_text_into_lines(state, text, head))) return TypedText::kUnusable;
  // Text holding only line ends splits into no lines, so a null head also counts as empty.
  return *head == nullptr ? TypedText::kEmpty : TypedText::kLines;
}
