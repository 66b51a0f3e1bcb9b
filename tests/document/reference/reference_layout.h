#pragma once
// Plain, byte-by-byte versions of the document's layout, positions and search,
// written straight from their rules with no shortcuts. The fast code must
// answer exactly what these answer.

#include <cstdint>
#include <string>
#include <vector>

#include "document/text_pos.h"

namespace reference {
using Bytes = std::vector<uint8_t>;

// A lead byte as the text's last byte is one single-byte cell.
std::vector<uint32_t> LayoutText(const Bytes& text, int wrapColumns, int tabWidth);

// The text with its line-start table (from the layout above).
struct Laid {
  Bytes text;
  std::vector<uint32_t> starts;
  int wrap;
  int tab;

  int32_t LineCount() const { return starts.empty() ? 0 : int32_t(starts.size() - 1); }
};

int32_t LineOfTextPos(const Laid& t, TextPos pos);
TextPos DisplayPosToTextPos(const Laid& t, DisplayPos p);
DisplayPos TextPosToDisplayPos(const Laid& t, TextPos pos);
bool IsSecondByte(const Laid& t, TextPos pos);
std::string DisplayLineText(const Laid& t, int32_t line);
std::vector<uint8_t> DisplayLineMap(const Laid& t, int32_t line);  // without the final 0

bool IsWordBreakAt(const Laid& t, TextPos pos);
bool IsWholeWordAt(const Laid& t, TextPos from, TextPos to);
bool FindText(const Laid& t, TextPos& pos, const std::string& what, bool down, bool matchCase,
              bool wholeWord);
std::string GetFindSeed(const Laid& t, TextPos from, TextPos to);
}  // namespace reference
