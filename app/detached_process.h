#pragma once
// A program started on its own, with its words passed as they are: bytes
// (a file name that is not UTF-8 included) reach the program unchanged, no
// shell sees them, and the viewer does not wait for it. The program is
// looked up in PATH when it has no '/'; it gets the viewer's environment,
// the signals' default actions and a session of its own. The child is
// reaped when it ends, so no zombie stays behind.

#include <string>
#include <vector>

// False when `words` is empty, its program is empty, or the program could
// not be started (not found, not executable, not a program).
bool StartDetachedProcess(const std::vector<std::string>& words);
