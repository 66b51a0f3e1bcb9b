#pragma once
// The external editor's command: the setting Path, a blank and the argument
// template, split into words as a POSIX shell splits them, and only then the
// place holders "$file" and "$line" replaced inside each word. So a file name
// with blanks, quotes or ";" stays one argument and can never add arguments
// or commands; the program is started without a shell.

#include <optional>
#include <string>
#include <vector>

// `text` with every occurrence of `pattern` replaced, compared character by
// character (UTF-8) without regard to case: ASCII letters and the full-width
// Latin letters. The replacement itself is never searched.
std::string ReplaceAll(const std::string& text, const std::string& pattern,
                       const std::string& replacement);

// Words of `command` by the shell's quoting rules (blanks separate; '...'
// keeps everything; "..." keeps everything but \\ \" \$ \` escapes; a
// backslash outside quotes escapes the next character). Nothing is expanded.
// Nullopt for an unterminated quote or a trailing backslash.
std::optional<std::vector<std::string>> SplitShellWords(const std::string& command);

// The program and its arguments. File mode: Path, a blank and Arguments, with
// "$line" then "$file" replaced; clipboard mode: Path alone. Nullopt when the
// command does not split or names no program.
std::optional<std::vector<std::string>> EditorCommand(const std::string& path,
                                                      const std::string& arguments,
                                                      bool viaClipboard,
                                                      const std::string& fileName,
                                                      const std::string& lineText);

// `word` as one word of such a command: as it is when nothing in it is
// special to the splitting, else in single quotes.
std::string QuoteShellWord(const std::string& word);

// The program that the setting Path names (its first word): as it is when
// it holds a '/', else the first executable file of that name in the
// folders of `searchPath` (the value of PATH), else the word itself. Empty
// when Path does not split.
std::string FindProgram(const std::string& path, const std::string& searchPath);
