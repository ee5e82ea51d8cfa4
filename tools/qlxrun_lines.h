// Document lines given to qlxrun on its command line or standard input.
#pragma once

#include <string>
#include <vector>

struct StateBlock;

// Appends the lines of standard input, each without its CR LF or LF.
void read_standard_input_lines(std::vector<std::string>* lines);

// Makes the lines the current document; empty lines are never part of one.
// False, with the document unchanged, when a line is longer than a document
// line may be.
bool document_from_lines(StateBlock* state, const std::vector<std::string>& lines);
