// The menu commands Color, Background, Animate, VideoMode, Print, Clipboard,
// Internet, Help and Exit in the real quorlax.exe, driven as a user would,
// in true colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "formula/keyword_table.h"
#include "menu_ids.h"
#include "program_driver.h"
#include "shell/product_texts.h"

namespace {

// Looked at from above, without box or mesh, the plane fills the middle of
// the picture with one flat colour.
constexpr char kPlaneFromAbove[] =
    "graph3d.view := top\r\ngraph3d.box := false\r\ngraph3d.mesh := false\r\ngraph3d( z = 0 )\r\n";
// The same view and options as kPlaneFromAbove, so its centre can be compared once Color asks for
// BySteepness.
constexpr char kInequalityFromAbove[] =
    "graph3d.view := top\r\ngraph3d.box := false\r\ngraph3d.mesh := false\r\ngraph3d( z <= 0 )\r\n";
// Without the box option set false, the picture holds box edges and labels besides the plane.
constexpr char kPlaneInABox[] = "graph3d.mesh := false\r\ngraph3d( z = 0 )\r\n";

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kSteepnessOfLevelFace = 0x001FFF;  // (0, 31, 255)
constexpr std::uint32_t kBlue = 0x1100FF;                  // (17, 0, 255)
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// quorlax.exe started on a document written for the test.
class ProgramWithDocument : public ::testing::Test {
 protected:
  // program is declared after folder, so it is destroyed first, before the scratch folder goes.
  std::unique_ptr<ScratchFolder> folder;
  std::unique_ptr<RunningProgram> program;

  void start(const std::string& document) {
    // The folder is named after the test, so each test writes its own document.
    folder = std::make_unique<ScratchFolder>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    program = std::make_unique<RunningProgram>(quoted(folder->write("graph.qlx", document)), folder->path());
    // An ASSERT here returns only from start, so callers wrap start in ASSERT_NO_FATAL_FAILURE to
    // stop the test.
    ASSERT_TRUE(program->started());
  }

  // id is passed on to wait_for_dialog; callers name a control that the dialog they open holds.
  HWND open_dialog(int command, const std::string& title, int id = IDOK) {
    program->command(command);
    return program->wait_for_dialog(title, id);
  }

