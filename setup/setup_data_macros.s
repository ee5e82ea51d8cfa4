# Macros for the setup programs' built-in data blocks: compact dialog
# templates, registry key tables, shortcut tables. Strings are UTF-8; inside a
# table string the two bytes "\377\00n" are a FolderRef to FolderTable entry
# n ({F0} the user's documents folder, {F2} the desktop, {F3} the Start
# menu's programs folder).

# Compact dialog templates: a header (style, item count, size in dialog units
# at 0,0), then the menu, class and title strings and the font; each item
# (style, place, size, id, class ordinal), then its title and its creation
# data.
        .set WINDOW_STYLE_FRAME, 0x10C80940     # visible, caption, system menu, centred, no idle message, font
        .set WINDOW_STYLE_PAGE, 0x54000540      # child, visible, clip siblings, control, no idle message, font
        .set ITEM_STYLE_TEXT, 0x50000000        # child, visible
        .set ITEM_STYLE_CENTRED_TEXT, 0x50000001
        .set ITEM_STYLE_BUTTON, 0x50010000      # child, visible, tab stop
        .set ITEM_STYLE_DEFAULT_BUTTON, 0x50010001
        .set CLASS_BUTTON, 0x80
        .set CLASS_STATIC, 0x82
        .set ID_NONE, 0xFFFF

.macro dialog style, items, width, height
        .long \style, 0
        .short \items, 0, 0, \width, \height
.endm

# An empty menu or class name: none, or the system's dialog class.
.macro no_name
        .byte 0
.endm

.macro font points, face
        .short \points
        .asciz "\face"
.endm

.macro item style, x, y, width, height, id, class
        .long \style, 0
        .short \x, \y, \width, \height, \id
        .byte 0xFF
        .short \class
.endm

.macro no_creation_data
        .short 0
.endm

# A page's button: its title and no creation data.
.macro button style, x, y, id, title
        item \style, \x, \y, 30, 13, \id, CLASS_BUTTON
        .asciz "\title"
        no_creation_data
.endm

# Registry key tables: a root byte, its records, an end byte; 0 ends the
# table. Key records hold their child records up to end_level.
        .set HKEY_CLASSES_ROOT, 1
        .set HKEY_CURRENT_USER, 2
        .set HKEY_LOCAL_MACHINE, 3
        .set REG_SZ, 1
        .set REG_BINARY, 3

.macro root byte
        .byte \byte
.endm

.macro end_level
        .byte 0
.endm

.macro end_table
        .byte 0
.endm

.macro key name
        .byte 3
        .asciz "\name"
.endm

.macro sz_value name, data
        .byte 1
        .asciz "\name"
        .byte REG_SZ
        .asciz "\data"
.endm

.macro binary_value name, b0, b1, b2, b3
        .byte 1
        .asciz "\name"
        .byte REG_BINARY
        .byte \b0, \b1, \b2, \b3
.endm

# Shortcut tables: folder records hold their links up to end_level; a link
# is its .lnk file name and its target.
.macro folder name
        .byte 3
        .asciz "\name"
.endm

.macro link name, target
        .byte 1
        .asciz "\name"
        .asciz "\target"
.endm
