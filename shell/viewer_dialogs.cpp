/*
 * Viewer-build notices, compiled only when QLX_VIEWER is defined. Two constexpr forms are packed
 * into dialog templates, and both are run through run_program_dialog with information_dialog_proc.
 * One answers the disabled menu commands and the other is shown for a document that is not in
 * binary form.
 */
#include "shell/viewer_dialogs.h"

#ifdef QLX_VIEWER

#include "shell/dialog_form.h"
#include "shell/program_dialog.h"

namespace {

constexpr DialogControl kDisabledFunctionControls[] = {
    {kStaticLeft, 6, 6, 218, 40, 0, kStaticClass,
     "This function is disabled in Quorlax Viewer.  The full version of Quorlax, which can save graphs and copy "
     "them to the clipboard, is available at www.quorlax.com."},
    {kDefaultPushButton, 91, 30, 47, 14, IDOK, kButtonClass, "&OK"},
};
// 230 by 50 units. The OK button sits at y 30, inside the lower part of the 40-unit-high text.
constexpr DialogForm kDisabledFunctionForm = {"Quorlax Viewer", 230, 50, kDisabledFunctionControls};

constexpr DialogControl kNotBinaryControls[] = {
    {kStaticLeft, 6, 6, 218, 40, 0, kStaticClass,
     "Quorlax Viewer cannot read this file because it wasn't saved in binary QLX format.  Whoever created the "
     "file needs to resave it in binary QLX format."},
    {kDefaultPushButton, 91, 38, 47, 14, IDOK, kButtonClass, "&OK"},
};
// 8 units taller than the other notice, with OK moved down by the same 8 units.
constexpr DialogForm kNotBinaryForm = {"Quorlax Viewer", 230, 58, kNotBinaryControls};

}  // namespace

const std::uint8_t* const DisabledFunctionDialog = compact_dialog<kDisabledFunctionForm>.data();
const std::uint8_t* const ViewerNotBinaryDialog = compact_dialog<kNotBinaryForm>.data();

LRESULT show_disabled_function_dialog(StateBlock* state, HWND, UINT, WPARAM, LPARAM) {
  run_program_dialog(state, DisabledFunctionDialog, viewer_message_dialog_proc);
  // Reports the menu message as handled, whatever the dialog returned.
  return 0;
}

void show_viewer_not_binary_dialog(StateBlock* state) {
  run_program_dialog(state, ViewerNotBinaryDialog, viewer_message_dialog_proc);
}

#endif
