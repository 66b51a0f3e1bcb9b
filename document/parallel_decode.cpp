#include <algorithm>
#include <atomic>
#include <cassert>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "codec/decode_jis.h"
#include "codec/decode_text.h"
#include "codec/decode_unicode.h"
#include "codec/recognize_unicode.h"
#include "document/parallel_load.h"
#include "document/parallel_ranges.h"
#include "document/raw_chunks.h"
#include "platform/core/user_interface.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Small enough to stay in the cache between decoding and copying, big
// enough that taking one costs little.
constexpr uint32_t kDecodeChunkBytes = 1u << 19;
// Decoding and copying wait for memory: on 15 processors, more than 8
// workers made the whole slower. Each has a few buffers to go on with while
// a slow chunk holds up the places of those after it.
constexpr unsigned kMaxDecodeWorkers = 8;
constexpr unsigned kBuffersPerWorker = 4;

// The chunks' outputs join up in order. A chunk decodes into a buffer of a
// small pool; once every chunk before it has decoded, its output's place is
// known and nothing left to decode lies there, so it is copied there. A
// worker never waits for an earlier chunk while it holds a buffer: whoever
// completes the run of decoded chunks places them all and copies them. A
// chunk longer than a buffer decodes where it lies and moves before any
// later chunk is placed, as their copies may reach where it lay.
struct Decoded {
  uint32_t at = 0;  // its place, once it has one
  uint32_t length = 0;
  int buffer = -1;  // -1: not decoded yet
  LineEndCounts lineEnds;
  uint32_t kana = 0, replaced = 0;
  uint32_t entries = CPieceLayout::kNotLaidOut;  // its line starts, in its buffer's slice
  uint32_t entryAt = 0;                          // their place in the table, once it has one
  bool inTable = false;
};

struct ChunkDecode {
  int kind;
  uint8_t* text;  // where the output goes
  uint8_t* in;    // the raw text: `text`, or past a Unicode mark
  CPieceLayout* layout = nullptr;
  std::vector<uint32_t> starts;  // chunk starts, then the length
  std::vector<JisMode> modes;
  unsigned workers = 1;
  uint32_t bufferBytes = 0;
  std::vector<std::unique_ptr<uint8_t[]>> buffers;
  std::vector<Decoded> decoded;  // the following under `lock`
  std::mutex lock;
  std::condition_variable changed;
  std::vector<int> freeBuffers;
  uint32_t placed = 0;  // chunks before this one have their place
  uint32_t outEnd = 0;
  LineEndCounts lineEnds;
  uint32_t kana = 0, replaced = 0;
  // The line starts of text[0, laidTo) are in the table, `entries` of them;
  // after a chunk that is not, the rest is laid out in one pass.
  bool laying = false;
  uint32_t laidTo = 0, entries = 0;
  std::atomic<uint64_t> decodedBytes{0};  // of the raw text, for the progress
};

// Chunks [from, to), placed at once and copied by the worker that placed them.
struct PlacedRun {
  uint32_t from = 0, to = 0;
};

// Places the decoded chunks that follow the placed ones; `lock` is held.
void PlaceDecoded(ChunkDecode& d, PlacedRun& run) {
  run.from = d.placed;
  for (; d.placed < d.decoded.size() && d.decoded[d.placed].buffer >= 0; ++d.placed) {
    Decoded& c = d.decoded[d.placed];
    c.at = d.outEnd;
    d.outEnd += c.length;
    d.lineEnds += c.lineEnds;
    d.kana += c.kana;
    d.replaced += c.replaced;
    d.laying = d.laying && c.entries != CPieceLayout::kNotLaidOut &&
               d.layout->Fits(uint64_t{d.entries} + c.entries);
    if (d.laying) {
      c.inTable = true;
      c.entryAt = d.entries;
      d.entries += c.entries;
      d.laidTo = d.outEnd;
    }
  }
  run.to = d.placed;
}

int TakeBuffer(ChunkDecode& d) {
  std::unique_lock<std::mutex> hold(d.lock);
  d.changed.wait(hold, [&] { return !d.freeBuffers.empty(); });
  const int buffer = d.freeBuffers.back();
  d.freeBuffers.pop_back();
  return buffer;
}

void GiveBack(ChunkDecode& d, int buffer) {
  std::lock_guard<std::mutex> hold(d.lock);
  d.freeBuffers.push_back(buffer);
  d.changed.notify_all();
}

// A copy to the text that goes around the cache: the text is far bigger than
// the cache, and a store that first reads the old line doubles the traffic.
void CopyToText(uint8_t* to, const uint8_t* from, size_t n) {
#if defined(__SSE2__)
  constexpr size_t kLine = 64;
  if (n >= 4 * kLine) {
    const size_t lead = (kLine - (reinterpret_cast<uintptr_t>(to) & (kLine - 1))) & (kLine - 1);
    std::memcpy(to, from, lead);
    size_t i = lead;
    for (; n - i >= 16; i += 16) {
      _mm_stream_si128(reinterpret_cast<__m128i*>(to + i),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
    }
    _mm_sfence();
    std::memcpy(to + i, from + i, n - i);
    return;
  }
#endif
  std::memcpy(to, from, n);
}

void CopyPlaced(ChunkDecode& d, PlacedRun& run) {
  for (uint32_t i = run.from; i < run.to; ++i) {
    const Decoded& c = d.decoded[i];
    CopyToText(d.text + c.at, d.buffers[size_t(c.buffer)].get(), c.length);
    if (c.inTable) d.layout->Place(unsigned(c.buffer), c.entries, c.entryAt, c.at);
    GiveBack(d, c.buffer);
  }
  run = {};
}

// A chunk too long for a buffer, decoded where it lies: moved in its turn.
void PlaceInPlace(ChunkDecode& d, uint32_t i, const DecodeState& s, PlacedRun& placed) {
  std::unique_lock<std::mutex> hold(d.lock);
  d.changed.wait(hold, [&] { return d.placed == i; });
  const uint32_t at = d.outEnd;
  const auto n = uint32_t(s.out - s.outBegin);
  hold.unlock();
  std::memmove(d.text + at, s.outBegin, n);
  hold.lock();
  d.laying = false;
  d.outEnd = at + n;
  d.lineEnds += s.lineEnds;
  d.kana += s.halfwidthKanaCount;
  d.replaced += s.replacedCount;
  ++d.placed;
  PlaceDecoded(d, placed);
  d.changed.notify_all();
}

// A worker takes a buffer before it takes a chunk, so that the chunk all the
// others wait for never waits for a buffer.
// The calling thread's worker shows the progress: `progress` is set for it only.
void DecodeChunks(ChunkDecode& d, std::atomic<uint32_t>& next, CProgress* progress) {
  const auto chunks = uint32_t(d.decoded.size());
  PlacedRun placed;
  for (;;) {
    const int buffer = TakeBuffer(d);
    const uint32_t i = next.fetch_add(1, std::memory_order_relaxed);
    if (i >= chunks) {
      GiveBack(d, buffer);
      return;
    }
    const uint32_t begin = d.starts[i], end = d.starts[i + 1];
    const bool aside = end - begin <= d.bufferBytes;
    uint8_t* const out = aside ? d.buffers[size_t(buffer)].get() : d.in + begin;
    DecodeState s{false, out, d.in + begin, d.in + end};
    s.jisMode = d.modes[i];
    DecodeRange(d.kind, s);
    const auto n = uint32_t(s.out - out);
    if (aside) {
      // Laid out while the decoded bytes are still in the cache.
      const uint32_t entries =
          d.layout ? d.layout->LayOutPiece(unsigned(buffer), i == 0, i + 1 == chunks, out, n)
                   : CPieceLayout::kNotLaidOut;
      std::lock_guard<std::mutex> hold(d.lock);
      d.decoded[i] = {0, n, buffer, s.lineEnds, s.halfwidthKanaCount, s.replacedCount, entries};
      PlaceDecoded(d, placed);
    } else {
      GiveBack(d, buffer);
      PlaceInPlace(d, i, s, placed);
    }
    CopyPlaced(d, placed);
    const uint64_t done = d.decodedBytes.fetch_add(end - begin) + (end - begin);
    if (progress) progress->Set(done);
  }
}

// False (nothing changed) when the chunks or their buffers find no memory.
bool PrepareChunks(ChunkDecode& d, uint32_t length) {
  try {
    d.starts = d.kind == kUtf16Le || d.kind == kUtf16Be
                   ? Utf16Chunks(d.in, length, kDecodeChunkBytes, d.kind == kUtf16Be)
                   : RawChunks(d.in, length, kDecodeChunkBytes);
    const auto chunks = uint32_t(d.starts.size() - 1);
    if (chunks <= 1) return false;
    d.modes.assign(chunks, JisMode::kAscii);
    // Scans back only to the chunk's last designation, near its end in JIS text.
    for (uint32_t i = 1; d.kind == kJis && i < chunks; ++i) {
      d.modes[i] = JisModeAfter(d.in + d.starts[i - 1], d.in + d.starts[i], d.modes[i - 1]);
    }
    d.decoded.resize(chunks);
    // Room for the line a chunk's edge moves on to; a longer chunk decodes in place.
    const uint32_t chunkBytes = ChunkBytesFor(kDecodeChunkBytes);
    d.bufferBytes = chunkBytes + chunkBytes / 4;
    d.workers = std::min(ParallelWorkers(chunks), kMaxDecodeWorkers);
    d.buffers.resize(size_t{kBuffersPerWorker} * d.workers);
    for (size_t b = 0; b < d.buffers.size(); ++b) {
      d.buffers[b].reset(new uint8_t[d.bufferBytes]);
      d.freeBuffers.push_back(int(b));
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}
}  // namespace

uint32_t DecodeTextParallel(int kind, uint8_t* text, uint32_t length, int16_t* lineEndKindOut,
                            uint32_t* kanaCountOut, CPieceLayout* layout, uint32_t* replacedOut) {
  if (replacedOut) *replacedOut = 0;
  ChunkDecode d;
  d.kind = kind;
  d.text = text;
  // The chunks' output starts where the mark was.
  const uint32_t mark = IsUnicodeKind(kind) ? ByteOrderMarkLength(kind, text, length) : 0;
  d.in = text + mark;
  if (!PrepareChunks(d, length - mark)) {
    return IsUnicodeKind(kind)
               ? DecodeUnicodeText(kind, false, text, text, length, lineEndKindOut, kanaCountOut,
                                   replacedOut)
               : DecodeText(kind, false, text, text, length, lineEndKindOut, kanaCountOut);
  }
  // Without room for the slices the layout is left for later, in one go.
  if (layout && layout->Start(length, d.bufferBytes, unsigned(d.buffers.size()))) {
    d.layout = layout;
    d.laying = true;
  }
  std::atomic<uint32_t> next{0};
  CProgress progress(length - mark);
  RunParallelWorkers(d.workers, [&](uint32_t, unsigned worker) {
    DecodeChunks(d, next, worker == 0 ? &progress : nullptr);
  });
  assert(d.placed == d.decoded.size());
  if (lineEndKindOut) *lineEndKindOut = LineEndKindOf(d.lineEnds);
  if (kanaCountOut) *kanaCountOut = d.kana;
  if (replacedOut) *replacedOut = d.replaced;
  if (layout) layout->SetLaidOut(d.layout ? d.laidTo : 0, d.entries);
  return d.outEnd;
}
