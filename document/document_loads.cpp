/*
 * Carries out the three loads over one tail, run_loaded_document. A file load opens, reads and
 * closes, and only a read that succeeds with a clean close replaces the current document. Every
 * load clears startup_path when it finishes, so only the first load after start-up moves the
 * current directory.
 */
#include "document/document_loads.h"

#include "document/document_reader.h"
#include "document/document_runner.h"
#include "document/line_node.h"
#include "runtime/paths.h"
#include "shell/state_block.h"
#include "shell/viewer_dialogs.h"

const char DefaultDocumentText[] =
    "a := 1\n"
    "a.minimum := -2\n"
    "a.maximum := 2\n"
    "b := 1\n"
    "b.minimum := -2\n"
    "b.maximum := 2\n"
    "c := 1\n"
    "c.minimum := -2\n"
    "c.maximum := 2\n"
    "d := 1\n"
    "d.minimum := -2\n"
    "d.maximum := 2\n"
    "graph3d.box := false\n"
    "graph3d.mesh := true\n"
    "graph3d.view := standard\n"
    "graph3d.background := black\n"
    "graph3d.perspective := true\n"
    "graph3d.resolution := 21\n"
    "graph3d.highlight := 0\n"
    "graph3d.shading := 0\n"
    "graph3d.contrast := 1/2\n"
    "graph3d.transparency := 0\n"
    "graph3d.color := byheight\n"
    "graph3d.minimumx := -3\n"
    "graph3d.maximumx := 3\n"
    "graph3d.minimumy := -3\n"
    "graph3d.maximumy := 3\n"
    "graph3d.minimumz := -3\n"
    "graph3d.maximumz := 3\n"
    "graph3d(a*x^2+b*y^2+sin(c*time)=d*z^2)\n";

namespace {

// The common end of every load: the new lines become the current document
// and run. The replaced list stays allocated (statements of the last run
// may still point into it).
void run_loaded_document(StateBlock* state, LineNode* head) {
  // Only a load that starts with startup_path still set sees a path here, because each load clears
  // it afterwards.
  if (state->startup_path[0] != 0) set_directory_to_file_folder(state->startup_path);
  state->document = head;
  run_document_program(state);
}

void load_from_file(StateBlock* state, const char* path) {
  HANDLE file = nullptr;
  if (is_failure(open_document_for_read(path, &file))) return;
  LineNode* head = nullptr;
  const FailureCode loaded = load_document_lines(state, file, &head);
  // A failed close releases the list even when the read succeeded. After a failed read,
  // load_document_lines has already kept nothing.
  if (is_failure(close_document_file(file))) {
    release_line_list(state, head);
    return;
  }
  if (is_failure(loaded)) {
#ifdef QLX_VIEWER
    // The viewer reads binary documents only: every other file fails here.
    show_viewer_not_binary_dialog(state);
#endif
    return;
  }
  run_loaded_document(state, head);
}

}  // namespace

void load_document_file(StateBlock* state, const char* path) {
  load_from_file(state, path);
  // Cleared whatever the outcome, so that a later Open never moves the directory.
  state->startup_path[0] = 0;
}

void open_command_line_document(StateBlock* state) { load_document_file(state, state->startup_path); }

void load_default_document(StateBlock* state) {
  // A null file makes load_document_lines read from memory_text_cursor, so the cursor must be set
  // before the call.
  state->memory_text_cursor = DefaultDocumentText;
  LineNode* head = nullptr;
  // A failed read leaves the current document as it was.
  if (!is_failure(load_document_lines(state, nullptr, &head))) run_loaded_document(state, head);
  state->startup_path[0] = 0;
}