  // Chooses a button of a colour dialog and presses OK.
  void choose_colour(int command, const std::string& title, int button) {
    HWND dialog = open_dialog(command, title);
    ASSERT_NE(dialog, nullptr);
    click(dialog, button);
    click(dialog, IDOK);
    ASSERT_TRUE(wait_until_closed(dialog));
  }
};

// Thirteen buttons with ids first_id to first_id + 12, labels with two leading blanks: from 100,
// 100 is ByHeight, 101 BySteepness and 107 Red.
std::vector<DialogItem> colour_group(int first_id) {
  const char* labels[] = {"  ByHeight (z coordinate)", "  BySteepness (gradient)", "  By expression in QLX file",
                          "  Black", "  Gray", "  White", "  Brown", "  Red", "  Yellow", "  Green", "  Cyan",
                          "  Blue", "  Magenta"};
  std::vector<DialogItem> items;
  for (int i = 0; i < 13; ++i) items.push_back({first_id + i, "Button", labels[i]});
  return items;
}

// Items in the order dialog_items gives them; all three static texts share id 126, surface buttons
// take 100 to 112 and vector buttons 113 to 125.
std::vector<DialogItem> color_dialog_items() {
  std::vector<DialogItem> items = {{126, "Static", "Surface colors:"}};
  for (const DialogItem& item : colour_group(100)) items.push_back(item);
  items.push_back({126, "Static", "Vector colors:"});
  for (const DialogItem& item : colour_group(113)) items.push_back(item);
  items.push_back({126, "Static",
                   "Select a color and then click on OK.  This doesn't affect the color of inequalities, which are "
                   "always bluest on the true side (\"true blue\") and reddest on the false side.\r\n\r\nThe solid "
                   "colors are especially useful when used with the Transparency, Shading, and Highlight options on "
                   "the SCROLLBAR menu.\r\n\r\nFor an example of how to save the color of the graph, OPEN and EDIT "
                   "the file DEFAULTS.QLX."});
  items.push_back({1, "Button", "&OK"});
  return items;
}

std::vector<DialogItem> background_dialog_items() {
  // Ids from 103: 103 is Black, 105 White and 111 Blue.
  const char* labels[] = {"  Black", "  Gray", "  White", "  Brown", "  Red",
                          "  Yellow", "  Green", "  Cyan", "  Blue", "  Magenta"};
  std::vector<DialogItem> items;
  for (int i = 0; i < 10; ++i) items.push_back({103 + i, "Button", labels[i]});
  items.push_back({113, "Static",
                   "Select a background color and then click on OK.\r\n\r\nTo save the background color with the "
                   "graph, set the GRAPH3D.BACKGROUND variable to the desired color.  For an example, OPEN and EDIT "
                   "the file DEFAULTS.QLX."});
  items.push_back({1, "Button", "&OK"});
  return items;
}

struct DialogCase {
  int command;
  const char* title;
  std::vector<DialogItem> items;
};

// The last item of each case is the control the test waits for when it opens the dialog.
std::vector<DialogCase> fixed_text_dialogs() {
  return {
      {kMenuColor, "Quorlax Color", color_dialog_items()},
      {kMenuBackground, "Quorlax Background", background_dialog_items()},
      {kMenuAnimate,
       "Quorlax Animate",
       {{0, "Static",
         "There are five ways to animate graphs in Quorlax:\r\n\r\n1.  To rotate and zoom a graph after it's on the "
         "screen, use the PAGEUP, PAGEDOWN, HOME, and ARROW keys.\r\n\r\n2.  To slice through a graph after it's on "
         "the screen, click on SCROLLBAR and select X, Y, or Z.\r\n\r\n3.  To generate a time-dependent graph, use "
         "TIME as a variable when creating a graph.  For example: GRAPH3D( X^2 + Y^2 + SIN(TIME) = Z^2 ).  Usually "
         "TIME is used as the argument to a periodic function such as SIN or COS.\r\n\r\n4.  To generate a graph "
         "that moves based on user-controlled variables, use A, B, C, or D when creating the graph.  For example: "
         "GRAPH3D( A*X^2 + B*Y^2 + C*Z^2 = 9*D^2 ).  Then click on SCROLLBAR and select A, B, C, or D as the "
         "variable to change with the scrollbar.\r\n\r\n5.  To turn continuous rotation off or on, click on one of "
         "the buttons below."},
        {1, "Button", "&Don't continuously rotate"},
        {0x151, "Button", "&Continuously rotate"}}},
      {kMenuVideoMode,
       "Quorlax Video Mode",
       {{0, "Static",
         "The more colors your computer can display, the better the pictures generated by Quorlax will look.  The "
         "photorealistic effects, such as shading, highlight, transparency, and contrast, are unavailable in video "
         "modes with 256 or fewer colors.  If the high resolution graphs that come with Quorlax are solid colored, "
         "it means that you are in a video mode that has at most 256 colors.  However, 256 color display modes are "
         "sometimes faster for rotating graphs or for other forms of animation.\r\n\r\nTo put your computer into a "
         "different video mode, first exit from Quorlax.  Then click on Start, then Settings, then Control Panel, "
         "then Display, then Settings.  Then change the number of colors.  True Color (if available) looks best."},
        {1, "Button", "&OK"}}},
      {kMenuPrint,
       "Quorlax Print",
       {{0, "Static",
         "To print a graph, first copy a picture of the graph to the clipboard (click on the CLIPBOARD option on the "
         "menu bar).  Then paste the graph into another program, such as Paint, Word, or WordPad, that supports "
         "printing, and print from the other program.  You can add explanatory information around the graph or "
         "annotate the graph using the tools available in the other program."},
        {1, "Button", "&OK"}}},
      {kMenuClipboard,
       "Quorlax Clipboard",
       {{0, "Static",
         "Quorlax can copy a picture of a graph to the clipboard as a Device Independent Bitmap (DIB) embedded in a "
         "Metafile, which can be pasted into many other programs.  For example, to print a graph first copy it to "
         "the clipboard, then paste it into Paint or Word (for examples), and then print from Paint or "
         "Word.\r\n\r\nIn addition, Windows has two built-in methods for copying either the whole active window or "
         "the whole screen to the clipboard.  To copy the whole active window, simultaneously press ALT and "
         "PRINTSCREEN.  To copy the whole screen, press PRINTSCREEN.\r\n\r\nThe text of the commands used to "
         "generate the graph can also be copied to (and from) the clipboard.  Click on EDIT for more "
         "information.\r\n\r\nOK to copy a picture of the graph to the clipboard?"},
        {1, "Button", "&OK"},
        {2, "Button", "&Cancel"}}},
  };
}

TEST_F(ProgramWithDocument, DialogsShowTheirTitlesIdsAndTexts) {
  ASSERT_NO_FATAL_FAILURE(start(kPlaneFromAbove));
  // One program takes every dialog in turn, each closed by Escape before the next command is sent.
  for (const DialogCase& c : fixed_text_dialogs()) {
    SCOPED_TRACE(c.title);
    HWND dialog = open_dialog(c.command, c.title, c.items.back().id);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog_items(dialog), c.items);
    press_dialog_key(dialog, VK_ESCAPE);
    ASSERT_TRUE(wait_until_closed(dialog));
  }
}

