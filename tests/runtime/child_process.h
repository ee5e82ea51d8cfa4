// Runs a helper program of the tests as a child process and reads what it
// writes to its standard output.
#pragma once

#include <windows.h>

#include <string>

// Path of a program built beside the running test.
std::string beside_this_test(const char* file_name);

// The command line that runs that program, quoted, with `arguments`.
std::string command_beside_this_test(const char* file_name, const char* arguments);

// Starts `command_line`, waits for its end and returns its exit code; the
// child's standard output is appended to *output. Returns 0xFFFFFFFF when
// the child could not be started.
DWORD run_child(const std::string& command_line, std::string* output);
