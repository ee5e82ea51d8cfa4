// The welcome screen: drawn over the first pictures until the user does
// something. The first WM_COMMAND, the first resize after start-up, WM_CLOSE,
// or a document named on the command line dismisses it for good.
#pragma once

struct StateBlock;

// The welcome font (Arial, 36 points at the back buffer's resolution),
// made at a start-up without a command-line document.
void create_welcome_font(StateBlock* state);

// Draws the welcome lines into the back buffer over the scene.
void draw_welcome_screen(StateBlock* state);

// Sets the welcome-dismissed bit and deletes the welcome font when it
// exists. Nothing is redrawn: the screen goes with the next frame.
void dismiss_welcome_screen(StateBlock* state);