TEST_F(ProgramWithDocument, InternetDialogPointsToTheWebSiteAndTheMimeType) {
  ASSERT_NO_FATAL_FAILURE(start(kPlaneFromAbove));
  HWND dialog = open_dialog(kMenuInternet, "Quorlax Internet");
  ASSERT_NE(dialog, nullptr);
  const std::vector<DialogItem> items = dialog_items(dialog);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1], (DialogItem{1, "Button", "&OK"}));
  const std::string& text = items[0].text;
  EXPECT_NE(text.find("\r\n<a href=\"mygraph.qlx\">This is a great graph!</a>\r\n"), std::string::npos);
  EXPECT_NE(text.find(std::string(kMakerWebSite)), std::string::npos);
  const std::string last_line = "\r\napplication/vnd.quorlax    qlx zvk quorlax";
  // Only the last line is compared exactly; the link and web site may appear anywhere.
  EXPECT_EQ(text.substr(text.size() - last_line.size()), last_line);
  click(dialog, IDOK);
  EXPECT_TRUE(wait_until_closed(dialog));
}

bool is_name_byte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '#'; }

// Splits a name column into the names it lists: runs of letters, digits,
// "." and "#".
std::vector<std::string> names_in(const std::string& column) {
  // Starts with one empty name; a non-name byte after a name opens a new empty one, so "a.minimum,
  // a.maximum" gives "a.minimum" and "a.maximum", and the list may end in an empty string.
  std::vector<std::string> names(1);
  for (char c : column) {
    if (is_name_byte(c)) {
      names.back() += c;
    } else if (!names.back().empty()) {
      names.emplace_back();
    }
  }
  return names;
}

// Whether a reference line's name column holds a single entry: one name,
// which may end in its argument list, as "min(a, b)", or one symbol, which
// holds no blank and no comma unless it is the comma itself.
bool is_one_entry(const std::string& column) {
  if (column.empty()) return false;
  // A symbol is the comma alone or holds no blank or comma: "<=", "|x|" and "(x)" pass, "<  <="
  // and ", ;" fail.
  if (!is_name_byte(column[0])) return column == "," || column.find_first_of(" ,") == std::string::npos;
  const std::size_t arguments = column.find('(');
  const std::string name = column.substr(0, arguments);
  // The part before any bracket must be all name bytes, so "x, y, z" and "true false" fail here.
  if (!std::all_of(name.begin(), name.end(), is_name_byte)) return false;
  if (arguments == std::string::npos) return true;
  // The bracket that opens the argument list closes at the column's end.
  int depth = 0;
  // The first return of depth to 0 closes the first bracket; it must be the last byte, so "min(a,
  // b) max(a, b)" closes at byte 8 and fails.
  for (std::size_t i = arguments; i < column.size(); ++i) {
    depth += column[i] == '(' ? 1 : column[i] == ')' ? -1 : 0;
    if (depth == 0) return i + 1 == column.size();
  }
  // An argument list never closed.
  return false;
}

