// What an installation left on the machine, read back and compared with
// what InstallQuorlax must write: the installed tree, the registry values of
// either table, the shortcuts, Opera's settings line, and that nothing was
// written at all.
#pragma once

#include <string>

#include "installer_image.h"

// The user's folders as the installer finds them.
struct UserFolders {
  std::string documents;
  std::string desktop;
  std::string programs;  // where the "Quorlax" shortcut folder goes
};

// The "Shell Folders" values of the user (as they stand now).
UserFolders shell_folders();

// The tree below documents\Quorlax is exactly the manifest's, every file
// byte for byte from its source and every document binary and reading back
// to its source's lines. With `stop_at` (a relative path) the extraction
// stopped there: what the manifest lists from it on is missing, and stop_at
// itself is not checked.
void expect_installed_tree(const std::string& documents, const InstallerExpectations& expectations,
                           const std::string& stop_at = "");

// Every value of the per-user (or per-machine) table, exactly, with
// Netscape Navigator's numbered value `viewer_value` ("TYPE0" and so on)
// holding the MIME type; no value beyond them in their keys (but
// `other_viewer_values` more in the Viewers key); none of the other table's
// keys.
void expect_registry_values(const std::string& documents, bool per_machine, const std::string& viewer_value,
                            DWORD other_viewer_values = 0);

// Neither table's keys, no numbered viewer value.
void expect_no_registry_values();

// The three shortcuts and their targets.
void expect_shortcuts(const UserFolders& folders);
void expect_no_shortcuts(const UserFolders& folders);

// Opera.ini in the Windows folder: absent, or holding exactly the line.
void expect_opera_line(const std::string& documents_ansi);
void expect_no_opera_line();

// The installed graphing program starts (and runs or ends with code 0).
void expect_program_starts(const std::string& documents);
