#pragma once
// The external editor's command: the words of the setting Path, then those
// of the argument template, each split as a POSIX shell splits words, and
// only then the place holders "$file" and "$line" replaced inside each word.
// So a file name with blanks, quotes or ";" stays one argument and can never
// add arguments or commands; the program is started without a shell.
//
// The program is always Path's first word as written: never a place holder,
// never a word of the template, so the shown document is never started as a
// program, whatever the settings hold.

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

// The program and its arguments. File mode: Path's words and Arguments'
// words, with "$line" then "$file" replaced in all but the program; clipboard
// mode: Path's words alone. Nullopt when Path or Arguments does not split, or
// when Path names no program (ProgramOf).
std::optional<std::vector<std::string>> EditorCommand(const std::string& path,
                                                      const std::string& arguments,
                                                      bool viaClipboard,
                                                      const std::string& fileName,
                                                      const std::string& lineText);

// Path's program word; nullopt when Path does not split, and empty when it
// names no program: no word at all (blanks only), an empty word (''), or a
// word holding a place holder.
std::optional<std::string> ProgramOf(const std::string& path);

// `word` as one word of such a command: as it is when nothing in it is
// special to the splitting, else in single quotes.
std::string QuoteShellWord(const std::string& word);

// The program that the setting Path names (its first word): as it is when
// it holds a '/', else the first executable file of that name in the
// folders of `searchPath` (the value of PATH), else the word itself. Empty
// when Path does not split.
std::string FindProgram(const std::string& path, const std::string& searchPath);
