/*
 * Wraps dialog functions for UTF-8 callers. Each try_ function makes its call and turns a failed
 * result into a FailureCode. Its call_ twin stops the process on failure, reporting its caller's
 * return address. Compact templates are widened into memory that stays valid for the whole modal
 * call. The file dialogs build UTF-16 settings in one heap scratch block and try the program's
 * wide entry. If that cannot be made, they run the ANSI dialog on narrowed copies. Only the chosen
 * name goes back to the caller, in UTF-8.
 */
#include "runtime/dialog_wrappers.h"

#include <algorithm>
#include <cstring>

#include "runtime/ansi_conversion.h"
#include "runtime/call_words.h"
#include "runtime/dialog_template.h"
#include "runtime/fail_fast_entry.h"
#include "runtime/program_calls.h"
#include "runtime/result_checks.h"
#include "runtime/scratch_heap.h"
#include "runtime/utf8_codec.h"

// Both structures share one layout, so each settings builder copies all 76 bytes at matching
// offsets and then replaces the text pointers.
static_assert(sizeof(OPENFILENAME_NT4A) == 76 && sizeof(OPENFILENAME_NT4W) == 76);

namespace {

// The longest item text read back, in characters; far above anything the
// program's dialogs hold.
constexpr std::uint32_t kMostDialogTextCharacters = 0x100000;

// Each text gets 0x400 bytes: 0x200 UTF-16 units, or 0x400 ANSI bytes.
constexpr std::uint32_t kFileDialogTextSize = 0x400;  // bytes per converted text

// Scratch of one file dialog: the widened child template and the texts in
// both forms. At 0x8000 bytes it lives on the process heap, not the stack.
struct FileDialogScratch {
  std::uint8_t child_template[kDialogTemplateBufferSize];
  wchar_t wide_filter[kFileDialogTextSize / 2];
  wchar_t wide_file[kFileDialogTextSize / 2];
  wchar_t wide_title[kFileDialogTextSize / 2];
  wchar_t wide_extension[kFileDialogTextSize / 2];
  char ansi_filter[kFileDialogTextSize];
  char ansi_file[kFileDialogTextSize];
  char ansi_title[kFileDialogTextSize];
  char ansi_extension[kFileDialogTextSize];
};

// Points *field at `buffer` holding the UTF-16 form of `text`; null stays null.
FailureCode widen_field(const char* text, wchar_t* buffer, const wchar_t** field) {
  if (text == nullptr) return kSuccess;
  *field = buffer;
  std::uint32_t written = 0;
  // The bound is the buffer's 0x400 bytes.
  return decode_utf8_bounded(text, buffer, kFileDialogTextSize, &written);
}

// Points *field at `buffer` holding the ANSI form of `text`; null stays null.
FailureCode narrow_field(const wchar_t* text, char* buffer, const char** field) {
  if (text == nullptr) return kSuccess;
  *field = buffer;
  std::uint32_t written = 0;
  return utf16_to_ansi_bounded(text, buffer, kFileDialogTextSize, &written);
}

FailureCode make_wide_settings(const OPENFILENAME_NT4A& settings, FileDialogScratch* scratch,
                               OPENFILENAME_NT4W* wide) {
  std::memcpy(wide, &settings, sizeof *wide);
  // 0x200 is the wide file buffer's length in characters.
  wide->nMaxFile = kFileDialogTextSize / 2;
  if (settings.lpstrFilter != nullptr) {
    wide->lpstrFilter = scratch->wide_filter;
    std::uint32_t written = 0;
    // The filter is a list of texts, decoded whole up to its double terminator.
    const FailureCode code =
        decode_utf8_list_bounded(settings.lpstrFilter, scratch->wide_filter, kFileDialogTextSize, &written);
    if (is_failure(code)) return code;
  }
  const wchar_t* file = nullptr;
  FailureCode code = widen_field(settings.lpstrFile, scratch->wide_file, &file);
  if (is_failure(code)) return code;
  wide->lpstrFile = const_cast<wchar_t*>(file);
  code = widen_field(settings.lpstrTitle, scratch->wide_title, &wide->lpstrTitle);
  if (is_failure(code)) return code;
  code = widen_field(settings.lpstrDefExt, scratch->wide_extension, &wide->lpstrDefExt);
  if (is_failure(code)) return code;
  // hInstance carries a child-template pointer here, not a module handle. The widening points it
  // at the scratch copy, and null stays null.
  const void* child_template = settings.hInstance;
  code = widen_exact_template_fixed(&child_template, scratch->child_template);
  wide->hInstance = static_cast<HINSTANCE>(const_cast<void*>(child_template));
  return code;
}

FailureCode make_ansi_settings(const OPENFILENAME_NT4W& wide, FileDialogScratch* scratch,
                               OPENFILENAME_NT4A* ansi) {
  std::memcpy(ansi, &wide, sizeof *ansi);
  // 0x400 is the ANSI file buffer's length in bytes.
  ansi->nMaxFile = kFileDialogTextSize;
  if (wide.lpstrFilter != nullptr) {
    ansi->lpstrFilter = scratch->ansi_filter;
    std::uint32_t written = 0;
    const FailureCode code =
        utf16_list_to_ansi_bounded(wide.lpstrFilter, scratch->ansi_filter, kFileDialogTextSize, &written);
    if (is_failure(code)) return code;
  }
  const char* file = nullptr;
  FailureCode code = narrow_field(wide.lpstrFile, scratch->ansi_file, &file);
  if (is_failure(code)) return code;
  ansi->lpstrFile = const_cast<char*>(file);
  code = narrow_field(wide.lpstrTitle, scratch->ansi_title, &ansi->lpstrTitle);
  if (is_failure(code)) return code;
  return narrow_field(wide.lpstrDefExt, scratch->ansi_extension, &ansi->lpstrDefExt);
}

using FileDialogFunction = BOOL(WINAPI*)(OPENFILENAMEA*);

FailureCode choose_file(OPENFILENAME_NT4A* settings, FileDialogFunction ansi_dialog) {
  // Refused before any allocation, so the caller's settings are untouched.
  if (settings->lpstrFile == nullptr || settings->nMaxFile == 0) return kTagFileDialog;
  ScratchHeap heap;
  void* block = nullptr;
  FailureCode code = heap.take(sizeof(FileDialogScratch), &block);
  if (is_failure(code)) return code;
  auto* scratch = static_cast<FileDialogScratch*>(block);

  OPENFILENAME_NT4W wide;
  code = make_wide_settings(*settings, scratch, &wide);
  if (is_failure(code)) return code;

  CallWord probe[] = {0};
  CallWord chosen = 0;
  // The wide entry is first tried with a single zero word. It is called with the wide settings
  // only if that try succeeds; otherwise the ANSI dialog runs.
  bool wide_made = try_program_wide_entry(probe, &chosen);
  if (wide_made) {
    CallWord words[] = {as_word(&wide)};
    wide_made = try_program_wide_entry(words, &chosen);
  }
  if (wide_made) {
    // chosen is the dialog's result, and 0 means the dialog was cancelled or failed.
    if (chosen == 0) return kTagFileDialog;
  } else {
    OPENFILENAME_NT4A ansi;
    code = make_ansi_settings(wide, scratch, &ansi);
    if (is_failure(code)) return code;
    clear_last_error();
    // The 76-byte layout is the one the system reads when lStructSize says 76.
    if (!ansi_dialog(reinterpret_cast<OPENFILENAMEA*>(&ansi))) return kTagFileDialog;
    std::uint32_t converted = 0;
    // The ANSI name comes back into the wide file buffer, bounded by its 2 × 0x200 bytes, so both
    // paths meet at the UTF-8 encoding below.
    code = ansi_to_utf16_bounded(ansi.lpstrFile, wide.lpstrFile, 2 * wide.nMaxFile, &converted);
    if (is_failure(code)) return code;
  }
  std::uint32_t written = 0;
  // Only here is the caller's buffer written, bounded by its nMaxFile bytes, so each earlier
  // return leaves the name as it was.
  return encode_utf16_to_utf8_bounded(wide.lpstrFile, settings->lpstrFile, settings->nMaxFile, &written);
}

}  // namespace

