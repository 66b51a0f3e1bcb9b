#include "document/layout.h"

#include <cassert>

#include "document/byte_scan.h"

namespace {
constexpr uint8_t kTab = 0x09;
// The table's first size assumes one line per this many bytes at most.
constexpr uint32_t kEstimateBytesPerLine = 30;
constexpr uint32_t kMinEntries = 32;
constexpr uint32_t kGrowthDivisor = 10;
constexpr uint32_t kMinGrowBy = 32;

// Whether a character starts at x, given one starts at `known` <= x. A
// character starts right after every byte outside the lead range (it was a
// single byte or a trail byte), so only the run of lead-range bytes just
// before x matters: it pairs up exactly when its length is even.
bool IsCharStart(const uint8_t* text, uint32_t known, uint32_t x) {
  return (LeadRunBefore(text, known, x) & 1) == 0;
}

// Outside TABs every byte is one cell (a double-byte character is two bytes
// and two cells), so between TABs a column is an offset from a known
// character start, and a line is decided by where its next LF or TAB lies and
// whether a double-byte character straddles the wrap column.
class LayoutPass {
 public:
  LayoutPass(const uint8_t* text, uint32_t length, uint32_t wrap, uint32_t tab)
      : m_text(text), m_length(length), m_wrap(wrap), m_tab(tab) {}

  void Run(OffsetTable& table) {
    table.Append(0);
    uint32_t q = 0;       // a character start on the current display line
    uint32_t column = 0;  // its column; never above m_wrap
    uint32_t special = FindLfOrTab(m_text, 0, m_length);
    while (q < m_length) {
      assert(column <= m_wrap);
      // The byte whose first cell would be column m_wrap: everything before it
      // fits; it fits only if it is an LF or a TAB.
      const uint64_t edge = uint64_t{q} + (m_wrap - column);
      const uint32_t windowEnd = edge < m_length ? uint32_t(edge) + 1 : m_length;
      if (special < q) special = FindLfOrTab(m_text, q, m_length);
      while (special < windowEnd && !IsCharStart(m_text, q, special)) {
        special = FindLfOrTab(m_text, special + 1, m_length);  // the trail byte of a pair
      }
      if (special < windowEnd) {
        if (m_text[special] == kTab) {
          const uint32_t at = column + (special - q);
          const uint32_t stop = at + m_tab - at % m_tab;
          q = special + 1;
          if (stop <= m_wrap) {
            column = stop;
            continue;
          }
        } else {
          q = special + 1;
        }
        table.Append(q);
        column = 0;
        continue;
      }
      if (edge >= m_length) break;  // the rest fits on this line
      const uint32_t next =
          IsCharStart(m_text, q, uint32_t(edge)) ? uint32_t(edge) : uint32_t(edge) - 1;
      assert(next > table.data[table.count - 1]);
      table.Append(next);
      q = next;
      column = 0;
    }
    if (table.data[table.count - 1] < m_length) table.Append(m_length);
  }

 private:
  const uint8_t* m_text;
  uint32_t m_length;
  uint32_t m_wrap;
  uint32_t m_tab;
};
}  // namespace

bool LayoutText(const uint8_t* text, uint32_t length, int wrapColumns, int tabWidth,
                OffsetTable& lineStarts) {
  assert(wrapColumns == LimitWrapColumns(wrapColumns) && tabWidth == LimitTabWidth(tabWidth));
  const auto wrap = uint32_t(LimitWrapColumns(wrapColumns));
  const auto tab = uint32_t(LimitTabWidth(tabWidth));
  if (length == 0) {
    lineStarts.Resize(0);
    return true;
  }
  try {
    const uint32_t estimate = std::max(length / std::min(wrap, kEstimateBytesPerLine), kMinEntries);
    OffsetTable built;
    built.growBy = std::max(estimate / kGrowthDivisor, kMinGrowBy);
    built.Resize(estimate);
    LayoutPass(text, length, wrap, tab).Run(built);
    built.Resize(built.count);
    lineStarts.Resize(0);
    const uint32_t entries = built.capacity;
    lineStarts.Attach(built.Detach(), entries);
    return true;
  } catch (...) {
    return false;  // `built` is gone; the previous table stays
  }
}
