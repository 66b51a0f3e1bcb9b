#pragma once
// Where a program's own files lie. A program installed under a prefix runs as
// PREFIX/bin/NAME and finds its data in PREFIX/share; one run from its build
// tree finds them beside itself.

#include <string>

// The help file "NAME.html": beside the program when it is there, else
// PREFIX/share/NAME/NAME.html when that exists, else the one beside the
// program (which the help then reports as not installed).
std::string HelpFileOf(const std::string& programDir, const std::string& programName);
// The same for the running executable.
std::string HelpFileOfProgram(const std::string& programName);

// Whether a desktop entry installed with the program starts `executable`:
// PREFIX/share/applications/ENTRY for the program's prefix, or ENTRY in the
// applications folder of a system data folder ($XDG_DATA_DIRS) whose Exec
// names this very executable. Entries in the user's own data folder
// ($XDG_DATA_HOME) never count: the program writes those itself.
bool HasInstalledDesktopEntry(const std::string& entryName, const std::string& executable);
