#pragma once
// The command line of nomika-conv.

#include <optional>
#include <string>
#include <vector>

struct ConvOptions {
  std::vector<std::string> files;
  int forcedEncoding = -1;  // -s/-j/-e/-u: 0, 1, 2, 3; -1 detects
  bool preferInternetText = false;
  int wrapColumns = 80;
  int tabWidth = 8;
  // Conversion (--to); absent: statistics only.
  std::optional<int> targetEncoding;
  int targetLineEnd = 0;  // --eol, CR LF by default
  bool widenKana = false;
  bool byteOrderMark = false;  // --bom, with --to utf8
  std::string output;          // -o; "-" is standard output
};

// The options, or nullopt with `error` saying what is wrong.
std::optional<ConvOptions> ParseConvArguments(const std::vector<std::string>& args,
                                              std::string& error);

// The synopsis; the help that follows it for --help, with every option the
// manual page lists; the version line.
extern const char* const kConvUsage;
extern const char* const kConvHelp;
extern const char* const kConvVersion;
