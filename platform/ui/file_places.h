#pragma once
// The places the file chooser offers besides its folder list: the home
// folder, the desktop's documents and desktop folders, the root, and the
// mounted removable media, each once, in that order.

#include <string>
#include <vector>

std::vector<std::string> FilePlaces();