TEST(HelpReferenceLines, OneEntryPerNameColumn) {
  for (const char* column : {"pi", "#e", "graph3d.box", "a.minimum", "min(a, b)", "graph3d( ... )",
                             "read3dtextfile(\"name\")", "+", "<=", ":=", ",", "|x|", "(x)", "\"name\""}) {
    EXPECT_TRUE(is_one_entry(column)) << column;
  }
  for (const char* column : {"", "x, y, z", "a,b", "a.minimum, a.maximum", "true false", "<  <=", "( ) [ ]", "| |",
                             "min(a, b) max(a, b)", "min(a, b), max", ", ;"}) {
    EXPECT_FALSE(is_one_entry(column)) << column;
  }
}

TEST_F(ProgramWithDocument, HelpListsEveryNameOfTheLanguageUnderItsCaptions) {
  ASSERT_NO_FATAL_FAILURE(start(kPlaneFromAbove));
  HWND dialog = open_dialog(kMenuHelp, "Quorlax Help", 100);
  ASSERT_NE(dialog, nullptr);
  const std::vector<DialogItem> items = dialog_items(dialog);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].id, 100);
  EXPECT_EQ(items[0].class_name, "Edit");
  EXPECT_EQ(items[1], (DialogItem{1, "Button", "&OK"}));
  const std::string& text = items[0].text;
  EXPECT_GT(text.size(), 17000u);
  EXPECT_LT(text.size(), 21000u);

  // Captions in order, each on a line of its own.
  std::size_t at = 0;
  // Each search starts one byte past the last caption found, so the captions must come in this
  // order; a missing one leaves at where it was, and the rest are still looked for.
  for (const char* caption : {"COMMON ERRORS:", "INEQUALITIES:", "DEFAULTS.QLX:", "RESOLUTION:",
                              "COPYING A GRAPH TO THE CLIPBOARD:", "COPYING A GRAPH INTO ANOTHER APPLICATION:",
                              "PRINTING A GRAPH:", "FILE FORMAT:", "UNINSTALLATION:", "OPTIONS:", "VALUES FOR OPTIONS:",
                              "CONSTANTS:", "VARIABLES:", "SYMBOLS:", "ONE ARGUMENT FUNCTIONS:",
                              "TWO ARGUMENT FUNCTIONS:", "THREE ARGUMENT FUNCTIONS:", "KNOWN PROBLEMS:", "HISTORY:"}) {
    const std::size_t found = text.find("\r\n" + std::string(caption) + "\r\n", at);
    EXPECT_NE(found, std::string::npos) << caption;
    if (found != std::string::npos) at = found + 1;
  }
  EXPECT_NE(text.find("WRONG\t"), std::string::npos);
  EXPECT_NE(text.find("\tRIGHT"), std::string::npos);

  // Lines end in CR LF; every name of the language heads a reference line.
  // From OPTIONS to KNOWN PROBLEMS each line with a tab is a reference line:
  // one entry, a tab, and its description.
  const std::size_t references = text.find("\r\nOPTIONS:\r\n");
  const std::size_t references_end = text.find("\r\nKNOWN PROBLEMS:\r\n");
  std::vector<std::string> listed;
  std::size_t line_start = 0;
  while (line_start < text.size()) {
    std::size_t line_end = text.find("\r\n", line_start);
    if (line_end == std::string::npos) line_end = text.size();
    const std::string line = text.substr(line_start, line_end - line_start);
    // A lone CR or LF inside a line shows here, as lines are split only at CR LF.
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) {
      const std::string column = line.substr(0, tab);
      // Names are taken from tab lines anywhere in the text, not only from the reference span.
      for (const std::string& name : names_in(column)) listed.push_back(name);
      if (line_start > references && line_start < references_end) {
        // Inside the span: one entry, a description that is not empty, and no second tab.
        EXPECT_TRUE(is_one_entry(column)) << line;
        EXPECT_GT(line.size(), tab + 1) << line;
        EXPECT_EQ(line.find('\t', tab + 1), std::string::npos) << line;
      }
    }
    // Past the CR LF; after the last line this passes the text's size and ends the loop.
    line_start = line_end + 2;
  }
  // Every keyword in the linked KeywordList, built from its pointer and length, must be a name
  // some tab line lists.
  for (const KeywordRecord* record = KeywordList; record != nullptr; record = record->next) {
    const std::string name(record->name, record->length);
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
  }
  // Symbols hold no name bytes and names_in drops them, so each is looked for as a line that
  // starts with it and a tab.
  for (const char* symbol : {"+\t", "-\t", "*\t", "/\t", "^\t", "!\t", "%\t", "=\t", "<\t", "<=\t", ">\t", ">=\t",
                             "&\t", ":=\t", ";\t", ",\t"}) {
    EXPECT_NE(text.find(std::string("\r\n") + symbol), std::string::npos) << symbol;
  }
  click(dialog, IDOK);
  EXPECT_TRUE(wait_until_closed(dialog));
}

