/*
 * Sets the arrow or the hourglass cursor from the system's cursors.
 */
#include "shell/cursors.h"

#include "runtime/user_wrappers.h"

void set_arrow_cursor() { call_set_cursor(call_load_cursor(nullptr, IDC_ARROW)); }

void set_wait_cursor() { call_set_cursor(call_load_cursor(nullptr, IDC_WAIT)); }
