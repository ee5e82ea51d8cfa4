// The program sets the cursor itself (its window class has none): the arrow
// after every frame, the hourglass before long work.
#pragma once

void set_arrow_cursor();
void set_wait_cursor();
