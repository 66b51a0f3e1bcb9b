// The texts the application takes from outside, each from a part of the
// input: a shell open request (what a second start sends over the socket),
// a command line, and the external editor's settings with a file name. The
// request parses only as MakeShellOpenRequest writes it; the command line
// never loses its file name's bytes; the editor command starts Path's own
// first word, never the file, and has exactly the words of its settings.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/editor_command.h"
#include "codec/encoding_kind.h"
#include "platform/core/shell_open_request.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The input's NUL-separated parts, at least `count` (empty when missing).
std::vector<std::string> Parts(const uint8_t* data, size_t size, size_t count) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      parts.emplace_back();
    } else {
      parts.back() += static_cast<char>(data[i]);
    }
  }
  if (parts.size() < count) parts.resize(count);
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> parts = Parts(data, size, 4);
  const std::string& request = parts[0];
  const std::string& path = parts[1];
  const std::string& arguments = parts[2];
  const std::string& fileName = parts[3];

  if (const std::optional<std::string> parsed = ParseShellOpenRequest(request)) {
    Check(MakeShellOpenRequest(*parsed) == request);
  }
  if (const std::optional<std::string> made = MakeShellOpenRequest(path)) {
    Check(ParseShellOpenRequest(*made) == path);
  }

  const CommandLine line = ParseCommandLine(request);
  Check(line.fileName.size() <= request.size());
  Check(line.forcedEncoding >= -1 && line.forcedEncoding <= kUtf8);
  Check(request.find(line.fileName) != std::string::npos);

  // The program is Path's first word as written, never a place holder or a
  // word of the template; the template's words follow Path's.
  const auto words = EditorCommand(path, arguments, false, fileName, "12");
  const auto pathWords = SplitShellWords(path);
  const auto argumentWords = SplitShellWords(arguments);
  const std::optional<std::string> program = ProgramOf(path);
  Check(program.has_value() == pathWords.has_value());
  Check(words.has_value() == (program && !program->empty() && argumentWords.has_value()));
  if (words) {
    Check(words->front() == *program && words->front() == pathWords->front());
    Check(words->size() == pathWords->size() + argumentWords->size());
    for (size_t i = 1; i < words->size(); ++i) {
      const std::string& written =
          i < pathWords->size() ? (*pathWords)[i] : (*argumentWords)[i - pathWords->size()];
      // A word without "$file" or "$line" in any case stays as it was.
      if (ReplaceAll(ReplaceAll(written, "$file", ""), "$line", "") == written) {
        Check((*words)[i] == written);
      }
    }
  }
  const auto viaClipboard = EditorCommand(path, arguments, true, fileName, "12");
  Check(viaClipboard.has_value() == (program && !program->empty()));
  if (viaClipboard) Check(*viaClipboard == *pathWords);
  return 0;
}
