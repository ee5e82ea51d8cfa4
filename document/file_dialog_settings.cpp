/*
 * Fills the OPENFILENAME settings for the Open and Save dialogs from one shared routine. The two
 * entry points differ only in title, child template and flags. The StateBlock goes in lCustData,
 * which the dialog hands to the hook info_dialog_proc. The caller's path buffer is emptied here,
 * so no file name is preset.
 */
#include "document/file_dialog_settings.h"

#include "document/document_dialog_templates.h"
#include "runtime/paths.h"
#include "shell/file_dialog_hook.h"
#include "shell/state_block.h"

namespace {

constexpr char kDocumentFilter[] =
    "Quorlax Files (*.qlx, *.zvk, *.quorlax)\0*.qlx;*.zvk;*.quorlax\0All Files (*.*)\0*.*\0";

void set_file_settings(StateBlock* state, char* file, const char* title, const std::uint8_t* child, DWORD flags,
                       OPENFILENAME_NT4A* settings) {
  *settings = {};
  settings->lStructSize = sizeof *settings;
  settings->hwndOwner = state->main_window;
  // With OFN_ENABLETEMPLATEHANDLE this field carries the child template.
  settings->hInstance = reinterpret_cast<HINSTANCE>(const_cast<std::uint8_t*>(child));
  settings->lpstrFilter = kDocumentFilter;
  // Filter indexes start at 1, so the first pair, with the program's own extensions, is selected.
  settings->nFilterIndex = 1;
  file[0] = 0;
  settings->lpstrFile = file;
  // nMaxFile is the buffer size in characters, matching the caller's kPathSize bytes.
  settings->nMaxFile = kPathSize;
  settings->lpstrTitle = title;
  settings->Flags = flags;
  // This extension is added when the user types a name without one.
  settings->lpstrDefExt = "qlx";
  settings->lCustData = reinterpret_cast<LPARAM>(state);
  settings->lpfnHook = info_dialog_proc;
}

}  // namespace

void set_open_file_settings(StateBlock* state, char* file, OPENFILENAME_NT4A* settings) {
  set_file_settings(state, file, "Quorlax Open", OpenFileChildTemplate, kOpenFileFlags, settings);
}

#ifndef QLX_VIEWER
void set_save_file_settings(StateBlock* state, char* file, OPENFILENAME_NT4A* settings) {
  set_file_settings(state, file, "Quorlax Save", SaveFileChildTemplate, kSaveFileFlags, settings);
}
#endif
