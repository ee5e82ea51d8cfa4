/*
 * Carries out the Open, Edit and Save commands and the dialog procedures they show. Open asks
 * before it drops an edited document, takes a path from the file dialog and loads it. Edit refuses
 * a document too long for the edit control; otherwise it fills the control, and on Execute it
 * hands the typed lines back as the dialog result, which becomes the current document and runs
 * (the viewer build drops them instead). Save chooses a path, then a form, then writes through the
 * matching writer, and warns about a stranded backup when the save fails.
 */
#include "document/document_commands.h"

#include "document/document_dialog_templates.h"
#include "document/document_loads.h"
#include "document/document_runner.h"
#include "document/line_node.h"
#include "document/document_save.h"
#include "document/document_writer.h"
#include "document/edit_text.h"
#include "document/file_dialog_settings.h"
#include "document/not_saved_text.h"
#include "runtime/dialog_wrappers.h"
#include "runtime/paths.h"
#include "runtime/user_wrappers.h"
#include "shell/command_dialogs.h"
#include "shell/command_dialog_templates.h"
#include "shell/dialog_state.h"
#include "shell/menu_commands.h"
#include "shell/program_dialog.h"
#include "shell/prompt_dialog.h"
#include "shell/state_block.h"
#include "shell/viewer_dialogs.h"

namespace {

constexpr char kEditCaption[] = "Quorlax Edit";

constexpr char kDocumentTooLong[] =
    "This document is too long to edit.  The Edit window holds at most 36863 bytes of text: two for each line "
    "end, and two or three for each letter outside the English alphabet.\r\n\r\n"
    "The graph stays on the screen, and you can still save the document.";
constexpr char kTypedTextTooLong[] =
    "This text is too long to execute.  Quorlax can execute at most 36863 characters, and fewer when the text "
    "holds letters outside the English alphabet.\r\n\r\nShorten the text, then click on EXECUTE again.";
constexpr char kTypedTextUnusable[] =
    "This text can't be executed: it holds a carriage return without a line feed, or text after a Ctrl-Z "
    "character.\r\n\r\nRemove them, then click on EXECUTE again.";

void show_document_text(StateBlock* state, HWND dialog) {
  char text[kEditTextSize];
  make_edit_text(state->document, text);  // cmd_edit refused a document that does not fit
  const HWND control = call_get_dlg_item(dialog, kEditTextControl);
  // Limits what the user can type. The text set next comes from a document that
  // document_fits_edit_text has already accepted.
  call_send_message(control, EM_LIMITTEXT, kEditTextLimit, 0);
  call_set_dlg_item_text(dialog, kEditTextControl, text);
  HWND previous = nullptr;
  call_set_focus(control, &previous);
  // Puts the caret after the last character and scrolls it into view, so typing continues at the
  // end of the document.
  const LRESULT length = call_send_message(control, WM_GETTEXTLENGTH, 0, 0);
  call_send_message(control, EM_SETSEL, static_cast<WPARAM>(length), length);
  call_send_message(control, EM_SCROLLCARET, 0, 0);
}

void execute_typed_text(StateBlock* state, HWND dialog) {
  LineNode* head = nullptr;
  // head is used only for kLines. On kTooLong and kUnusable the dialog stays open with the text as
  // typed, so the user can change it.
  switch (read_typed_text(state, dialog, kEditTextControl, &head)) {
    case TypedText::kLines:
      // The line list travels as the dialog's INT_PTR result and cmd_edit casts it back, so 0 must
      // keep meaning that there is no list.
      call_end_dialog(dialog, reinterpret_cast<INT_PTR>(head));
      return;
    case TypedText::kEmpty:
      call_end_dialog(dialog, 0);
      return;
    case TypedText::kTooLong:
      call_message_box(dialog, kTypedTextTooLong, kEditCaption, MB_OK | MB_ICONWARNING);
      return;
    case TypedText::kUnusable:
      call_message_box(dialog, kTypedTextUnusable, kEditCaption, MB_OK | MB_ICONWARNING);
      return;
  }
}

}  // namespace

