#pragma once
// Whether a start came from the file manager opening a file of the
// program's type, so that the file belongs in the instance already running.
// A start from a command line is never such a start: several instances may
// run at once.
//
// The program's desktop entry starts it with NOMIKA_SHELL_OPEN=1 in the
// environment, which this start takes out again so that the programs it
// starts do not inherit it. Launchers built on GLib also name the desktop
// entry they started and the
// process they started it as in the environment (GIO_LAUNCHED_DESKTOP_FILE,
// GIO_LAUNCHED_DESKTOP_FILE_PID); the entry counts only when it is the
// program's own (`entryName`, "NOMIKA.desktop") and the process is this one,
// so children that inherit the variables are not mistaken for it.

#include <string>

// What the program's desktop entry sets in the environment of its start.
inline constexpr char kShellOpenVariable[] = "NOMIKA_SHELL_OPEN";

bool IsShellOpenStart(const char* launchedDesktopFile, const char* launchedPid, long pid,
                      const std::string& entryName);

// The marker variable or the launcher's variables of this process.
bool IsShellOpenStart(const std::string& entryName);
