/*
 * The words ahead of the file name are searched for an information option, and the matching text
 * is returned for the caller to print. The first such option decides, so "--version --help" gives
 * the version.
 */
#include "app/program_info.h"

#include <sstream>

#include "app/command_line.h"

const char* const kNomikaUsage =
    "usage: nomika [-s|-j|-e|-u] [FILE]\n"
    "Shows a Japanese plain-text file (Shift_JIS, JIS, EUC-JP, UTF-8 or UTF-16;\n"
    "CR LF, LF or CR), or an empty window without FILE.\n"
    "\n"
    "  -s, -j, -e, -u  read FILE as Shift_JIS, JIS, EUC-JP or UTF-8 instead of\n"
    "                  detecting the encoding; the first of them wins (/s, /j, /e\n"
    "                  and /u work too)\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "FILE is the whole rest of the command line, blanks included.\n"
    "Settings: $XDG_CONFIG_HOME/NOMIKA.INI (by default ~/.config/NOMIKA.INI).\n"
    "See nomika(1).\n";

std::string NomikaVersionText() { return std::string("nomika (ノミカ) ") + NOMIKA_VERSION + "\n"; }

std::optional<std::string> ProgramInfoText(const std::vector<std::string>& args) {
  // The words of the joined line, as the command line's parser sees them.
  std::istringstream words(JoinArguments(args));
  std::string word;
  // Extraction skips blanks and yields no empty word, so word[0] below is a real character.
  while (words >> word) {
    if (word == "--help") return kNomikaUsage;
    if (word == "--version") return NomikaVersionText();
    // A slash word is an option only at two characters: "/s" is passed over, while "/home/a.txt"
    // is a file name and ends the search.
    const bool option = word[0] == '-' || (word.size() == 2 && word[0] == '/');
    if (!option) break;
  }
  return std::nullopt;
}