FailureCode try_dialog_box_indirect_param(HINSTANCE instance, const std::uint8_t* compact_template, HWND owner,
                                          DLGPROC procedure, LPARAM parameter, INT_PTR* result) {
  *result = -1;
  std::uint32_t size = 0;
  FailureCode code = measure_compact_template(compact_template, &size);
  if (is_failure(code)) return code;
  ScratchHeap heap;
  void* widened = nullptr;
  if (compact_template != nullptr) {
    // alloca memory belongs to this frame and stays valid until this function returns, which
    // covers the whole modal dialog.
    if (size > kLargestStackCopy) {
      code = heap.take(size, &widened);
      if (is_failure(code)) return code;
    } else {
      widened = __builtin_alloca(size);
    }
    widen_compact_template(compact_template, widened);
  }
  // With a null template, widened stays null and is passed as null.
  CallWord words[] = {as_word(instance), as_word(widened), as_word(owner), as_word(procedure), as_word(parameter)};
  CallWord value = 0;
  // The system returns -1 when it cannot make the dialog, which is what check_result_not_invalid
  // rejects.
  code = call_program({entry_of(&DialogBoxIndirectParamA), CallForm::kWideFirst, check_result_not_invalid,
                       kTagDialogBoxIndirectParam},
                      words, &value);
  *result = static_cast<INT_PTR>(value);
  return code;
}

