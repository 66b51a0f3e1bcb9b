#pragma once
// The viewer's command line: options that force the encoding, then a file
// name that is the whole rest of the line.
//
// The line is the program's arguments joined by single blanks. An option word
// starts with "-" (a leading "/" is an absolute path here); a word of exactly
// "/" and one letter is an option too, as on the original system. Only the
// letter after the sign counts (s Shift_JIS, j JIS, e EUC-JP, u UTF-8, any case), the
// rest of the word is ignored, and the first recognised option wins.

#include <string>
#include <vector>

struct CommandLine {
  int forcedEncoding = -1;  // -1: detect
  std::string fileName;     // empty: a new, empty document
};

std::string JoinArguments(const std::vector<std::string>& args);
CommandLine ParseCommandLine(const std::string& line);
