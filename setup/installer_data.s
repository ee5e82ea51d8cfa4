# Built-in data of InstallQuorlax: its pages, texts, registry and shortcut
# tables and the archive, in one block that the program reads in place and
# checks as a whole (setup/builtin_data_check.h) before it writes anything.
# The build stores the block's checksum outside it. Symbols are declared for
# the program in setup/installer_data.h.

        .include "setup_data_macros.s"

        .section .qlxdata, "dr"
        .globl _installer_data_begin
_installer_data_begin:
        .ascii "QLX{"

# Pages -------------------------------------------------------------------

        .globl _installer_frame_template
_installer_frame_template:
        dialog WINDOW_STYLE_FRAME, 0, 175, 159
        no_name
        .asciz "a"
        .asciz "Install Quorlax"
        font 10, "Arial"

        .globl _installer_welcome_page
_installer_welcome_page:
        dialog WINDOW_STYLE_PAGE, 3, 175, 159
        no_name
        no_name
        .asciz ""
        font 10, "Arial"
        item ITEM_STYLE_TEXT, 6, 6, 163, 128, ID_NONE, CLASS_STATIC
        .ascii "\n\n"
        .ascii "Visit www.quorlax.com for more graphs, movies and information.  "
        .ascii "Quorlax is a trademark of Quorlax Software.  Copyright 2016 Quorlax Software.  "
        .ascii "All rights reserved."
        .ascii "\n\n\n"
        .ascii "Installing Quorlax takes just a few seconds, and requires about 2M of space "
        .ascii "on your hard disk drive."
        .ascii "\n\n\n"
        .ascii "                      OK to install now?"
        .byte 0
        no_creation_data
        button ITEM_STYLE_DEFAULT_BUTTON, 54, 140, 1, "&OK"
        button ITEM_STYLE_BUTTON, 90, 140, 2, "&Cancel"

        .globl _installer_progress_page
_installer_progress_page:
        dialog WINDOW_STYLE_PAGE, 1, 175, 159
        no_name
        no_name
        .asciz ""
        font 10, "Arial"
        item ITEM_STYLE_CENTRED_TEXT, 6, 6, 163, 128, ID_NONE, CLASS_STATIC
        .asciz "\n\n\n\n\n\n\nInstalling ..."
        no_creation_data

        .globl _installer_done_page
_installer_done_page:
        dialog WINDOW_STYLE_PAGE, 2, 175, 159
        no_name
        no_name
        .asciz ""
        font 10, "Arial"
        item ITEM_STYLE_TEXT, 6, 6, 163, 128, ID_NONE, CLASS_STATIC
        .ascii "Done."
        .ascii "\n\n"
        .ascii "You might want to save this Quorlax installation program somewhere, "
        .ascii "in case you ever want to reinstall Quorlax."
        .ascii "\n\n"
        .ascii "To use Quorlax, double click on the Quorlax icon on your desktop, "
        .ascii "or click on START - PROGRAMS - QUORLAX - QUORLAX."
        .ascii "\n\n"
        .ascii "To remove Quorlax from your hard disk drive, click on "
        .ascii "START - SETTINGS - CONTROL PANEL - ADD/REMOVE PROGRAMS.  "
        .ascii "Or, click on START - PROGRAMS - QUORLAX - UNINSTALL."
        .byte 0
        no_creation_data
        button ITEM_STYLE_DEFAULT_BUTTON, 72, 140, 1, "&OK"

# Texts of the flow -------------------------------------------------------

        .globl _installer_caption
_installer_caption:
        .asciz "Install Quorlax"

        .globl _installer_failure_text
_installer_failure_text:
        .asciz "Unexpected Windows failure while installing Quorlax.  Unable to continue, error code = "

        .globl _installer_failure_help
_installer_failure_help:
        .asciz "\n\nPlease visit www.quorlax.com for more help."

        .globl _installer_mime_type
