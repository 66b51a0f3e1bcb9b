/*
 * Turns the argument line into a forced encoding and a file name. Leading words are skipped as
 * long as they look like options; everything from the first other word to the end of the line,
 * blanks included, becomes the name.
 */
#include "app/command_line.h"

#include "codec/encoding_kind.h"

namespace {
bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

bool IsOptionWord(const std::string& line, size_t at) {
  if (line[at] == '-') return true;
  // "/x" alone is an option; anything longer starting with "/" is a path.
  return line[at] == '/' && at + 1 < line.size() && !IsSeparator(line[at + 1]) &&
         (at + 2 == line.size() || IsSeparator(line[at + 2]));
}

int KindOfOptionLetter(char letter) {
  // Setting bit 0x20 folds ASCII capitals: 'S' (0x53) becomes 's' (0x73).
  switch (letter | 0x20) {
    case 's': return kShiftJis;
    case 'j': return kJis;
    case 'e': return kEucJp;
    case 'u': return kUtf8;
    default: return -1;
  }
}
}  // namespace

std::string JoinArguments(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& a : args) {
    if (!line.empty()) line += ' ';
    line += a;
  }
  return line;
}

CommandLine ParseCommandLine(const std::string& line) {
  CommandLine result;
  size_t i = 0;
  while (true) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    if (i == line.size()) return result;
    if (!IsOptionWord(line, i)) break;
    // An unknown letter leaves -1, so a later option can still decide: "-x -s" gives kShiftJis.
    if (result.forcedEncoding < 0 && i + 1 < line.size()) {
      result.forcedEncoding = KindOfOptionLetter(line[i + 1]);
    }
    while (i < line.size() && !IsSeparator(line[i])) ++i;
  }
  result.fileName = line.substr(i);
  return result;
}
