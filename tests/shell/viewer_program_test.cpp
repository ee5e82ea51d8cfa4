// The real viewer build, quorlaxv.exe, driven from this process: its title
// and welcome screen, the commands it refuses, and the documents it reads.
#include <gtest/gtest.h>

#include <string>

#include "document/document_writer.h"
#include "document/line_node.h"
#include "program_driver.h"
#include "runtime/pool_allocator.h"
#include "shell/state_block.h"
#include "support/program_state.h"

namespace {

// Passed as RunningProgram's third argument to start the viewer build; RunningProgram("") without
// it starts the full program.
constexpr char kViewer[] = "quorlaxv.exe";
constexpr char kViewerTitle[] = "Quorlax Viewer";
// The first line of the built-in default document, shown in status part 0 when the viewer starts
// with no file.
constexpr char kDefaultGraphLine[] = "graph3d(a*x^2+b*y^2+sin(c*time)=d*z^2)";
constexpr char kStillGraphLine[] = "graph3d( x^2 + 2*y^2 - z^2 = 1 )";
constexpr int kSaveCommand = 7;
constexpr int kClipboardCommand = 9;
// Passed to wait_for_dialog to pick the Open dialog, as 100, the Edit dialog's text box, is for
// Edit.
constexpr int kFileNameBox = 0x480;  // the file dialogs' file name box

// The still graph in the binary form, as Save writes it.
std::string binary_still_graph(const ScratchFolder& folder) {
  // A fresh state and list; the two lines are appended in order, so the Edit box later shows them
  // as two lines joined by CRLF.
  StateBlock* state = make_program_state();
  LineListBuilder list = {nullptr, nullptr};
  for (const std::string line : {"graph3d.view := textbook", kStillGraphLine}) {
    append_line(state, &list, line.data(), static_cast<std::uint32_t>(line.size()));
  }
  // Writing an empty file first makes the path exist and gives its full name for
  // create_document_for_write.
  const std::string path = folder.write("still.qlx", "");
  HANDLE file = nullptr;
  EXPECT_EQ(create_document_for_write(path.c_str(), &file), kSuccess);
  EXPECT_EQ(write_binary_document_seeded(list.head, file, 77), kSuccess);
  CloseHandle(file);
  // The handle is closed before the path is returned, so the viewer started next can open the
  // file.
  return path;
}

// The welcome screen's "Viewer", in the welcome font below "Quorlax" at the
// left, clear of the default graph.
bool shows_viewer_word(const Screenshot& shot) {
  // Looks at the leftmost 120 pixels from 4 to 40 pixels below the middle (244 to 280 at a height
  // of 480); "plain" there means nothing is drawn, so the word is absent.
  return !shot.is_plain(0, shot.height / 2 + 4, 120, shot.height / 2 + 40);
}

TEST(ViewerProgram, ShowsItsTitleAndTheWordViewer) {
  RunningProgram viewer("", "", kViewer);
  ASSERT_TRUE(viewer.started());
  char title[64] = {};
  GetWindowTextA(viewer.window(), title, sizeof title);
  EXPECT_EQ(std::string(title), kViewerTitle);
  EXPECT_EQ(viewer.status_text(0), kDefaultGraphLine) << "the built-in default document runs";
  EXPECT_TRUE(shows_viewer_word(viewer.drawing_area()));

  // The full program, started the same way without the viewer name, leaves that band plain, so the
  // check tells the two builds apart.
  RunningProgram full("");
  ASSERT_TRUE(full.started());
  EXPECT_FALSE(shows_viewer_word(full.drawing_area()));
}

// Save and Clipboard only say that the viewer cannot do that.
TEST(ViewerProgram, SaveAndClipboardShowTheDisabledFunctionDialog) {
  RunningProgram viewer("", "", kViewer);
  ASSERT_TRUE(viewer.started());
  // The clipboard gets a known text first, so the test can show that the Clipboard command put
  // nothing on it.
  set_clipboard_text("kept");
  for (const int command : {kSaveCommand, kClipboardCommand}) {
    SCOPED_TRACE(command);
    viewer.command(command);
    const HWND dialog = viewer.wait_for_dialog(kViewerTitle);
    ASSERT_NE(dialog, nullptr);
    // Only the 44 characters of the first sentence are compared.
    EXPECT_EQ(item_text(dialog, 0).substr(0, 44), "This function is disabled in Quorlax Viewer.");
    EXPECT_EQ(item_text(dialog, IDOK), "&OK");
    click(dialog, IDOK);
    ASSERT_TRUE(wait_until_closed(dialog));
    // After each command the clipboard, the running document and the window are as before, with no
    // dialog left open.
    EXPECT_EQ(clipboard_text(), "kept");
    EXPECT_EQ(viewer.status_text(0), kDefaultGraphLine);
    EXPECT_FALSE(viewer.shows_dialog());
  }
}

// Edit works, but Execute only says that the viewer cannot run typed text:
// the document and its picture stay.
TEST(ViewerProgram, ExecuteShowsTheDisabledFunctionDialog) {
  ScratchFolder folder("viewer-execute");
  RunningProgram viewer(quoted(binary_still_graph(folder)), "", kViewer);
  ASSERT_TRUE(viewer.started());
  // Waiting for the opened document's line in part 0 keeps the screenshot from being taken before
  // that document has run.
  ASSERT_EQ(viewer.wait_for_status(0, kStillGraphLine), kStillGraphLine);
  const Screenshot before = viewer.settled_drawing_area();
  viewer.command(1);  // Edit
  HWND edit = viewer.wait_for_dialog("Quorlax Edit", 100);
  ASSERT_NE(edit, nullptr);
  // Typing a different graph into the text box makes a refused Execute visible: had it run, the
  // status text and picture would change.
  SendMessageA(GetDlgItem(edit, 100), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("graph3d( z = x )"));
  click(edit, IDOK);  // Execute
  ASSERT_TRUE(wait_until_closed(edit));
  const HWND dialog = viewer.wait_for_dialog(kViewerTitle);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(item_text(dialog, 0).substr(0, 44), "This function is disabled in Quorlax Viewer.");
  click(dialog, IDOK);
  ASSERT_TRUE(wait_until_closed(dialog));
  EXPECT_EQ(viewer.status_text(0), kStillGraphLine);
  EXPECT_EQ(viewer.settled_drawing_area(), before);
  // The document is the one opened, and closing asks nothing: it was never edited.
  viewer.command(1);
  edit = viewer.wait_for_dialog("Quorlax Edit", 100);
  ASSERT_NE(edit, nullptr);
  // The box holds the opened document again, not the text typed before Execute.
  EXPECT_EQ(item_text(edit, 100), std::string("graph3d.view := textbook\r\n") + kStillGraphLine);
  click(edit, IDCANCEL);
  ASSERT_TRUE(wait_until_closed(edit));
  viewer.command(11);  // Exit
  // Exit code 0 with no dialog in between shows that closing asked nothing.
  EXPECT_EQ(viewer.wait_for_exit(kDriverTimeoutMs), 0u);
}

TEST(ViewerProgram, AnAsciiDocumentIsRefusedAndLeavesTheBackground) {
  ScratchFolder folder("viewer-ascii");
  // A plain text document with a CRLF ending, not the binary form, so the viewer refuses it at
  // start-up.
  const std::string path = folder.write("still.qlx", std::string(kStillGraphLine) + "\r\n");
  RunningProgram viewer(quoted(path), "", kViewer);
  ASSERT_TRUE(viewer.started());
  const HWND dialog = viewer.wait_for_dialog(kViewerTitle);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(item_text(dialog, 0),
            "Quorlax Viewer cannot read this file because it wasn't saved in binary QLX format.  Whoever created "
            "the file needs to resave it in binary QLX format.");
  click(dialog, IDOK);
  ASSERT_TRUE(wait_until_closed(dialog));
  // With nothing loaded, part 0 shows the start prompt instead of the default graph.
  EXPECT_EQ(viewer.status_text(0), "Click on Open or Edit above to begin");
  const Screenshot shot = viewer.settled_drawing_area();
  EXPECT_TRUE(shot.is_plain(0, 0, shot.width, shot.height)) << "only the background";
}

// Open of an ASCII document: the same notice, and the graph on the screen stays.
TEST(ViewerProgram, OpeningAnAsciiDocumentKeepsThePreviousGraph) {
  ScratchFolder folder("viewer-open");
  const std::string ascii = folder.write("ascii.qlx", "graph3d( z = x )\r\n");
  RunningProgram viewer(quoted(binary_still_graph(folder)), "", kViewer);
  ASSERT_TRUE(viewer.started());
  ASSERT_EQ(viewer.wait_for_status(0, kStillGraphLine), kStillGraphLine);
  const Screenshot before = viewer.settled_drawing_area();
  viewer.command(0);  // Open
  const HWND file_dialog = viewer.wait_for_dialog("Quorlax Open", kFileNameBox);
  ASSERT_NE(file_dialog, nullptr);
  // Picks the ASCII document in the Open dialog's file name box and confirms it.
  choose_in_file_dialog(file_dialog, ascii);
  const HWND notice = viewer.wait_for_dialog(kViewerTitle);
  ASSERT_NE(notice, nullptr);
  // The first 39 characters are enough to tell this notice from the disabled-function one.
  EXPECT_EQ(item_text(notice, 0).substr(0, 39), "Quorlax Viewer cannot read this file be");
  click(notice, IDOK);
  ASSERT_TRUE(wait_until_closed(notice));
  EXPECT_EQ(viewer.status_text(0), kStillGraphLine);
  // The refused Open leaves the earlier binary document running and its picture unchanged.
  EXPECT_EQ(viewer.settled_drawing_area(), before);
}

TEST(ViewerProgram, ABinaryDocumentRuns) {
  ScratchFolder folder("viewer-binary");
  RunningProgram viewer(quoted(binary_still_graph(folder)), "", kViewer);
  ASSERT_TRUE(viewer.started());
  EXPECT_EQ(viewer.wait_for_status(0, kStillGraphLine), kStillGraphLine);
  const Screenshot shot = viewer.settled_drawing_area();
  // Anything other than one plain colour over the whole area means the graph was drawn.
  EXPECT_FALSE(shot.is_plain(0, 0, shot.width, shot.height)) << "the graph is drawn";
  EXPECT_FALSE(viewer.shows_dialog());
}

}  // namespace
