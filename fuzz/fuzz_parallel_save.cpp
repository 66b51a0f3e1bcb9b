// The parallel writer with chunks forced small against the one-pass writers,
// on internal texts made from arbitrary bytes (decoded as Shift_JIS). The
// first bytes choose the chunk size, the thread count, the kind, the line end,
// the widening and the byte-order mark.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "codec/decode_text.h"
#include "codec/encode_text.h"
#include "codec/encode_utf8.h"
#include "codec/encode_utf8_spans.h"
#include "codec/encoding_kind.h"
#include "document/parallel_ranges.h"
#include "document/parallel_save.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}

class Sink final : public OutputSink {
 public:
  void Write(const void* data, uint32_t count) override {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + count);
  }
  std::vector<uint8_t> bytes;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const uint32_t chunk = 1 + data[0] % 64;
  const unsigned threads = 1 + data[1] % 4;
  const int kind = data[2] % 4;  // Shift_JIS, JIS, EUC-JP, UTF-8
  const int lineEnd = data[3] % 3;
  const bool widen = data[3] & 4, mark = data[3] & 8;
  // The UTF-8 writer's baseline span kernel gets the inputs the AVX2 one does.
  UseBaselineUtf8SpansForTesting(data[3] & 16);
  std::vector<uint8_t> text(data + 4, data + size);
  text.resize(DecodeText(kShiftJis, false, text.data(), text.data(), uint32_t(text.size()), nullptr,
                         nullptr));
  const auto n = uint32_t(text.size());

  SetParallelismForTesting(0, 0);
  Sink expected;
  Check(kind == kUtf8 ? WriteUtf8Text(lineEnd, expected, text.data(), 0, n, widen, mark)
                      : WriteEncodedText(kind, lineEnd, expected, text.data(), 0, n, widen));
  SetParallelismForTesting(threads, chunk);
  Sink got;
  Check(WriteTextParallel(kind, lineEnd, got, text.data(), 0, n, widen, mark));
  SetParallelismForTesting(0, 0);
  UseBaselineUtf8SpansForTesting(false);
  Check(got.bytes == expected.bytes);
  return 0;
}
