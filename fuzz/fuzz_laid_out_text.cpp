// Any text, decoded as the first byte says, laid out at the wrap column and
// tab width the next two give, and asked everything the views and the
// search ask: the table, every position conversion, every display line's
// text and map, and a search for a piece of the text in each direction and
// mode, all exactly as the plain reference answers.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "codec/decode_text.h"
#include "document/laid_out_text.h"
#include "document/layout.h"
#include "document/text_search.h"
#include "tests/document/reference/reference_layout.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int kind = data[0] % 3;
  const int wrap = 2 + data[1] % 254;  // 2..255
  const int tab = 1 + data[2] % 64;    // 1..64
  const uint8_t* raw = data + 3;
  const auto rawLength = static_cast<uint32_t>(size - 3);
  std::vector<uint8_t> text(raw, raw + rawLength);
  text.resize(DecodeText(kind, false, text.data(), text.data(), rawLength, nullptr, nullptr));

  OffsetTable table;
  Check(LayoutText(text.data(), uint32_t(text.size()), wrap, tab, table));
  const std::vector<uint32_t> starts(table.data, table.data + table.capacity);
  const reference::Laid r{text, reference::LayoutText(text, wrap, tab), wrap, tab};
  Check(starts == r.starts);
  const LaidOutText t(text.data(), uint32_t(text.size()), table.data, table.capacity, wrap, tab);

  for (TextPos pos = 0; pos <= text.size(); ++pos) {
    Check(t.LineOfTextPos(pos) == reference::LineOfTextPos(r, pos));
    Check(t.IsSecondByte(pos) == reference::IsSecondByte(r, pos));
    Check(t.TextPosToDisplayPos(pos) == reference::TextPosToDisplayPos(r, pos));
  }
  for (int32_t line = 0; line <= t.GetLineCount(); ++line) {
    const std::string shown = t.GetDisplayLineText(line);
    Check(shown.size() < kDisplayLineBufferBytes);
    Check(shown == reference::DisplayLineText(r, line));
    const uint8_t* map = t.GetDisplayLineMap(line);
    const std::vector<uint8_t> expected = reference::DisplayLineMap(r, line);
    for (size_t i = 0; i < expected.size(); ++i) Check(map[i] == expected[i]);
    Check(map[expected.size()] == 0);
    for (int column = -1; column <= wrap + 2; ++column) {
      Check(t.DisplayPosToTextPos({column, line}) ==
            reference::DisplayPosToTextPos(r, {column, line}));
    }
  }

  // A piece of the text (its place and length from the input) as pattern.
  if (text.empty()) return 0;
  const size_t from = data[1] % text.size();
  const size_t length = 1 + data[2] % 8;
  const std::string what(text.begin() + from, text.begin() + std::min(text.size(), from + length));
  for (int mode = 0; mode < 8; ++mode) {
    const bool down = mode & 1, matchCase = mode & 2, wholeWord = mode & 4;
    TextPos start = down ? 0 : TextPos(text.size());
    TextPos expected = start;
    const bool found = FindText(t, start, what, down, matchCase, wholeWord);
    Check(found == reference::FindText(r, expected, what, down, matchCase, wholeWord));
    if (found) Check(start == expected);
  }
  return 0;
}
