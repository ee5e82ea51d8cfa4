# Built-in data of the full product's uninstaller: its pages, the
# installer's registry tables, the Opera.ini key, and the shortcut and file
# lists of what the installer wrote, in one block checked as a whole before
# anything is removed. Symbols are declared in uninstall/full_uninstaller_data.h.

        .include "setup_data_macros.s"
        .include "quorlax_tables.s"
        .include "uninstaller_pages.s"

        .section .qlxdata, "dr"
        .globl _full_uninstaller_data_begin
_full_uninstaller_data_begin:
        .ascii "QLX{"

        uninstaller_pages full_uninstaller, "Quorlax", 13

# The installer's tables, record for record (setup/quorlax_tables.s).
        .globl _full_uninstaller_registry_per_machine
_full_uninstaller_registry_per_machine:
        registry_per_machine "Quorlax", "quorlax.exe"

        .globl _full_uninstaller_registry_per_user
_full_uninstaller_registry_per_user:
        registry_per_user "Quorlax", "quorlax.exe"

        .globl _full_uninstaller_opera_key
_full_uninstaller_opera_key:
        mime_type_text

        .globl _full_uninstaller_shortcut_list
_full_uninstaller_shortcut_list:
        shortcut_records "Quorlax", "quorlax.exe", 0

# Generated from setup/installer_manifest.txt beside the installer's archive.
        .globl _full_uninstaller_file_list
_full_uninstaller_file_list:
        .include "uninstall_file_list.s"

        .balign 4, 0
        .ascii "}QLX"
        .globl _full_uninstaller_data_end
_full_uninstaller_data_end:
