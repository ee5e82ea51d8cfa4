// Open, Edit and Save in the real quorlax.exe, through the real common file
// dialogs, driven as a user would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/document_reader.h"
#include "document/document_test_support.h"
#include "document/document_writer.h"
#include "menu_ids.h"
#include "program_driver.h"
#include "runtime/pool_allocator.h"
#include "shell/product_texts.h"

namespace {

constexpr int kFileNameBox = 0x480;  // edt1, the file name box
// Item id of the help text the Open and Save file dialogs show; the tests look it up among the
// dialog's descendants.
constexpr int kFileDialogText = 291;
// Message boxes give their text item this id, which also tells a box apart from a dialog with the
// same title.
constexpr int kMessageText = 0xFFFF;
// Start and end of the failed-save box; the middle is only checked for naming read-only.
constexpr char kNotSavedStart[] = "The graph was not saved.";
constexpr char kNotSavedEnd[] = "The file keeps what it held before.";

const Lines kDocument = {"a := 2", "graph3d( z = a*x )"};
// The same two lines as text with a blank line between; Edit shows them without it, and an ASCII
// save writes them back without it.
const char kDocumentText[] = "a := 2\r\n\r\ngraph3d( z = a*x )\r\n";

// Reads a saved file with the program's own reader; a failure comes back as a one-line marker, so
// the comparison fails and prints which step broke.
Lines decode(const std::string& path) {
  StateBlock* state = create_state_block();
  HANDLE file = nullptr;
  if (is_failure(open_document_for_read(path.c_str(), &file))) return {"<not opened>"};
  LineNode* head = nullptr;
  const FailureCode code = load_document_lines(state, file, &head);
  close_document_file(file);
  return is_failure(code) ? Lines{"<not read>"} : lines_of(head);
}

// Writes the lines as a binary document at `path`.
void write_binary_document_file(const std::string& path, const Lines& lines) {
  StateBlock* state = create_state_block();
  HANDLE file = nullptr;
  create_document_for_write(path.c_str(), &file);
  // Seeded with a fixed value, unlike the program's own saves, whose seeds the binary save test
  // expects to vary.
  write_binary_document_seeded(list_of(state, lines), file, 0x5A);
  close_document_file(file);
}

// The program writes the file once the format dialog has closed: waits until
// the file holds something other than `before` (a save replaces it whole).
std::string wait_for_new_bytes(const std::string& path, const std::string& before = "") {
  std::string bytes = read_file(path);
  // Polls every 50 ms until the bytes change or kDriverTimeoutMs passes; the unsigned tick
  // difference stays right across a GetTickCount wrap. On timeout the unchanged bytes come back,
  // so the caller's check fails.
  for (DWORD start = GetTickCount(); bytes == before && GetTickCount() - start < kDriverTimeoutMs; Sleep(50)) {
    bytes = read_file(path);
  }
  return bytes;
}

class DocumentCommands : public ::testing::Test {
 protected:
  // The folder is built from the current test's name, so files of one test never meet another's.
  ScratchFolder scratch{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  const std::string folder = scratch.path();
  std::unique_ptr<RunningProgram> program;

  void start_with(const std::string& bytes) {
    // The program is started on start.qlx in the scratch folder; started() must hold before any
    // command is sent.
    program = std::make_unique<RunningProgram>(quoted(scratch.write("start.qlx", bytes)), folder);
    ASSERT_TRUE(program->started());
  }

  HWND open_edit() {
    program->command(kMenuEdit);
    // Item 100 is the Edit control; asking for it keeps a message box titled Quorlax Edit from
    // being taken for the dialog.
    return program->wait_for_dialog("Quorlax Edit", 100);
  }

  // Edit, put `text` into the edit control, Execute.
  void execute(const std::string& text) {
    HWND dialog = open_edit();
    ASSERT_NE(dialog, nullptr);
    // WM_SETTEXT is not bound by the control's typing limit, which is how the forty-kilobyte test
    // gets its text past 0x8FFF.
    SendMessageA(GetDlgItem(dialog, 100), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // IDOK is the button labelled Execute.
    click(dialog, IDOK);
    ASSERT_TRUE(wait_until_closed(dialog));
  }

  // Save: the file dialog, the replace question when `replace`, the form.
  void save(const std::string& typed_path, int form, bool replace = false) {
    // Three windows in turn carry the title Quorlax Save, so each is found by an item only it has:
    // the file name box, the message text, or button 6 with its label.
    program->command(kMenuSave);
    HWND file_dialog = program->wait_for_dialog("Quorlax Save", kFileNameBox);
    ASSERT_NE(file_dialog, nullptr);
    choose_in_file_dialog(file_dialog, typed_path);
    if (replace) {
      HWND question = program->wait_for_dialog("Quorlax Save", kMessageText);
      ASSERT_NE(question, nullptr);
      // The replace question appears when the chosen file already exists, so callers pass replace
      // exactly then.
      click(question, IDYES);
    }
    HWND format = program->wait_for_dialog("Quorlax Save", 6, "Save as &ASCII QLX file");
    ASSERT_NE(format, nullptr);
    // IDOK saves binary and 6 saves ASCII, as the format dialog's items show.
    click(format, form);
    ASSERT_TRUE(wait_until_closed(format));
  }

  // The edited mark shows in the question that Open asks before it shows the
  // file dialog; either is cancelled, and the program runs on.
  bool asks_before_open() {
    program->command(kMenuOpen);
    HWND dialog = program->wait_for_dialog("Quorlax Open");
    if (dialog == nullptr) return false;
    // Only the file dialog has the file name box, so its absence means the question was shown.
    const bool asked = GetDlgItem(dialog, kFileNameBox) == nullptr;
    click(dialog, IDCANCEL);
    // ASSERT_* cannot be used in a function returning bool, hence EXPECT here.
    EXPECT_TRUE(wait_until_closed(dialog));
    return asked;
  }

  void expect_not_saved_box() {
    HWND box = program->wait_for_dialog("Quorlax Save", kMessageText);
    ASSERT_NE(box, nullptr);
    const std::string text = item_text(box, kMessageText);
    // sizeof less one drops the terminating zero of each char array.
    EXPECT_EQ(text.substr(0, sizeof kNotSavedStart - 1), kNotSavedStart);
    // The held-open, read-only, deleted-folder and full-disk tests all expect this box, so each of
    // those failures names read-only in its text.
    EXPECT_NE(text.find("read-only"), std::string::npos) << text;
    // Guards the subtraction below: with a shorter text the size_t difference would wrap and
    // substr would throw.
    ASSERT_GE(text.size(), sizeof kNotSavedEnd - 1);
    EXPECT_EQ(text.substr(text.size() - (sizeof kNotSavedEnd - 1)), kNotSavedEnd);
    click(box, IDOK);
    ASSERT_TRUE(wait_until_closed(box));
  }
};

TEST_F(DocumentCommands, OpenShowsTheFileDialogAndRunsABinaryDocument) {
  ASSERT_NO_FATAL_FAILURE(start_with(kDocumentText));
  // Written by the test's own writer, so Open is checked on a binary file the program did not
  // make.
  write_binary_document_file(folder + "\\binary.qlx", {"b := 3", "graph3d( z = b*y )"});
  program->command(kMenuOpen);
  HWND dialog = program->wait_for_dialog("Quorlax Open", kFileNameBox);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(window_text(find_descendant(dialog, kFileDialogText)),
            "To open a graph, click on a .QLX file and then click on OPEN.  Windows sometimes doesn't display the "
            ".QLX part of the filename.\r\n\r\nTo modify a graph, click on EDIT after opening.\r\n\r\nTo see all of "
            "the possible options, and their default values, open DEFAULTS.QLX (which sometimes appears as just "
            "DEFAULTS) and then EDIT it.");
  choose_in_file_dialog(dialog, folder + "\\binary.qlx");
  // Status pane 0 shows the graph3d line once the opened document has run.
  EXPECT_EQ(program->wait_for_status(0, "graph3d( z = b*y )"), "graph3d( z = b*y )");
}

TEST_F(DocumentCommands, EditShowsTheLinesExecutesAndCancels) {
  ASSERT_NO_FATAL_FAILURE(start_with(kDocumentText));
  HWND dialog = open_edit();
  ASSERT_NE(dialog, nullptr);
  // Items in the order dialog_items returns them, with id, class and text; the edit control holds
  // the document without its blank line.
  const std::vector<DialogItem> expected = {
      {100, "Edit", "a := 2\r\ngraph3d( z = a*x )"},
      {0, "Static",
       "For a simple example, type in the following line and then click on EXECUTE:\r\n        graph3d( 2*x^2 + "
       "3*y^2 + z^2 = 9 )\r\nFor examples of 3D inequalities, multiple graphs, intersecting regions, and other more "
       "sophisticated capabilities, see the examples at " +
           std::string(kMakerWebSite) +
           ", or OPEN a file and then EDIT it.  For an example of a file that contains all possible options, OPEN "
           "and then EDIT the file DEFAULTS.QLX.\r\n\r\nTo copy text to the clipboard, highlight it and press "
           "Ctrl-C.  To copy text from the clipboard, press Ctrl-V.\r\n\r\nEach command or option must start on a "
           "separate line.  The GRAPH3D command must be the last command.  To create a new line, press the ENTER "
           "key."},
      {1, "Button", "&Execute"},
      {2, "Button", "&Cancel"},
      {101, "Button", "&Help"},
  };
  EXPECT_EQ(dialog_items(dialog), expected);
  // 0x8FFF is 36863, the byte limit named in the box of the refused-edit test.
  EXPECT_EQ(SendMessageA(GetDlgItem(dialog, 100), EM_GETLIMITTEXT, 0, 0), 0x8FFF);

  // Help from inside Edit, then Cancel after a change: nothing happens.
  click(dialog, 101);
  HWND help = program->wait_for_dialog("Quorlax Help", 100);
  ASSERT_NE(help, nullptr);
  click(help, IDOK);
  ASSERT_TRUE(wait_until_closed(help));
  // This change before Cancel must neither reach the graph nor set the edited mark.
  SendMessageA(GetDlgItem(dialog, 100), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("graph3d( z = y )"));
  click(dialog, IDCANCEL);
  ASSERT_TRUE(wait_until_closed(dialog));
  EXPECT_EQ(program->status_text(0), "graph3d( z = a*x )");
  // No question before the file dialog: Cancel left the document unedited.
  EXPECT_FALSE(asks_before_open());

  ASSERT_NO_FATAL_FAILURE(execute("c := 1\r\ngraph3d( z = c*x*y )"));
  EXPECT_EQ(program->wait_for_status(0, "graph3d( z = c*x*y )"), "graph3d( z = c*x*y )");
  // Execute sets the edited mark, so Open now asks first.
  EXPECT_TRUE(asks_before_open());
}

TEST_F(DocumentCommands, OpenAfterEditAsksAndCancelKeepsTheMark) {
  ASSERT_NO_FATAL_FAILURE(start_with(kDocumentText));
  ASSERT_NO_FATAL_FAILURE(execute("graph3d( z = x - y )"));
  program->command(kMenuOpen);
  // Found by item IDOK labelled &OK, so the file dialog is not taken for the prompt.
  HWND prompt = program->wait_for_dialog("Quorlax Open", IDOK, "&OK");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(dialog_items(prompt),
            (std::vector<DialogItem>{
                {0, "Static", "You have edited this file.\r\n\r\nOK to open another file without saving it?"},
                {1, "Button", "&OK"},
                {2, "Button", "&Cancel"}}));
  click(prompt, IDCANCEL);
  ASSERT_TRUE(wait_until_closed(prompt));
  // Gives a wrongly opened file dialog time to appear before checking that none is shown.
  Sleep(300);
  EXPECT_FALSE(program->shows_dialog());  // no file dialog after Cancel
  EXPECT_EQ(program->status_text(0), "graph3d( z = x - y )");
  EXPECT_TRUE(asks_before_open());
}

TEST_F(DocumentCommands, SaveBinaryAddsTheExtensionAndClearsTheMark) {
  ASSERT_NO_FATAL_FAILURE(start_with(kDocumentText));
  ASSERT_NO_FATAL_FAILURE(execute("a := 3\r\ngraph3d( z = a*y )"));
  // Typed without .qlx; the checks below find the file under saved.qlx and nothing under the bare
  // name.
  ASSERT_NO_FATAL_FAILURE(save(folder + "\\saved", IDOK));
  const std::string bytes = wait_for_new_bytes(folder + "\\saved.qlx");
  ASSERT_GE(bytes.size(), 5u);
  // The binary form begins with this fixed four-byte header; byte 4 follows it and is read below
  // as the seed.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x1AQX\x00", 4));
  EXPECT_EQ(decode(folder + "\\saved.qlx"), (Lines{"a := 3", "graph3d( z = a*y )"}));
  EXPECT_FALSE(file_exists(folder + "\\saved"));

  // Every save draws a new seed.
  std::string seeds(1, bytes[4]);
  for (const char* name : {"\\second.qlx", "\\third.qlx"}) {
    Sleep(40);
    ASSERT_NO_FATAL_FAILURE(save(folder + name, IDOK));
    seeds += wait_for_new_bytes(folder + name).substr(4, 1);
  }
  EXPECT_FALSE(seeds[0] == seeds[1] && seeds[1] == seeds[2]);

  // No dialog is answered after Exit, so the program must end on its own with exit code 0 within
  // the driver timeout.
  program->command(kMenuExit);
  EXPECT_EQ(program->wait_for_exit(kDriverTimeoutMs), 0u);
}

TEST_F(DocumentCommands, SaveAsciiOverAFileAsksFirst) {
  ASSERT_NO_FATAL_FAILURE(start_with(kDocumentText));
  scratch.write("old.qlx", "old\r\n");
  ASSERT_NO_FATAL_FAILURE(save(folder + "\\old.qlx", 6, true));
  // ASCII form: the lines joined by CRLF with one after the last, the blank line of start.qlx
  // gone.
  EXPECT_EQ(wait_for_new_bytes(folder + "\\old.qlx", "old\r\n"), "a := 2\r\ngraph3d( z = a*x )\r\n");
}

TEST_F(DocumentCommands, SaveDialogsShowTheirTexts) {
  ASSERT_NO_FATAL_FAILURE(start_with(kDocumentText));
  program->command(kMenuSave);
  HWND file_dialog = program->wait_for_dialog("Quorlax Save", kFileNameBox);
  ASSERT_NE(file_dialog, nullptr);
  EXPECT_EQ(window_text(find_descendant(file_dialog, kFileDialogText)),
            "To save a graph in a new .QLX file: type the filename, then click on Save.  If you don't add .QLX, "
            "Quorlax will add it for you.  Windows sometimes doesn't display the .QLX at the end of filenames, but "
            "it's there.  To overwrite an existing .QLX file: click on the filename, then click on Save.\r\n\r\nDo "
            "not use * < > : \" / \\ | ? in filenames; these characters have special meaning to most versions of "
            "Windows.");
  choose_in_file_dialog(file_dialog, folder + "\\texts.qlx");
  HWND format = program->wait_for_dialog("Quorlax Save", 6, "Save as &ASCII QLX file");
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(dialog_items(format),
            (std::vector<DialogItem>{
                {0, "Static",
                 "Binary QLX files are viewable by both Quorlax and Quorlax Viewer.  They are smaller than ASCII QLX "
                 "files and contain error checking information for reliability.\r\n\r\nASCII QLX files are viewable "
                 "by Quorlax, but not by Quorlax Viewer.  They contain plain ASCII Quorlax commands, and can be "
                 "pasted into most text editors."},
                {1, "Button", "&Save as binary QLX file"},
                {6, "Button", "Save as &ASCII QLX file"},
                {2, "Button", "&Cancel"}}));
  click(format, IDCANCEL);
  ASSERT_TRUE(wait_until_closed(format));
  // Cancel at the format step writes nothing, though a file name was already chosen.
  EXPECT_FALSE(file_exists(folder + "\\texts.qlx"));
}

TEST_F(DocumentCommands, SaveOntoAFileHeldOpenElsewhereKeepsItAndTheMark) {
  ASSERT_NO_FATAL_FAILURE(start_with(kDocumentText));
  ASSERT_NO_FATAL_FAILURE(execute("graph3d( z = -x )"));
  const std::string path = scratch.write("held.qlx", "held bytes\r\n");
  // Share mode 0 grants no other opener any access while this handle lives, so the program cannot
  // write the file.
  HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ASSERT_NO_FATAL_FAILURE(save(path, IDOK, true));
  ASSERT_NO_FATAL_FAILURE(expect_not_saved_box());
  // The handle is closed only after the box, so the failure came from the held file.
  CloseHandle(held);
  // Old bytes intact and the edited mark kept: a failed save leaves both as they were.
  EXPECT_EQ(read_file(path), "held bytes\r\n");
  EXPECT_TRUE(asks_before_open());
}

// Windows NT refuses to replace a read-only file; Quorlax refuses it on
// every system, before the file is touched.
TEST_F(DocumentCommands, SaveOntoAReadOnlyDocumentKeepsItReadOnlyAndTheMark) {
  ASSERT_NO_FATAL_FAILURE(start_with(kDocumentText));
  ASSERT_NO_FATAL_FAILURE(execute("graph3d( z = x*y )"));
  const std::string path = scratch.write("locked.qlx", "locked bytes\r\n");
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_NO_FATAL_FAILURE(save(path, IDOK, true));
  ASSERT_NO_FATAL_FAILURE(expect_not_saved_box());
  EXPECT_EQ(read_file(path), "locked bytes\r\n");
  EXPECT_NE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  // Only the two files remain: the refused save leaves no other file in the folder.
  EXPECT_EQ(names_in_folder(folder), (std::vector<std::string>{"locked.qlx", "start.qlx"}));
  EXPECT_TRUE(asks_before_open());
}

TEST_F(DocumentCommands, SaveIntoAFolderDeletedMeanwhileKeepsTheMark) {
  ASSERT_NO_FATAL_FAILURE(start_with(kDocumentText));
  ASSERT_NO_FATAL_FAILURE(execute("graph3d( z = -y )"));
  const std::string gone = folder + "\\gone";
  ASSERT_TRUE(CreateDirectoryA(gone.c_str(), nullptr));
  program->command(kMenuSave);
  HWND file_dialog = program->wait_for_dialog("Quorlax Save", kFileNameBox);
  ASSERT_NE(file_dialog, nullptr);
  choose_in_file_dialog(file_dialog, gone + "\\graph.qlx");
  HWND format = program->wait_for_dialog("Quorlax Save", 6, "Save as &ASCII QLX file");
  ASSERT_NE(format, nullptr);
  // The folder goes away after the path was chosen and before the format is picked, so the save
  // itself is the first step to find it missing.
  ASSERT_TRUE(RemoveDirectoryA(gone.c_str()));
  click(format, IDOK);
  ASSERT_NO_FATAL_FAILURE(expect_not_saved_box());
  // The failed save does not create the folder again.
  EXPECT_FALSE(file_exists(gone));
  EXPECT_TRUE(asks_before_open());
}

// Run by the full_disk_save script test with QLX_FILE_SIZE_LIMIT set: every
// file of this process and of quorlax.exe is limited to that many bytes, so
// the save runs out of room as on a full disk.
TEST_F(DocumentCommands, SaveOntoAFullDiskKeepsTheOldFileAndTheMark) {
  char limit_text[32] = {};
  // Returns 0 when the variable is unset, so outside the full_disk_save script this test is
  // skipped.
  if (GetEnvironmentVariableA("QLX_FILE_SIZE_LIMIT", limit_text, sizeof limit_text) == 0) {
    GTEST_SKIP() << "needs the file size limit of the full_disk_save test";
  }
  // stoul throws on text that is not a number, failing the test.
  const std::size_t limit = std::stoul(limit_text);
  ASSERT_NO_FATAL_FAILURE(start_with(kDocumentText));
  std::string long_document;
  while (long_document.size() < 4 * limit) long_document += "a := 1 ; a comment to make the document long\r\n";
  long_document += "graph3d( z = a*x*x )";
  ASSERT_NO_FATAL_FAILURE(execute(long_document));
  EXPECT_EQ(program->wait_for_status(0, "graph3d( z = a*x*x )"), "graph3d( z = a*x*x )");
  const std::string path = scratch.write("full.qlx", "the old document\r\n");
  // ASCII form over an existing file, so the replace question is answered Yes first.
  ASSERT_NO_FATAL_FAILURE(save(path, 6, true));
  ASSERT_NO_FATAL_FAILURE(expect_not_saved_box());
  EXPECT_EQ(read_file(path), "the old document\r\n");
  EXPECT_TRUE(asks_before_open());
}

TEST_F(DocumentCommands, ExecuteRunsTwentyKilobytesAndKeepsFortyWithABox) {
  ASSERT_NO_FATAL_FAILURE(start_with(kDocumentText));
  std::string twenty;
  while (twenty.size() < 20000) twenty += "b := 2 ; twenty kilobytes of document text\r\n";
  twenty += "graph3d( z = b*x )";
  ASSERT_NO_FATAL_FAILURE(execute(twenty));
  // Twenty kilobytes stay under the 36863-byte Edit limit and run.
  EXPECT_EQ(program->wait_for_status(0, "graph3d( z = b*x )"), "graph3d( z = b*x )");

  std::string forty;
  while (forty.size() < 40000) forty += "d := 2 ; forty kilobytes of document text\r\n";
  forty += "graph3d( z = d*y )";
  HWND dialog = open_edit();
  ASSERT_NE(dialog, nullptr);
  // Forty kilobytes are set past the typing limit; Execute must refuse them with a box.
  SendMessageA(GetDlgItem(dialog, 100), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(forty.c_str()));
  click(dialog, IDOK);
  HWND box = program->wait_for_dialog("Quorlax Edit", kMessageText);
  ASSERT_NE(box, nullptr);
  // 33 is the length of the sentence compared.
  EXPECT_EQ(item_text(box, kMessageText).substr(0, 33), "This text is too long to execute.");
  click(box, IDOK);
  ASSERT_TRUE(wait_until_closed(box));
  // The Edit dialog stays open behind the box, holding the text unchanged.
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_TRUE(item_text(dialog, 100) == forty) << "the text as typed is kept";
  click(dialog, IDCANCEL);
  ASSERT_TRUE(wait_until_closed(dialog));
  // Cancel then leaves the twenty-kilobyte graph in place.
  EXPECT_EQ(program->status_text(0), "graph3d( z = b*x )");
}

TEST_F(DocumentCommands, EmptyTextClosesLikeCancel) {
  ASSERT_NO_FATAL_FAILURE(start_with(kDocumentText));
  ASSERT_NO_FATAL_FAILURE(execute("\r\n\r\n"));
  // Waits for any run the empty text might start before checking that the graph and the mark
  // stayed.
  Sleep(300);
  EXPECT_EQ(program->status_text(0), "graph3d( z = a*x )");
  EXPECT_FALSE(asks_before_open());
}

TEST_F(DocumentCommands, EditOfAFortyKilobyteDocumentIsRefused) {
  std::string forty;
  while (forty.size() < 40000) forty += "c := 2 ; a long document\r\n";
  // Over 40000 bytes, beyond the 36863-byte Edit limit.
  forty += "graph3d( z = c*x )\r\n";
  ASSERT_NO_FATAL_FAILURE(start_with(forty));
  // Waits until the loaded document has run, so Edit acts on it.
  program->wait_for_status(0, "graph3d( z = c*x )");
  program->command(kMenuEdit);
  HWND box = program->wait_for_dialog("Quorlax Edit", kMessageText);
  ASSERT_NE(box, nullptr);
  // The limit is on the bytes of the joined UTF-8 text, and the box says so.
  EXPECT_EQ(item_text(box, kMessageText),
            "This document is too long to edit.  The Edit window holds at most 36863 bytes of text: two for each "
            "line end, and two or three for each letter outside the English alphabet.\r\n\r\nThe graph stays on "
            "the screen, and you can still save the document.");
  click(box, IDOK);
  ASSERT_TRUE(wait_until_closed(box));
  Sleep(300);
  // After OK the Edit dialog does not open: the refusal replaces it.
  EXPECT_FALSE(program->shows_dialog());
}

TEST_F(DocumentCommands, InvalidUtf8IsShownWithUnderscoresAndRunsOn) {
  // The comment holds two bytes that are not valid UTF-8.
  ASSERT_NO_FATAL_FAILURE(start_with("a := 1 ; \xFF\xC3 comment\r\ngraph3d( z = a*y )\r\n"));
  HWND dialog = open_edit();
  ASSERT_NE(dialog, nullptr);
  // Each of the two bytes shows as one underscore.
  EXPECT_EQ(item_text(dialog, 100), "a := 1 ; __ comment\r\ngraph3d( z = a*y )");
  click(dialog, IDOK);
  ASSERT_TRUE(wait_until_closed(dialog));
  EXPECT_EQ(program->wait_for_status(0, "graph3d( z = a*y )"), "graph3d( z = a*y )");
  // Executing the text with underscores runs the graph, and the program keeps running.
  EXPECT_TRUE(program->running());
}

}  // namespace
