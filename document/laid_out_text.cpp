#include "document/laid_out_text.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "codec/sjis_bytes.h"
#include "document/byte_scan.h"

namespace {
constexpr uint8_t kTab = 0x09, kSpace = 0x20;

bool IsPrintable(uint8_t b) { return (b >= 0x20 && b <= 0x7E) || IsHalfwidthKana(b); }

char g_displayText[kDisplayLineBufferBytes];
uint8_t g_displayMap[kDisplayLineBufferBytes];
}  // namespace

LaidOutText::LaidOutText(const uint8_t* text, uint32_t length, const uint32_t* lineStarts,
                         uint32_t entries, int wrapColumns, int tabWidth)
    : m_text(text),
      m_length(length),
      m_lineStarts(lineStarts),
      m_lineCount(entries == 0 ? 0 : int32_t(entries - 1)),
      m_wrapColumns(wrapColumns),
      m_tabWidth(tabWidth) {
  assert((entries == 0) == (length == 0));
  assert(entries == 0 || (lineStarts[0] == 0 && lineStarts[entries - 1] == length));
  assert(m_wrapColumns + 1 < int(kDisplayLineBufferBytes) && m_tabWidth >= 1);
}

int LaidOutText::TabCells(int column) const {
  return std::max(std::min(m_tabWidth - column % m_tabWidth, m_wrapColumns - column), 0);
}

bool LaidOutText::HasTab(uint32_t from, uint32_t to) const {
  return std::memchr(m_text + from, kTab, to - from) != nullptr;
}

int32_t LaidOutText::ClampLine(int32_t line) const {
  assert(line >= 0 && line <= m_lineCount);
  return std::clamp(line, 0, m_lineCount);
}

TextPos LaidOutText::LineStart(int32_t line) const {
  line = ClampLine(line);
  return line == m_lineCount ? m_length : m_lineStarts[line];
}

int32_t LaidOutText::LineOfTextPos(TextPos pos) const {
  assert(pos <= m_length);
  if (pos >= m_length) return m_lineCount;
  // The last entry is the length, above pos, so the answer is below n.
  const uint32_t* after = std::upper_bound(m_lineStarts, m_lineStarts + m_lineCount + 1, pos);
  return int32_t(after - m_lineStarts - 1);
}

TextPos LaidOutText::DisplayPosToTextPos(DisplayPos p) const {
  const int32_t line = ClampLine(p.line);
  if (line == m_lineCount) return m_length;
  uint32_t q = m_lineStarts[line];
  const uint32_t e = m_lineStarts[line + 1];
  if (!HasTab(q, e)) {
    // One cell per byte: the byte of that cell, or the pair it is the second half of.
    if (p.column <= 0) return q;
    if (uint32_t(p.column) >= e - q) return e;
    const uint32_t at = q + uint32_t(p.column);
    return (LeadRunBefore(m_text, q, at) & 1) == 0 ? at : at - 1;
  }
  int c = 0;
  while (q < e) {
    const uint8_t b = m_text[q];
    int cells = 1;
    uint32_t bytes = 1;
    if (b == kTab) {
      cells = TabCells(c);
    } else if (IsLeadByte(b) && q + 1 < m_length) {
      cells = 2;
      bytes = 2;
    }
    if (c + cells > p.column) return q;
    c += cells;
    q += bytes;
  }
  return e;
}

DisplayPos LaidOutText::TextPosToDisplayPos(TextPos pos) const {
  const int32_t line = LineOfTextPos(pos);
  if (line == m_lineCount) return {0, m_lineCount};
  if (!HasTab(m_lineStarts[line], pos))
    return {int32_t(pos - m_lineStarts[line]), line};  // a cell per byte
  int c = 0;
  bool secondNext = false;
  for (uint32_t q = m_lineStarts[line]; q < pos; ++q) {
    const uint8_t b = m_text[q];
    if (secondNext) {
      secondNext = false;
      ++c;
    } else if (IsLeadByte(b)) {
      secondNext = true;
      ++c;
    } else if (b == kTab) {
      c += TabCells(c);
    } else {
      ++c;
    }
  }
  return {c, line};
}

bool LaidOutText::IsSecondByte(TextPos pos) const {
  assert(pos <= m_length);
  if (pos >= m_length) return false;
  // A character starts after every byte outside the lead range, so the run of
  // lead-range bytes before pos decides: pos is a second byte when the run is
  // odd. A run longer than a display line (W + 1 bytes at most) is counted
  // from the line start instead, which is a character start too.
  const uint32_t window = uint32_t(m_wrapColumns) + 1;
  const uint32_t limit = pos > window ? pos - window : 0;
  uint32_t i = pos;
  while (i > limit && IsLeadByte(m_text[i - 1])) --i;
  if (i == limit && limit > 0 && IsLeadByte(m_text[i - 1])) {
    i = m_lineStarts[LineOfTextPos(pos)];
    assert(i > limit);
  }
  return ((pos - i) & 1) != 0;
}

const char* LaidOutText::GetDisplayLineText(int32_t line) const {
  line = ClampLine(line);
  uint32_t out = 0;
  if (line < m_lineCount) {
    const uint32_t e = m_lineStarts[line + 1];
    const uint32_t room = kDisplayLineBufferBytes - 1;
    for (uint32_t q = m_lineStarts[line]; q < e && out < room; ++q) {
      const uint8_t b = m_text[q];
      if (b == kTab) {
        for (int k = TabCells(int(out)); k > 0 && out < room; --k)
          g_displayText[out++] = char(kSpace);
      } else if (IsLeadByte(b) && q + 1 < m_length && out + 2 <= room) {
        // A partner outside the trail range (only in text that did not come
        // through the decoder, a NUL say) would break the string: two spaces.
        const uint8_t second = m_text[++q];
        const bool drawable = IsTrailByte(second);
        g_displayText[out++] = char(drawable ? b : kSpace);
        g_displayText[out++] = char(drawable ? second : kSpace);
      } else {
        g_displayText[out++] = char(IsPrintable(b) ? b : kSpace);
      }
    }
    assert(out <= uint32_t(m_wrapColumns) + 1);
  }
  g_displayText[out] = '\0';
  return g_displayText;
}

const uint8_t* LaidOutText::GetDisplayLineMap(int32_t line) const {
  line = ClampLine(line);
  uint32_t out = 0;
  if (line < m_lineCount) {
    const uint32_t e = m_lineStarts[line + 1];
    const uint32_t room = kDisplayLineBufferBytes - 1;
    for (uint32_t q = m_lineStarts[line]; q < e && out < room; ++q) {
      const uint8_t b = m_text[q];
      if (b == kTab) {
        const int k = TabCells(int(out));
        for (int i = 0; i < k && out < room; ++i) g_displayMap[out++] = uint8_t(i);
      } else if (IsLeadByte(b) && q + 1 < m_length && out + 2 <= room) {
        g_displayMap[out++] = 0;
        g_displayMap[out++] = 1;
        ++q;
      } else {
        g_displayMap[out++] = 0;
      }
    }
  }
  g_displayMap[out] = 0;
  return g_displayMap;
}