TEST(ProgramWithoutGraph, ColorIsRefusedUntilAGraphIsShown) {
  // A document that does not exist, so the program starts with no graph on the screen.
  RunningProgram program(quoted("C:\\no such folder\\missing.qlx"));
  ASSERT_TRUE(program.started());
  program.command(kMenuColor);
  // The refusal is a message box, waited for by the id its text is read under below.
  HWND box = program.wait_for_dialog("Quorlax Color", 0xFFFF);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(item_text(box, 0xFFFF),
            "You can't change the colors until you have a graph displayed on the screen.  Click on OPEN or EDIT to "
            "begin.");
  click(box, IDOK);
  EXPECT_TRUE(wait_until_closed(box));
}

TEST_F(ProgramWithDocument, ColorRedThenBySteepness) {
  ASSERT_NO_FATAL_FAILURE(start(kPlaneFromAbove));
  // Waits for a drawn picture, one whose centre is no longer white, before any colour is chosen.
  const Screenshot by_height = program->wait_for_drawing_area([](const Screenshot& p) { return p.width > 0 && p.centre() != kWhite; });
  EXPECT_NE(by_height.centre(), kRed);
  // 107 is Red in the surface group; 101 is BySteepness, which gives the level plane the colour
  // kSteepnessOfLevelFace.
  ASSERT_NO_FATAL_FAILURE(choose_colour(kMenuColor, "Quorlax Color", 107));
  EXPECT_EQ(program->wait_for_drawing_area([](const Screenshot& p) { return p.centre() == kRed; }).centre(), kRed);
  ASSERT_NO_FATAL_FAILURE(choose_colour(kMenuColor, "Quorlax Color", 101));
  EXPECT_EQ(program->wait_for_drawing_area([](const Screenshot& p) { return p.centre() == kSteepnessOfLevelFace; }).centre(),
            kSteepnessOfLevelFace);
}

TEST_F(ProgramWithDocument, InequalityKeepsItsColoursBySteepness) {
  ASSERT_NO_FATAL_FAILURE(start(kInequalityFromAbove));
  const Screenshot before = program->wait_for_drawing_area([](const Screenshot& p) { return p.width > 0 && p.centre() != kWhite; });
  // As the Color dialog's text says, inequalities keep their own colours, so BySteepness must
  // leave the centre as it was.
  ASSERT_NO_FATAL_FAILURE(choose_colour(kMenuColor, "Quorlax Color", 101));
  Sleep(500);  // time for a frame that would recolour it
  const Screenshot after = program->drawing_area();
  EXPECT_EQ(after.centre(), before.centre());
  EXPECT_NE(after.centre(), kSteepnessOfLevelFace);
}

