// The procedures of the menu commands' dialogs (templates in
// shell/command_dialog_templates.h).
#pragma once

#include <windows.h>

#include "shell/prompt_dialog.h"

// Color: two groups of colour buttons chosen into StateBlock.dialog_scratch;
// OK makes them the surface and vector colour codes, Cancel (Esc, the close
// box) changes nothing.
INT_PTR CALLBACK color_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Background: as Color with the one group of background buttons.
INT_PTR CALLBACK background_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Animate: "&Continuously rotate" switches continuous rotation on, any other
// button off; Cancel keeps the setting.
INT_PTR CALLBACK animate_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Help: the focus on OK; Cancel ends with 0, any other command but one from
// the text ends with 1. Changes typed into the text are dropped with it.
INT_PTR CALLBACK help_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Video Mode, Print and Internet only inform: any command ends the dialog.
INT_PTR CALLBACK information_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
inline constexpr DLGPROC video_mode_dialog_proc = information_dialog_proc;
inline constexpr DLGPROC print_dialog_proc = information_dialog_proc;
inline constexpr DLGPROC internet_dialog_proc = information_dialog_proc;

#ifndef QLX_VIEWER  // the viewer copies nothing
// Clipboard asks OK or Cancel like the prompts before dropping a document.
inline constexpr DLGPROC clipboard_dialog_proc = prompt_dialog_proc;
#endif
