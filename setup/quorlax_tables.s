# The registry and shortcut records and the common texts of the Quorlax
# products, shared by the setup programs that write the records and the
# uninstallers that remove them, so that both sides come from the same
# lines. The record macros take the product's folder (also its uninstall
# key, display name and link name: "Quorlax" or "Quorlax Viewer") and its
# program file ("quorlax.exe" or "quorlaxv.exe").
# Needs setup_data_macros.s.

# The program path in double quotes: "{F0}\FOLDER\EXE".
.macro program_path_value name, folder, exe
        sz_value "\name", "\"\377\000\\\folder\\\exe\""
.endm

# One document type: its class, content type and the empty-file template.
.macro extension_records name
        key "\name"
          sz_value "", "Quorlax.File"
          sz_value "Content Type", "application/vnd.quorlax"
          key "ShellNew"
            sz_value "NullFile", ""
          end_level
        end_level
.endm

# The document types, the file class with its open command and the MIME
# database entry.
.macro class_records folder, exe
        extension_records ".qlx"
        extension_records ".quorlax"
        extension_records ".zvk"
        key "Quorlax.File"
          sz_value "", "Quorlax File"
          binary_value "EditFlags", 0x00, 0x00, 0x01, 0x00
          key "shell"
            key "open"
              key "command"
                sz_value "", "\"\377\000\\\folder\\\exe\" \"%1\""
              end_level
            end_level
          end_level
        end_level
        key "MIME\\Database\\Content Type\\application/vnd.quorlax"
          sz_value "Extension", ".qlx"
        end_level
.endm

.macro netscape_navigator_key
        key "Software\\Netscape\\Netscape Navigator"
.endm

# Netscape Navigator's key for the program as a trusted helper.
.macro trusted_application_records folder, exe
          key "User Trusted External Applications"
            sz_value "\"\377\000\\\folder\\\exe\"", "Yes"
          end_level
.endm

# Netscape Navigator's entries, always per user.
.macro netscape_records folder, exe
        netscape_navigator_key
          key "Suffixes"
            sz_value "application/vnd.quorlax", "qlx,zvk,quorlax"
          end_level
          trusted_application_records "\folder", "\exe"
          key "Viewers"
            program_path_value "application/vnd.quorlax", "\folder", "\exe"
          end_level
        end_level
.endm

# Add/Remove Programs and App Paths.
.macro uninstall_records folder, exe
        key "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\\folder"
          sz_value "DisplayName", "\folder"
          sz_value "UninstallString", "\"\377\000\\\folder\\uninstal.exe\""
        end_level
        key "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\\exe"
          program_path_value "", "\folder", "\exe"
        end_level
.endm

# The whole table for Windows 4 and older.
.macro registry_per_machine folder, exe
        root HKEY_CLASSES_ROOT
          class_records "\folder", "\exe"
        end_level
        root HKEY_CURRENT_USER
          netscape_records "\folder", "\exe"
        end_level
        root HKEY_LOCAL_MACHINE
          uninstall_records "\folder", "\exe"
        end_level
        end_table
.endm

# Later versions: the same records, all under HKEY_CURRENT_USER.
.macro registry_per_user folder, exe
        root HKEY_CURRENT_USER
          key "Software\\Classes"
            class_records "\folder", "\exe"
          end_level
        end_level
        root HKEY_CURRENT_USER
          netscape_records "\folder", "\exe"
        end_level
        root HKEY_CURRENT_USER
          uninstall_records "\folder", "\exe"
        end_level
        end_table
.endm

# The shortcuts: a ShortcutTable (WITH_TARGETS 1) or, for the uninstaller,
# the same tree as a RemovalList (WITH_TARGETS 0).
.macro shortcut name, target, with_target
        .byte 1
        .asciz "\name"
        .if \with_target
        .asciz "\target"
        .endif
.endm

.macro shortcut_records folder, exe, with_targets
        folder "\377\002"
          shortcut "\folder\().lnk", "\377\000\\\folder\\\exe", \with_targets
        end_level
        folder "\377\003"
          folder "\folder"
            shortcut "\folder\().lnk", "\377\000\\\folder\\\exe", \with_targets
            shortcut "Uninstall.lnk", "\377\000\\\folder\\uninstal.exe", \with_targets
          end_level
        end_level
        end_table
.endm

# The maker's web site, trademark and legal notice: one paragraph of the
# installers' first pages, without a terminator.
.macro web_site_paragraph
        .ascii "Visit www.quorlax.com for more graphs, movies and information.  "
        .ascii "Quorlax is a trademark of Quorlax Software.  Copyright 2016 Quorlax Software.  "
        .ascii "All rights reserved."
.endm

# Texts every setup program carries.
.macro mime_type_text
        .asciz "application/vnd.quorlax"
.endm

.macro failure_help_text
        .asciz "\n\nPlease visit www.quorlax.com for more help."
.endm

# Opera's "FILE TYPES" line: "3," {F0} "\Quorlax\quorlax.exe,,,qlx zvk quorlax,|"
.macro opera_value_text
        .asciz "3,\377\000\\Quorlax\\quorlax.exe,,,qlx zvk quorlax,|"
.endm
