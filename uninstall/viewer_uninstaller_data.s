# Built-in data of the viewer's uninstaller: its pages, its registry lists,
# and the shortcut and file lists of what the viewer installer wrote, in one
# block checked as a whole before anything is removed. The document types,
# class, MIME and Netscape Navigator Suffixes and Viewers entries are not
# listed: a full product may own them. Symbols are declared in
# uninstall/viewer_uninstaller_data.h.

        .include "setup_data_macros.s"
        .include "quorlax_tables.s"
        .include "uninstaller_pages.s"

        .section .qlxdata, "dr"
        .globl _viewer_uninstaller_data_begin
_viewer_uninstaller_data_begin:
        .ascii "QLX{"

        uninstaller_pages viewer_uninstaller, "Quorlax Viewer", 9

# The trusted-application value, the uninstall entry and App Paths
# (setup/quorlax_tables.s).
.macro viewer_trusted_application
        root HKEY_CURRENT_USER
          netscape_navigator_key
            trusted_application_records "Quorlax Viewer", "quorlaxv.exe"
          end_level
        end_level
.endm

        .globl _viewer_uninstaller_registry_per_machine
_viewer_uninstaller_registry_per_machine:
        viewer_trusted_application
        root HKEY_LOCAL_MACHINE
          uninstall_records "Quorlax Viewer", "quorlaxv.exe"
        end_level
        end_table

        .globl _viewer_uninstaller_registry_per_user
_viewer_uninstaller_registry_per_user:
        viewer_trusted_application
        root HKEY_CURRENT_USER
          uninstall_records "Quorlax Viewer", "quorlaxv.exe"
        end_level
        end_table

        .globl _viewer_uninstaller_shortcut_list
_viewer_uninstaller_shortcut_list:
        shortcut_records "Quorlax Viewer", "quorlaxv.exe", 0

# Generated from setup/installer_manifest.txt for the viewer.
        .globl _viewer_uninstaller_file_list
_viewer_uninstaller_file_list:
        .include "viewer_uninstall_file_list.s"

        .balign 4, 0
        .ascii "}QLX"
        .globl _viewer_uninstaller_data_end
_viewer_uninstaller_data_end:
