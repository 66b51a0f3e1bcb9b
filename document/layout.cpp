#include "document/layout.h"

#include <cassert>
#include <cstring>
#include <exception>
#include <vector>

#include "document/byte_scan.h"
#include "document/page_discard.h"
#include "document/parallel_ranges.h"
#include "platform/core/user_interface.h"

namespace {
constexpr uint8_t kTab = 0x09, kLf = 0x0A;
// The table's first size assumes one line per this many bytes at most.
constexpr uint32_t kEstimateBytesPerLine = 30;
constexpr uint32_t kMinEntries = 32;
constexpr uint32_t kGrowthDivisor = 10;
constexpr uint32_t kMinGrowBy = 32;
// The one-pass layout reports its progress after this many lines.
constexpr uint32_t kLinesPerProgress = 1u << 16;
constexpr uint32_t kRangesPerThread = 4;

// Whether a character starts at x, given one starts at `known` <= x. A
// character starts right after every byte outside the lead range (it was a
// single byte or a trail byte), so only the run of lead-range bytes just
// before x matters: it pairs up exactly when its length is even.
bool IsCharStart(const uint8_t* text, uint32_t known, uint32_t x) {
  return (LeadRunBefore(text, known, x) & 1) == 0;
}

// Where the passes put the line starts: the growing table of the one-pass
// layout, or a slice of it that a range fills (counting on past its room).
class TableSink {
 public:
  TableSink(OffsetTable& table, CProgress& progress) : m_table(table), m_progress(progress) {}
  void Append(uint32_t start) {
    m_table.Append(start);
    m_last = start;
    if (m_table.count % kLinesPerProgress == 0) m_progress.Set(start);
  }
  uint32_t Last() const { return m_last; }

 private:
  OffsetTable& m_table;
  CProgress& m_progress;
  uint32_t m_last = 0;
};

class SliceSink {
 public:
  SliceSink(uint32_t* slice, uint32_t room, uint32_t last)
      : m_slice(slice), m_room(room), m_last(last) {}
  void Append(uint32_t start) {
    if (m_count < m_room) m_slice[m_count] = start;
    ++m_count;
    m_last = start;
  }
  uint32_t Last() const { return m_last; }
  uint32_t Count() const { return m_count; }

 private:
  uint32_t* m_slice;
  uint32_t m_room;
  uint32_t m_count = 0;
  uint32_t m_last;
};

// Outside TABs every byte is one cell (a double-byte character is two bytes
// and two cells), so between TABs a column is an offset from a known
// character start, and a line is decided by where its next LF or TAB lies and
// whether a double-byte character straddles the wrap column. A pass lays out
// text[begin, end) where a display line starts at `begin` and ends at `end`
// (the text's start and end, or right after an LF); it appends every line
// start after `begin` and `end` itself.
class LayoutPass {
 public:
  LayoutPass(const uint8_t* text, uint32_t begin, uint32_t end, uint32_t wrap, uint32_t tab)
      : m_text(text), m_begin(begin), m_length(end), m_wrap(wrap), m_tab(tab) {}

  template <class Sink>
  void Run(Sink& table) {
    uint32_t q = m_begin;  // a character start on the current display line
    uint32_t column = 0;   // its column; never above m_wrap
    uint32_t special = FindLfOrTab(m_text, q, m_length);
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
      assert(next > table.Last());
      table.Append(next);
      q = next;
      column = 0;
    }
    if (table.Last() < m_length) table.Append(m_length);
  }

 private:
  const uint8_t* m_text;
  uint32_t m_begin;
  uint32_t m_length;
  uint32_t m_wrap;
  uint32_t m_tab;
};

// The first position at or after `from` that follows an LF the layout reads
// as a character (not as the trail byte of a pair): a display line starts there.
uint32_t LineEdgeAt(const uint8_t* text, uint32_t length, uint32_t from) {
  for (uint32_t p = from - 1; p < length;) {
    const void* lf = std::memchr(text + p, kLf, length - p);
    if (!lf) break;
    p = uint32_t(static_cast<const uint8_t*>(lf) - text);
    if (IsCharStart(text, 0, p)) return p + 1;
    ++p;
  }
  return length;
}

// Grows `table` to room for `entries` in the steps its Appends would take.
void GrowLikeAppends(OffsetTable& table, uint32_t entries) {
  while (table.capacity < entries) {
    const uint64_t grown = uint64_t{table.capacity} + table.growBy + 1;
    if (grown > OffsetTable::kMaxElements) huge_array_detail::ThrowMemoryException();
    table.Resize(uint32_t(grown));
  }
}

struct LineRange {
  uint32_t begin, end;   // text offsets
  uint32_t slot, room;   // its slice of the table while it runs alone
  uint32_t entries = 0;  // what it appends (the text's start too, for the first)
};

void LayOutRange(const uint8_t* text, uint32_t wrap, uint32_t tab, const LineRange& r, uint32_t* to,
                 uint32_t room, uint32_t& entries) {
  SliceSink sink(to, room, r.begin);
  if (r.begin == 0) sink.Append(0);
  LayoutPass(text, r.begin, r.end, wrap, tab).Run(sink);
  entries = sink.Count();
}

// The table's first size and growth step for a text of `length` bytes.
void SizeLikeOnePass(OffsetTable& table, uint32_t length, uint32_t wrap) {
  const uint32_t estimate = std::max(length / std::min(wrap, kEstimateBytesPerLine), kMinEntries);
  table.growBy = std::max(estimate / kGrowthDivisor, kMinGrowBy);
  table.Resize(estimate);
}

// Shrinks `built` to fit and makes it `lineStarts`.
void Install(OffsetTable& built, OffsetTable& lineStarts) {
  built.Resize(built.count);
  lineStarts.Resize(0);
  const uint32_t entries = built.capacity;
  lineStarts.Attach(built.Detach(), entries);
}

// Ranges of the text laid out at once, each into its slice of `table` (sized
// to the first estimate); then the slices are closed up and a range that
// outgrew its slice is laid out again where it belongs, once the table has
// grown as the Appends of one pass would have grown it. False (nothing done)
// for a single range.
bool LayoutInRanges(const uint8_t* text, uint32_t length, uint32_t wrap, uint32_t tab,
                    OffsetTable& table, CProgress& progress) {
  std::vector<LineRange> ranges;
  try {
    // More ranges than threads, so that a processor that others keep busy
    // takes fewer of them instead of holding the rest up.
    const uint32_t rangeBytes =
        std::max(length / (ParallelThreads() * kRangesPerThread), kMinParallelBytes);
    const std::vector<uint32_t> starts = SplitIntoChunks(
        length, rangeBytes, [&](uint32_t from) { return LineEdgeAt(text, length, from); });
    if (starts.size() <= 1) return false;
    ranges.resize(starts.size());
    for (size_t i = 0; i < starts.size(); ++i) {
      ranges[i].begin = starts[i];
      ranges[i].end = i + 1 < starts.size() ? starts[i + 1] : length;
      ranges[i].slot = uint32_t(uint64_t{table.capacity} * starts[i] / length);
    }
  } catch (const std::exception&) {
    return false;
  }
  for (size_t i = 0; i < ranges.size(); ++i) {
    const uint32_t next = i + 1 < ranges.size() ? ranges[i + 1].slot : table.capacity;
    ranges[i].room = next - ranges[i].slot;
  }
  const auto count = uint32_t(ranges.size());
  RunParallel(count, [&](uint32_t i) {
    LineRange& r = ranges[i];
    LayOutRange(text, wrap, tab, r, table.data + r.slot, r.room, r.entries);
  });
  progress.Set(length - length / 10);  // what follows is mostly moving
  uint64_t total = 0;
  for (const LineRange& r : ranges) total += r.entries;
  if (total > OffsetTable::kMaxElements) huge_array_detail::ThrowMemoryException();
  GrowLikeAppends(table, uint32_t(total));
  // Where each range's entries go; the slices move up from the back, then down
  // from the front, so that none is overwritten before it moved.
  std::vector<uint32_t> at(count);
  for (uint32_t i = 0, sum = 0; i < count; sum += ranges[i].entries, ++i) at[i] = sum;
  // A slice's old place past the final table is not read again: its pages go
  // back at once, so the table never holds much more than its final size.
  const bool big = size_t{table.capacity} * sizeof(uint32_t) >= kMinDiscardBytes;
  auto move = [&](uint32_t i) {
    const LineRange& r = ranges[i];
    if (r.entries > r.room || at[i] == r.slot) return;
    std::memmove(table.data + at[i], table.data + r.slot, size_t{r.entries} * sizeof(uint32_t));
    const uint32_t past = std::max(r.slot, uint32_t(total)), end = r.slot + r.entries;
    if (big && end > past) DiscardPages(table.data + past, size_t{end - past} * sizeof(uint32_t));
  };
  for (uint32_t i = count; i-- > 0;) {
    if (at[i] > ranges[i].slot) move(i);
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (at[i] < ranges[i].slot) move(i);
  }
  RunParallel(count, [&](uint32_t i) {
    LineRange& r = ranges[i];
    if (r.entries > r.room)
      LayOutRange(text, wrap, tab, r, table.data + at[i], r.entries, r.entries);
  });
  table.count = uint32_t(total);
  return true;
}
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
  CProgress progress(length);
  try {
    OffsetTable built;
    SizeLikeOnePass(built, length, wrap);
    if (!LayoutInRanges(text, length, wrap, tab, built, progress)) {
      built.Append(0);
      TableSink sink(built, progress);
      LayoutPass(text, 0, length, wrap, tab).Run(sink);
    }
    Install(built, lineStarts);
    progress.Set(length);
    return true;
  } catch (...) {
    return false;  // `built` is gone; the previous table stays
  }
}

CPieceLayout::CPieceLayout(int wrapColumns, int tabWidth)
    : m_wrap(uint32_t(LimitWrapColumns(wrapColumns))), m_tab(uint32_t(LimitTabWidth(tabWidth))) {}

CPieceLayout::~CPieceLayout() = default;

bool CPieceLayout::Start(uint32_t length, uint32_t pieceBytes, unsigned slices) {
  assert(m_slices.empty() && length > 0);
  try {
    // Every line holds a byte at least; only the pages a slice fills are used.
    m_sliceRoom = pieceBytes + 1;
    m_slices.resize(slices);
    for (auto& slice : m_slices) slice.reset(new uint32_t[m_sliceRoom]);
    SizeLikeOnePass(m_built, length, m_wrap);
  } catch (...) {
    m_slices.clear();
    m_built.Resize(0);
    return false;
  }
  return true;
}

uint32_t CPieceLayout::LayOutPiece(unsigned slice, bool first, bool last, const uint8_t* bytes,
                                   uint32_t n) {
  // A display line starts after the piece only after an LF read as a character.
  if (n >= m_sliceRoom) return kNotLaidOut;
  if (!last && (n == 0 || bytes[n - 1] != kLf || !IsCharStart(bytes, 0, n - 1))) {
    return kNotLaidOut;
  }
  SliceSink sink(m_slices[slice].get(), m_sliceRoom, 0);
  if (first) sink.Append(0);
  LayoutPass(bytes, 0, n, m_wrap, m_tab).Run(sink);
  assert(sink.Count() <= m_sliceRoom);
  return sink.Count();
}

void CPieceLayout::Place(unsigned slice, uint32_t entries, uint32_t entryAt, uint32_t at) {
  assert(Fits(uint64_t{entryAt} + entries));
  const uint32_t* from = m_slices[slice].get();
  uint32_t* to = m_built.data + entryAt;
  for (uint32_t k = 0; k < entries; ++k) to[k] = from[k] + at;
}

bool CPieceLayout::Finish(const uint8_t* text, uint32_t length, OffsetTable& lineStarts) {
  m_slices.clear();
  const uint32_t laidTo = m_laidTo, entries = m_entries;
  if (m_built.capacity == 0 || length == 0 || laidTo > length) {
    m_built.Resize(0);
    return LayoutText(text, length, int(m_wrap), int(m_tab), lineStarts);
  }
  try {
    m_built.count = entries;
    if (laidTo < length) {
      if (entries == 0) m_built.Append(0);
      CProgress progress(length);
      TableSink sink(m_built, progress);
      LayoutPass(text, laidTo, length, m_wrap, m_tab).Run(sink);
    }
    Install(m_built, lineStarts);
    return true;
  } catch (...) {
    m_built.Resize(0);
    return false;  // the previous table stays
  }
}