TEST_F(ProgramWithDocument, EscapeAfterClickingAnotherColourChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(start(kPlaneFromAbove));
  const Screenshot before = program->wait_for_drawing_area([](const Screenshot& p) { return p.width > 0 && p.centre() != kWhite; });
  struct Case {
    int command;
    const char* title;
    int other;
    int current;
  } cases[] = {{kMenuColor, "Quorlax Color", 107, 100}, {kMenuBackground, "Quorlax Background", 111, 105}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    HWND dialog = open_dialog(c.command, c.title);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(is_checked(dialog, c.current));
    click(dialog, c.other);
    press_dialog_key(dialog, VK_ESCAPE);
    ASSERT_TRUE(wait_until_closed(dialog));
    dialog = open_dialog(c.command, c.title);
    ASSERT_NE(dialog, nullptr);
    // Reopened, the dialog still shows the earlier choice checked, so Escape kept nothing of the
    // click.
    EXPECT_TRUE(is_checked(dialog, c.current));
    EXPECT_FALSE(is_checked(dialog, c.other));
    press_dialog_key(dialog, VK_ESCAPE);
    ASSERT_TRUE(wait_until_closed(dialog));
  }
  // Time for a frame that would show a changed colour.
  Sleep(500);
  EXPECT_EQ(program->drawing_area(), before);
}

TEST_F(ProgramWithDocument, BackgroundBlueThenBlackWithTheBoxEdgesInContrast) {
  ASSERT_NO_FATAL_FAILURE(start(kPlaneInABox));
  // 111 is Blue; on it the box edges and labels are black and nothing is white, and after Black
  // (103) they turn white.
  ASSERT_NO_FATAL_FAILURE(choose_colour(kMenuBackground, "Quorlax Background", 111));
  const Screenshot blue = program->wait_for_drawing_area([](const Screenshot& p) { return p.at(0, 0) == kBlue; });
  EXPECT_EQ(blue.at(0, 0), kBlue);
  EXPECT_GT(blue.count(kBlack), 100u);  // box edges and labels
  EXPECT_EQ(blue.count(kWhite), 0u);
  ASSERT_NO_FATAL_FAILURE(choose_colour(kMenuBackground, "Quorlax Background", 103));
  const Screenshot black = program->wait_for_drawing_area([](const Screenshot& p) { return p.at(0, 0) == kBlack; });
  EXPECT_EQ(black.at(0, 0), kBlack);
  EXPECT_GT(black.count(kWhite), 100u);
}

TEST_F(ProgramWithDocument, AnimateTurnsThenStandsStill) {
  ASSERT_NO_FATAL_FAILURE(start(kPlaneInABox));
  const Screenshot first = program->wait_for_drawing_area([](const Screenshot& p) { return p.count(kBlack) > 100; });
  // 0x151 is the Continuously rotate button; the wait ends once a frame differs from the first.
  HWND dialog = open_dialog(kMenuAnimate, "Quorlax Animate", 0x151);
  ASSERT_NE(dialog, nullptr);
  click(dialog, 0x151);
  ASSERT_TRUE(wait_until_closed(dialog));
  EXPECT_NE(program->wait_for_drawing_area([&](const Screenshot& p) { return !(p == first); }), first);

  dialog = open_dialog(kMenuAnimate, "Quorlax Animate", 0x151);
  ASSERT_NE(dialog, nullptr);
  // IDOK is Don't continuously rotate; after 300 ms for a last frame, two frames 700 ms apart must
  // be equal.
  click(dialog, IDOK);
  ASSERT_TRUE(wait_until_closed(dialog));
  Sleep(300);
  const Screenshot stopped = program->drawing_area();
  Sleep(700);
  EXPECT_EQ(program->drawing_area(), stopped);
}

TEST_F(ProgramWithDocument, ClipboardCancelLeavesTheClipboardAlone) {
  ASSERT_NO_FATAL_FAILURE(start(kPlaneFromAbove));
  set_clipboard_text("kept on the clipboard");
  HWND dialog = open_dialog(kMenuClipboard, "Quorlax Clipboard", IDCANCEL);
  ASSERT_NE(dialog, nullptr);
  click(dialog, IDCANCEL);
  ASSERT_TRUE(wait_until_closed(dialog));
  // Cancel must leave the text set before the dialog opened.
  EXPECT_EQ(clipboard_text(), "kept on the clipboard");
}

TEST_F(ProgramWithDocument, ExitWithAnUneditedDocumentClosesWithoutAQuestion) {
  ASSERT_NO_FATAL_FAILURE(start(kPlaneFromAbove));
  program->command(kMenuExit);
  // No question stops the exit, so the program ends with code 0 within the driver's timeout.
  EXPECT_EQ(program->wait_for_exit(kDriverTimeoutMs), 0u);
}

}  // namespace
