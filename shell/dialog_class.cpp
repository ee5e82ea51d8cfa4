/*
 * Registers the program's dialog class as a copy of the system dialog class that carries the
 * program icon.
 */
#include "shell/dialog_class.h"

#include "runtime/user_wrappers.h"
#include "shell/program_icon.h"
#include "shell/state_block.h"

namespace {

constexpr WORD kSystemDialogClassAtom = 0x8002;

}  // namespace

void register_dialog_class(StateBlock* state) {
  WNDCLASSEXA dialog_class = {};
  // The lookup fills in the system class's procedure and other fields. Only the size, instance,
  // icon and name are then overwritten.
  call_get_class_info_ex(state->instance, MAKEINTATOM(kSystemDialogClassAtom), &dialog_class);
  call_load_icon(state->instance, MAKEINTRESOURCEA(kProgramIconResource), &state->icon);
  dialog_class.cbSize = sizeof dialog_class;
  dialog_class.hInstance = state->instance;
  dialog_class.hIcon = state->icon;
  dialog_class.lpszClassName = "b";
  call_register_class_ex(&dialog_class);
}
