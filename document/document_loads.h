// The loads that make a document current and run it: the document named on
// the command line, the built-in default document, and a file chosen in the
// Open dialog. All end in the same tail: read the lines, make them the
// current document, run it. A file that cannot be opened, read or closed
// changes nothing and shows nothing (in the viewer build a file that cannot
// be read shows ViewerNotBinaryDialog: it reads binary documents only); the
// path named on the command line is forgotten after every load, whatever its
// outcome.
#pragma once

struct StateBlock;

// The built-in default document: 30 lines, each ended by LF, the whole
// ended by a NUL; its last line draws the opening graph.
extern const char DefaultDocumentText[];

// Loads the file at `path` (UTF-8) and runs it. While StateBlock.startup_path
// holds a path, a successful read first moves the current directory to that
// path's folder.
void load_document_file(StateBlock* state, const char* path);

// Loads the document named on the command line (StateBlock.startup_path).
void open_command_line_document(StateBlock* state);

// Reads DefaultDocumentText through the memory-text cursor and runs it.
void load_default_document(StateBlock* state);
