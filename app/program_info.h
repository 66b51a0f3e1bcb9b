#pragma once
// `nomika --help` and `nomika --version`, answered on standard output before
// the application object or any window exists. Only the option words before
// the file name count, as on the viewer's command line: `nomika a --help`
// opens the file "a --help".

#include <optional>
#include <string>
#include <vector>

// The options as the manual page lists them.
extern const char* const kNomikaUsage;

// "nomika (ノミカ) VERSION" and a line end.
std::string NomikaVersionText();

// The text an information option asks for, or nullopt for a normal start.
std::optional<std::string> ProgramInfoText(const std::vector<std::string>& args);