_installer_mime_type:
        .asciz "application/vnd.quorlax"

# Opera's "FILE TYPES" line: "3," {F0} "\Quorlax\quorlax.exe,,,qlx zvk quorlax,|"
        .globl _installer_opera_value
_installer_opera_value:
        .asciz "3,\377\000\\Quorlax\\quorlax.exe,,,qlx zvk quorlax,|"

# Registry key tables -----------------------------------------------------
# The program path in double quotes is "\"\377\000\\Quorlax\\quorlax.exe\"".

# The document types, the file class with its open command and the MIME
# database entry.
.macro extension_records name
        key "\name"
          sz_value "", "Quorlax.File"
          sz_value "Content Type", "application/vnd.quorlax"
          key "ShellNew"
            sz_value "NullFile", ""
          end_level
        end_level
.endm

.macro class_records
        extension_records ".qlx"
        extension_records ".quorlax"
        extension_records ".zvk"
        key "Quorlax.File"
          sz_value "", "Quorlax File"
          binary_value "EditFlags", 0x00, 0x00, 0x01, 0x00
          key "shell"
            key "open"
              key "command"
                sz_value "", "\"\377\000\\Quorlax\\quorlax.exe\" \"%1\""
              end_level
            end_level
          end_level
        end_level
        key "MIME\\Database\\Content Type\\application/vnd.quorlax"
          sz_value "Extension", ".qlx"
        end_level
.endm

# Netscape Navigator's entries, always per user.
.macro netscape_records
        key "Software\\Netscape\\Netscape Navigator"
          key "Suffixes"
            sz_value "application/vnd.quorlax", "qlx,zvk,quorlax"
          end_level
          key "User Trusted External Applications"
            sz_value "\"\377\000\\Quorlax\\quorlax.exe\"", "Yes"
          end_level
          key "Viewers"
            sz_value "application/vnd.quorlax", "\"\377\000\\Quorlax\\quorlax.exe\""
          end_level
        end_level
.endm

# Add/Remove Programs and App Paths.
.macro uninstall_records
        key "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorlax"
          sz_value "DisplayName", "Quorlax"
          sz_value "UninstallString", "\"\377\000\\Quorlax\\uninstal.exe\""
        end_level
        key "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\quorlax.exe"
          sz_value "", "\"\377\000\\Quorlax\\quorlax.exe\""
        end_level
.endm

# Windows 4 and older.
        .globl _installer_registry_per_machine
_installer_registry_per_machine:
        root HKEY_CLASSES_ROOT
          class_records
        end_level
        root HKEY_CURRENT_USER
          netscape_records
        end_level
        root HKEY_LOCAL_MACHINE
          uninstall_records
        end_level
        end_table

# Later versions: the same records, all under HKEY_CURRENT_USER.
        .globl _installer_registry_per_user
_installer_registry_per_user:
        root HKEY_CURRENT_USER
          key "Software\\Classes"
            class_records
          end_level
        end_level
        root HKEY_CURRENT_USER
          netscape_records
        end_level
        root HKEY_CURRENT_USER
          uninstall_records
        end_level
        end_table

# Shortcuts ---------------------------------------------------------------

        .globl _installer_shortcuts
_installer_shortcuts:
        folder "\377\002"
          link "Quorlax.lnk", "\377\000\\Quorlax\\quorlax.exe"
        end_level
        folder "\377\003"
          folder "Quorlax"
            link "Quorlax.lnk", "\377\000\\Quorlax\\quorlax.exe"
            link "Uninstall.lnk", "\377\000\\Quorlax\\uninstal.exe"
          end_level
        end_level
        end_table

# Archive: generated from setup/installer_manifest.txt ---------------------

        .globl _installer_archive
_installer_archive:
        .include "installer_archive.s"

        .balign 4, 0
        .ascii "}QLX"
        .globl _installer_data_end
_installer_data_end:
