// The welcome screen: drawn over the first pictures until the user does
// something. The first WM_COMMAND, the first resize after start-up, WM_CLOSE,
// or a document named on the command line dismisses it for good.
#pragma once

struct StateBlock;

// Sets the welcome-dismissed bit and deletes the welcome font when it
// exists. Nothing is redrawn: the screen goes with the next frame.
void dismiss_welcome_screen(StateBlock* state);