INT_PTR call_dialog_box_indirect_param(HINSTANCE instance, const std::uint8_t* compact_template, HWND owner,
                                       DLGPROC procedure, LPARAM parameter) {
  INT_PTR result;
  // The return address taken here is the point where this wrapper's caller resumes.
  stop_if_failed(try_dialog_box_indirect_param(instance, compact_template, owner, procedure, parameter, &result),
                 __builtin_return_address(0));
  return result;
}

FailureCode try_end_dialog(HWND dialog, INT_PTR result) {
  return check_result_nonzero(EndDialog(dialog, result), kTagEndDialog);
}

void call_end_dialog(HWND dialog, INT_PTR result) {
  stop_if_failed(try_end_dialog(dialog, result), __builtin_return_address(0));
}

FailureCode try_get_dlg_item(HWND dialog, int id, HWND* result) {
  *result = GetDlgItem(dialog, id);
  // A null handle means there is no item with that id.
  return check_result_nonzero(as_word(*result), kTagGetDlgItem);
}

HWND call_get_dlg_item(HWND dialog, int id) {
  HWND result;
  stop_if_failed(try_get_dlg_item(dialog, id, &result), __builtin_return_address(0));
  return result;
}

FailureCode try_check_radio_button(HWND dialog, int first, int last, int checked) {
  return check_result_nonzero(CheckRadioButton(dialog, first, last, checked), kTagCheckRadioButton);
}

void call_check_radio_button(HWND dialog, int first, int last, int checked) {
  stop_if_failed(try_check_radio_button(dialog, first, last, checked), __builtin_return_address(0));
}

FailureCode try_set_dlg_item_text(HWND dialog, int id, const char* text) {
  CallWord words[] = {as_word(dialog), as_word(id), as_word(text)};
  const TextArgument texts[] = {{&words[2], TextKind::kText}};
  CallWord value = 0;
  return call_program(
      {entry_of(&SetDlgItemTextA), CallForm::kWideFirst, check_result_nonzero, kTagSetDlgItemText}, words, texts,
      &value);
}

void call_set_dlg_item_text(HWND dialog, int id, const char* text) {
  stop_if_failed(try_set_dlg_item_text(dialog, id, text), __builtin_return_address(0));
}

// No character takes more ANSI bytes or UTF-16 units than UTF-8 bytes, so
// buffers of one character more than the destination holds read every text
// that fits it, and a text that fills them is too long.
FailureCode get_dlg_item_text_utf8(HWND dialog, int id, char* destination, std::uint32_t size,
                                   std::uint32_t* written) {
  *written = 0;
  // For example, size 10 gives room 11 and a 22-byte UTF-16 buffer. A text of 10 or more
  // characters reports a length of at least room − 1 and fails, so no cut-off text passes. The cap
  // keeps 2 × room from overflowing.
  const std::uint32_t room = std::min(size, kMostDialogTextCharacters) + 1;
  ScratchHeap heap;
  void* utf16 = nullptr;
  FailureCode code = heap.take(2 * room, &utf16);
  if (is_failure(code)) return code;

  // The last word is the buffer length in characters.
  CallWord words[] = {as_word(dialog), as_word(id), as_word(utf16), room};
  CallWord length = 0;
  if (try_program_wide_entry(words, &length)) {
    // A length of 0 covers both an empty text and a failed call.
    if (length == 0 || length >= room - 1) return kTagGetDlgItemText;
  } else {
    void* ansi = nullptr;
    code = heap.take(room, &ansi);
    if (is_failure(code)) return code;
    clear_last_error();
    // The ANSI buffer is room bytes long, so the same length test applies.
    length = GetDlgItemTextA(dialog, id, static_cast<char*>(ansi), static_cast<int>(room));
    if (length == 0 || length >= room - 1) return kTagGetDlgItemText;
    std::uint32_t converted = 0;
    code = ansi_to_utf16_bounded(static_cast<const char*>(ansi), static_cast<wchar_t*>(utf16), 2 * room,
                                 &converted);
    if (is_failure(code)) return code;
  }
  return encode_utf16_to_utf8_bounded(static_cast<const wchar_t*>(utf16), destination, size, written);
}

// Open and Save differ only in the ANSI dialog used when the wide entry cannot be made.
FailureCode choose_file_to_open(OPENFILENAME_NT4A* settings) { return choose_file(settings, &GetOpenFileNameA); }

#ifndef QLX_VIEWER
FailureCode choose_file_to_save(OPENFILENAME_NT4A* settings) { return choose_file(settings, &GetSaveFileNameA); }
#endif