INT_PTR CALLBACK edit_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    // The StateBlock arrives in lparam. keep_dialog_state keeps it so that later messages can find
    // it through dialog_state.
    show_document_text(keep_dialog_state(dialog, lparam), dialog);
    return FALSE;  // the focus is set
  }
  if (message != WM_COMMAND) return FALSE;
  StateBlock* state = dialog_state(dialog);
  switch (LOWORD(wparam)) {
    // Notifications from the edit control carry its id. They must not execute the text.
    case kEditTextControl:
      break;
    case kEditHelpButton:
      run_program_dialog(state, HelpDialog, help_dialog_proc);
      break;
    case IDCANCEL:
      call_end_dialog(dialog, 0);
      break;
    // Every other command id, including IDOK from Execute, executes the typed text.
    default:
      execute_typed_text(state, dialog);
      break;
  }
  return FALSE;
}

#ifndef QLX_VIEWER
INT_PTR CALLBACK save_format_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  // TRUE lets the system give the focus to the first control in tab order.
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wparam)) {
    case IDOK:
      call_end_dialog(dialog, IDOK);
      return TRUE;
    case kSaveAsciiButton:
      call_end_dialog(dialog, kSaveAsciiButton);
      return TRUE;
    case IDCANCEL:
      call_end_dialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
#endif

LRESULT cmd_open(StateBlock* state, HWND, UINT, WPARAM, LPARAM) {
  // Only an edited document needs the prompt. A prompt result of 0 leaves the current document as
  // it is.
  if ((state->flags & kFlagEdited) != 0 && run_program_dialog(state, OpenPromptDialog, prompt_dialog_proc) == 0) {
    return 0;
  }
  char path[kPathSize];
  OPENFILENAME_NT4A settings;
  set_open_file_settings(state, path, &settings);
  // A cancelled or failed file dialog returns without touching the document.
  if (is_failure(choose_file_to_open(&settings))) return 0;
  load_document_file(state, path);
  return 0;
}

LRESULT cmd_edit(StateBlock* state, HWND, UINT, WPARAM, LPARAM) {
  // This check comes before the dialog opens, so that show_document_text can fill its fixed-size
  // buffer.
  if (!document_fits_edit_text(state->document)) {
    call_message_box(state->main_window, kDocumentTooLong, kEditCaption, MB_OK | MB_ICONWARNING);
    return 0;
  }
  const INT_PTR result = run_program_dialog(state, EditDialog, edit_dialog_proc);
  // 0 means Cancel, or a text of nothing but line ends. The current document and its graph stay.
  if (result == 0) return 0;
#ifdef QLX_VIEWER
  // The viewer never runs typed text: the document and its graph stay.
  release_line_list(state, reinterpret_cast<LineNode*>(result));
  show_disabled_function_dialog(state, state->main_window, WM_COMMAND, 0, 0);
#else
  state->document = reinterpret_cast<LineNode*>(result);
  run_document_program(state);
  // The flag is set after the run because run_document_program clears kFlagEdited; setting it
  // earlier would be lost.
  state->flags |= kFlagEdited;
#endif
  return 0;
}

#ifndef QLX_VIEWER
LRESULT cmd_save(StateBlock* state, HWND, UINT, WPARAM, LPARAM) {
  char path[kPathSize];
  OPENFILENAME_NT4A settings;
  set_save_file_settings(state, path, &settings);
  if (is_failure(choose_file_to_save(&settings))) return 0;
  const INT_PTR form = run_program_dialog(state, SaveFormatDialog, save_format_dialog_proc);
  if (form == 0) return 0;
  // Any non-zero result other than kSaveAsciiButton (that is, IDOK) selects the binary writer.
  const DocumentWriter writer = form == kSaveAsciiButton ? write_ascii_document : write_binary_document;
  char stranded_backup[kPathSize];
  // The backup path that save_current_document leaves in stranded_backup goes into the warning
  // text.
  if (is_failure(save_current_document(state, path, writer, stranded_backup))) {
    char text[kNotSavedTextSize];
    make_not_saved_text(stranded_backup, text);
    call_message_box(state->main_window, text, "Quorlax Save", MB_OK | MB_ICONWARNING);
  }
  return 0;
}
#endif
