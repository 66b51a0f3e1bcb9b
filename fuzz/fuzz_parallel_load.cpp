// The load's range passes (detection, decoding, layout, and the layout that
// goes along with the decoding) with ranges forced small against their
// one-pass functions. The first bytes choose the range size, the thread
// count, the wrap column and the tab width.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "codec/decode_text.h"
#include "codec/decode_unicode.h"
#include "codec/detect_encoding.h"
#include "document/layout.h"
#include "document/parallel_load.h"
#include "document/parallel_ranges.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}

std::vector<uint32_t> Layout(const uint8_t* text, uint32_t length, int wrap, int tab) {
  OffsetTable table;
  Check(LayoutText(text, length, wrap, tab, table));
  return {table.data, table.data + table.capacity};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const uint32_t range = 1 + data[0] % 64;
  const unsigned threads = 1 + data[1] % 4;
  const int wrap = LimitWrapColumns(data[2]);
  const int tab = LimitTabWidth(1 + data[3] % 64);
  const std::vector<uint8_t> raw(data + 4, data + size);
  const auto length = uint32_t(raw.size());

  for (bool prefer : {false, true}) {
    SetParallelismForTesting(0, 0);
    const DetectionResult expected = DetectEncoding(raw.data(), length, prefer);
    SetParallelismForTesting(threads, range);
    Check(DetectEncodingParallel(raw.data(), length, prefer) == expected);
  }
  for (int kind : {kShiftJis, kJis, kEucJp, kUtf8, kUtf16Le, kUtf16Be}) {
    std::vector<uint8_t> one = raw, ranged = raw;
    int16_t lineEnd = 9, rangedLineEnd = 9;
    uint32_t kana = 0, rangedKana = 0, replaced = 0, rangedReplaced = 9;
    SetParallelismForTesting(0, 0);
    one.resize(IsUnicodeKind(kind)
                   ? DecodeUnicodeText(kind, false, one.data(), one.data(), length, &lineEnd, &kana,
                                       &replaced)
                   : DecodeText(kind, false, one.data(), one.data(), length, &lineEnd, &kana));
    SetParallelismForTesting(threads, range);
    ranged.resize(DecodeTextParallel(kind, ranged.data(), length, &rangedLineEnd, &rangedKana,
                                     nullptr, &rangedReplaced));
    Check(one == ranged && lineEnd == rangedLineEnd && kana == rangedKana &&
          replaced == rangedReplaced);

    SetParallelismForTesting(0, 0);
    const std::vector<uint32_t> lines = Layout(one.data(), uint32_t(one.size()), wrap, tab);
    SetParallelismForTesting(threads, range);
    Check(Layout(one.data(), uint32_t(one.size()), wrap, tab) == lines);

    // The layout that goes along with the decoding.
    std::vector<uint8_t> fused = raw;
    CPieceLayout layout(wrap, tab);
    fused.resize(DecodeTextParallel(kind, fused.data(), length, nullptr, nullptr, &layout));
    OffsetTable table;
    Check(fused == one && layout.Finish(fused.data(), uint32_t(fused.size()), table));
    Check(std::vector<uint32_t>(table.data, table.data + table.capacity) == lines);
  }
  // Raw bytes laid out as they are: pairs whose trail is an LF and the like.
  SetParallelismForTesting(0, 0);
  const std::vector<uint32_t> lines = Layout(raw.data(), length, wrap, tab);
  SetParallelismForTesting(threads, range);
  Check(Layout(raw.data(), length, wrap, tab) == lines);
  SetParallelismForTesting(0, 0);
  return 0;
}
