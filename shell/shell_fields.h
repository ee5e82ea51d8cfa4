// StateBlock fields owned by the shell subsystem.
#pragma once

struct ShellFields {
};
