/*
 * Builds the argument list that starts the external editor from two setting strings.
 * SplitShellWords cuts a string into words, EditorCommand joins the words of both settings and
 * then fills in the place holders through ReplaceAll, while ProgramOf and FindProgram look at the
 * first word alone. Place holders are matched by whole UTF-8 characters with capitals folded. The
 * functions keep no state between calls, and a string that does not split gives nullopt or an
 * empty result, never part of a command.
 */
#include "app/editor_command.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kFullwidthCapitalA = 0xFF21, kFullwidthCapitalZ = 0xFF3A;
constexpr uint32_t kFullwidthCaseOffset = 0xFF41 - 0xFF21;

// The lead byte alone decides: 0xE3 gives 3, and a stray continuation byte such as 0x81 counts as
// 2. A sequence cut off by the end of the string is shortened to what is left. Given at <
// s.size(), the result is therefore at least 1, which keeps the callers' loops moving, and never
// reaches past the end.
size_t CharLength(const std::string& s, size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return std::min(n, s.size() - at);
}

// The code point of the character at `at` (length n), with capitals folded.
uint32_t FoldedChar(const std::string& s, size_t at, size_t n) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[at + i]); };
  uint32_t cp;
  // Full-width A is EF BC A1: 0xF000 | 0xF00 | 0x21 gives 0xFF21, which is folded to 0xFF41 below.
  switch (n) {
    case 1: cp = b(0); break;
    case 2: cp = (b(0) & 0x1F) << 6 | (b(1) & 0x3F); break;
    case 3: cp = (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F); break;
    default: cp = (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
  }
  if (cp >= 'A' && cp <= 'Z') return cp + ('a' - 'A');
  if (cp >= kFullwidthCapitalA && cp <= kFullwidthCapitalZ) return cp + kFullwidthCaseOffset;
  return cp;
}

// Bytes of `text` from `at` that match all of `pattern`, or 0.
size_t MatchAt(const std::string& text, size_t at, const std::string& pattern) {
  size_t t = at, p = 0;
  while (p < pattern.size()) {
    if (t >= text.size()) return 0;
    const size_t tn = CharLength(text, t), pn = CharLength(pattern, p);
    if (FoldedChar(text, t, tn) != FoldedChar(pattern, p, pn)) return 0;
    t += tn;
    p += pn;
  }
  return t - at;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

constexpr char kFilePlaceholder[] = "$file";
constexpr char kLinePlaceholder[] = "$line";

bool HasPlaceholder(const std::string& word) {
  for (const char* placeholder : {kFilePlaceholder, kLinePlaceholder}) {
    // Removing the place holder changes the word exactly when the word holds it, so this test
    // folds case just as the real replacement does.
    if (ReplaceAll(word, placeholder, "") != word) return true;
  }
  return false;
}

// The program of Path's words; empty when they name none.
std::string ProgramOfWords(const std::vector<std::string>& words) {
  return words.empty() || HasPlaceholder(words.front()) ? std::string() : words.front();
}
}  // namespace

std::string ReplaceAll(const std::string& text, const std::string& pattern,
                       const std::string& replacement) {
  if (pattern.empty()) return text;
  std::string result;
  // `rest` is the first byte not yet copied; the stretch from there to `at` is appended on a match
  // and at the end. With "$file" replaced by "X", "a$FILEb" matches at 1, `rest` becomes 6, and
  // the result is "aXb".
  size_t rest = 0, at = 0;
  while (at < text.size()) {
    if (const size_t matched = MatchAt(text, at, pattern)) {
      result.append(text, rest, at - rest);
      result += replacement;
      at = rest = at + matched;
    } else {
      at += CharLength(text, at);
    }
  }
  result.append(text, rest);
  return result;
}

std::optional<std::vector<std::string>> SplitShellWords(const std::string& command) {
  std::vector<std::string> words;
  std::string word;
  // Tells an empty word from no word: '' sets the flag without adding a character and still yields
  // a word.
  bool inWord = false;
  for (size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    if (IsBlank(c)) {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is cleared before the next word uses
      // it.
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\\') {
      if (++i == command.size()) return std::nullopt;
      if (command[i] != '\n') word += command[i];  // backslash-newline joins lines
    } else if (c == '\'') {
      // A backslash means nothing inside single quotes, so the next quote ends the stretch. The
      // loop's own ++i then steps over it.
      const size_t end = command.find('\'', i + 1);
      if (end == std::string::npos) return std::nullopt;
      word.append(command, i + 1, end - i - 1);
      i = end;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i == command.size()) return std::nullopt;
        if (command[i] == '"') break;
        // The backslash is dropped only before one of these five characters: "\$x" gives $x, while
        // "\x" keeps both characters. A backslash and newline vanish together.
        if (command[i] == '\\' && i + 1 < command.size() &&
            std::string_view("\\\"$`\n").find(command[i + 1]) != std::string_view::npos) {
          ++i;
          if (command[i] == '\n') continue;
        }
        word += command[i];
      }
    } else {
      word += c;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::optional<std::string> ProgramOf(const std::string& path) {
  const auto words = SplitShellWords(path);
  if (!words) return std::nullopt;
  return ProgramOfWords(*words);
}

std::optional<std::vector<std::string>> EditorCommand(const std::string& path,
                                                      const std::string& arguments,
                                                      bool viaClipboard,
                                                      const std::string& fileName,
                                                      const std::string& lineText) {
  auto words = SplitShellWords(path);
  if (!words) return std::nullopt;
  const std::string program = ProgramOfWords(*words);
  if (program.empty()) return std::nullopt;
  // Place holders in Path's later words stay as written in this mode, since the replacing loop is
  // not reached.
  if (viaClipboard) return words;
  // Split apart, so that no quote of one setting reaches into the other.
  const auto templateWords = SplitShellWords(arguments);
  if (!templateWords) return std::nullopt;
  words->insert(words->end(), templateWords->begin(), templateWords->end());
  for (size_t i = 1; i < words->size(); ++i) {
    std::string& w = (*words)[i];
    // The line number goes in before the file name, so a file called "a$line.txt" keeps its name.
    w = ReplaceAll(ReplaceAll(w, kLinePlaceholder, lineText), kFilePlaceholder, fileName);
  }
  assert(words->front() == program);
  return words;
}

std::string QuoteShellWord(const std::string& word) {
  // An empty word must be quoted, or splitting would find no word at all.
  if (!word.empty() && word.find_first_of(" \t\n'\"\\") == std::string::npos) return word;
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped quote
  // added and the quoting reopened: it's becomes 'it'\''s'.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string FindProgram(const std::string& path, const std::string& searchPath) {
  const auto words = SplitShellWords(path);
  if (!words || words->empty()) return {};
  const std::string& program = words->front();
  if (program.find('/') != std::string::npos) return program;
  constexpr auto kAnyExec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  size_t at = 0;
  while (at <= searchPath.size()) {
    // Without a further colon the entry runs to the end of the string; `at` then becomes size + 1
    // and the loop ends.
    const size_t end = std::min(searchPath.find(':', at), searchPath.size());
    // An empty entry is the working folder, which is not searched here.
    if (end > at) {
      const fs::path candidate = fs::path(searchPath.substr(at, end - at)) / program;
      std::error_code error;
      // This follows symbolic links, so a link to an executable file is found too.
      const fs::file_status status = fs::status(candidate, error);
      if (!error && fs::is_regular_file(status) &&
          (status.permissions() & kAnyExec) != fs::perms::none) {
        return candidate.string();
      }
    }
    at = end + 1;
  }
  return program;
}
