/*
 * Builds the dialog templates of Open, Edit and Save at compile time. The three plain dialogs come
 * from DialogForm descriptions through compact_dialog. The Open and Save file-dialog child
 * templates are written byte by byte in the exact template layout. Each child's size is computed
 * from its text first, so build_file_dialog_child fills an array exactly as long as it writes. The
 * exported pointers point into these constant arrays, which live for the whole run.
 */
#include "document/document_dialog_templates.h"

#include <windows.h>

#include <array>

#include "shell/dialog_form.h"
#include "shell/joined_text.h"
#include "shell/product_texts.h"

namespace {

// Positions and sizes are in dialog units. The static text has id 0 because nothing reads it.
constexpr DialogControl kOpenPromptControls[] = {
    {kStaticCentred, 6, 6, 156, 24, 0, kStaticClass,
     "You have edited this file.\r\n\r\nOK to open another file without saving it?"},
    {kDefaultPushButton, 34, 38, 47, 14, IDOK, kButtonClass, "&OK"},
    {kPushButton, 87, 38, 47, 14, IDCANCEL, kButtonClass, "&Cancel"},
};
// Caption, then width and height. The buttons at y 38, 14 units high, end at 52, inside the
// 58-unit height.
constexpr DialogForm kOpenPromptForm = {"Quorlax Open", 168, 58, kOpenPromptControls};

// Multi-line, keeps Enter, border, both scroll bars, tab stop.
constexpr std::uint32_t kDocumentEdit = 0x50B11004;

constexpr char kEditHelpStart[] =
    "For a simple example, type in the following line and then click on EXECUTE:\r\n"
    "        graph3d( 2*x^2 + 3*y^2 + z^2 = 9 )\r\n"
    "For examples of 3D inequalities, multiple graphs, intersecting regions, and other more sophisticated "
    "capabilities, see the examples at ";
constexpr char kEditHelpEnd[] =
    ", or OPEN a file and then EDIT it.  For an example of a file that contains all possible options, OPEN and then "
    "EDIT the file DEFAULTS.QLX.\r\n\r\n"
    "To copy text to the clipboard, highlight it and press Ctrl-C.  To copy text from the clipboard, press "
    "Ctrl-V.\r\n\r\n"
    "Each command or option must start on a separate line.  The GRAPH3D command must be the last command.  To create "
    "a new line, press the ENTER key.";

// edit_dialog_proc reads the typed text from kEditTextControl and ignores commands that carry its
// id. JoinedText puts the maker's web site between the two help texts at compile time.
constexpr DialogControl kEditControls[] = {
    {kDocumentEdit, 6, 6, 218, 54, kEditTextControl, kEditClass, ""},
    {kStaticLeft, 6, 68, 218, 120, 0, kStaticClass, JoinedText<kEditHelpStart, kMakerWebSite, kEditHelpEnd>::text},
    {kDefaultPushButton, 38, 196, 47, 14, IDOK, kButtonClass, "&Execute"},
    {kPushButton, 91, 196, 47, 14, IDCANCEL, kButtonClass, "&Cancel"},
    {kPushButton, 144, 196, 47, 14, kEditHelpButton, kButtonClass, "&Help"},
};
// The three 47-wide buttons with 6-unit gaps span 38 to 191, which leaves 38 units on the left and
// 39 on the right of the 230-unit width.
constexpr DialogForm kEditForm = {"Quorlax Edit", 230, 216, kEditControls};

#ifndef QLX_VIEWER
// The three 90-wide buttons at x 9, 105 and 201 have 6-unit gaps and end at 291, inside the
// 300-unit width.
constexpr DialogControl kSaveFormatControls[] = {
    {kStaticLeft, 6, 6, 288, 112, 0, kStaticClass,
     "Binary QLX files are viewable by both Quorlax and Quorlax Viewer.  They are smaller than ASCII QLX files and "
     "contain error checking information for reliability.\r\n\r\n"
     "ASCII QLX files are viewable by Quorlax, but not by Quorlax Viewer.  They contain plain ASCII Quorlax "
     "commands, and can be pasted into most text editors."},
    {kDefaultPushButton, 9, 54, 90, 14, IDOK, kButtonClass, "&Save as binary QLX file"},
    {kPushButton, 105, 54, 90, 14, kSaveAsciiButton, kButtonClass, "Save as &ASCII QLX file"},
    {kPushButton, 201, 54, 90, 14, IDCANCEL, kButtonClass, "&Cancel"},
};
constexpr DialogForm kSaveFormatForm = {"Quorlax Save", 300, 74, kSaveFormatControls};
#endif

// The file dialogs' child templates in the exact-layout form: child, clip
// siblings, control, centred, 3D look, set font; no title; one static text of
// id 291 at (6, 6), 228 wide and 12 units shorter than the template.
constexpr std::uint32_t kFileDialogChildStyle = 0x44000C44;

// Rounds up to a multiple of four. For example, 45 becomes (45 + 3) & ~3 = 48; the item template
// must start on a four-byte boundary.
constexpr std::size_t padded4(std::size_t size) { return (size + 3) & ~std::size_t{3}; }

// This sum must equal the bytes that build_file_dialog_child writes, or the array would be too
// short. Each part is rounded up to four because the item begins at an aligned offset.
constexpr std::size_t file_dialog_child_size(const char* text) {
  using dialog_form_detail::text_bytes;
  // Header, menu and class words, empty title, point size and face; then the
  // item: fixed fields, class word pair, text, creation-data word.
  return padded4(18 + 4 + 1 + 2 + text_bytes(dialog_form_detail::kFace)) + padded4(18 + 4 + text_bytes(text) + 2);
}

// alignas(4) gives the bytes the four-byte alignment a dialog template needs; a std::array of
// bytes alone has byte alignment.
template <std::size_t Size>
struct alignas(4) ExactTemplate {
  std::array<std::uint8_t, Size> bytes;
};

template <std::size_t Size>
constexpr ExactTemplate<Size> build_file_dialog_child(std::int16_t height, const char* text) {
  ExactTemplate<Size> result{};
  dialog_form_detail::ByteWriter w{result.bytes.data()};
  // Header: style, extended style 0, one item, position 0,0, width 240.
  w.u32(kFileDialogChildStyle);
  w.u32(0);
  w.u16(1);
  w.i16(0);
  w.i16(0);
  w.i16(240);
  w.i16(height);
  w.u16(0);  // no menu
  w.u16(0);  // the system's dialog class
  // Empty title, then the point size and face that the set-font style requires.
  w.text("");
  w.u16(kProgramDialogPoints);
  w.text(dialog_form_detail::kFace);
  // Pads to a four-byte boundary before the item template.
  w.at = padded4(w.at);
  w.u32(kStaticLeft);
  w.u32(0);
  w.i16(6);
  w.i16(6);
  w.i16(228);
  // The text fills the child less 6 units above and 6 below. Open's 76-unit child gives a 64-unit
  // text.
  w.i16(static_cast<std::int16_t>(height - 12));
  w.u16(kFileDialogTextControl);
  // 0xFFFF says that a predefined class atom follows instead of a class name.
  w.u16(0xFFFF);
  w.u16(kStaticClass);
  w.text(text);
  // No creation data.
  w.u16(0);
  return result;
}

constexpr char kOpenFileText[] =
    "To open a graph, click on a .QLX file and then click on OPEN.  Windows sometimes doesn't display the .QLX part "
    "of the filename.\r\n\r\n"
    "To modify a graph, click on EDIT after opening.\r\n\r\n"
    "To see all of the possible options, and their default values, open DEFAULTS.QLX (which sometimes appears as "
    "just DEFAULTS) and then EDIT it.";
#ifndef QLX_VIEWER
constexpr char kSaveFileText[] =
    "To save a graph in a new .QLX file: type the filename, then click on Save.  If you don't add .QLX, Quorlax will "
    "add it for you.  Windows sometimes doesn't display the .QLX at the end of filenames, but it's there.  To "
    "overwrite an existing .QLX file: click on the filename, then click on Save.\r\n\r\n"
    "Do not use * < > : \" / \\ | ? in filenames; these characters have special meaning to most versions of "
    "Windows.";
#endif

// The size is computed from the same text that fills the template, so the two agree.
constexpr auto kOpenFileChild = build_file_dialog_child<file_dialog_child_size(kOpenFileText)>(76, kOpenFileText);
#ifndef QLX_VIEWER
constexpr auto kSaveFileChild = build_file_dialog_child<file_dialog_child_size(kSaveFileText)>(84, kSaveFileText);
#endif

}  // namespace

// compact_dialog<Form> is one constant array per form, so these pointers stay valid for the whole
// run.
const std::uint8_t* const OpenPromptDialog = compact_dialog<kOpenPromptForm>.data();
const std::uint8_t* const EditDialog = compact_dialog<kEditForm>.data();
const std::uint8_t* const OpenFileChildTemplate = kOpenFileChild.bytes.data();
#ifndef QLX_VIEWER
const std::uint8_t* const SaveFormatDialog = compact_dialog<kSaveFormatForm>.data();
const std::uint8_t* const SaveFileChildTemplate = kSaveFileChild.bytes.data();
#endif
