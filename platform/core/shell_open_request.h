#pragma once
// The shell's open request that a second start hands to the running instance:
// [open("PATH")]. A path holding a double quote cannot be written in it.

#include <optional>
#include <string>

// The request for `path`, or nullopt when the path cannot be expressed.
std::optional<std::string> MakeShellOpenRequest(const std::string& path);
// The path of an open request; nullopt for any other text.
std::optional<std::string> ParseShellOpenRequest(const std::string& request);
