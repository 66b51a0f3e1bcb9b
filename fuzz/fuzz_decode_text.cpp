// DecodeText on arbitrary bytes in every kind, both line-end modes. Checks
// the internal-text guarantees (no CR, lead bytes paired, the kana count),
// in-place decoding, CR LF line ends when they are kept, and the reference.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "codec/decode_text.h"
#include "codec/sjis_bytes.h"
#include "fuzz/decoded_text_checks.h"
#include "tests/codec/reference/decode_reference.h"

using fuzz::Check;
using fuzz::CountKanaCheckingPairs;
using fuzz::HeapCopy;

namespace {
constexpr uint8_t kLf = 0x0A, kCr = 0x0D;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t length = static_cast<uint32_t>(size);
  const auto source = HeapCopy(data, size, size);
  for (int kind : {0, 1, 2, 6}) {  // Shift_JIS, JIS, EUC-JP, out of range
    // Line ends become LF, never longer than the source.
    const auto dest = HeapCopy(nullptr, 0, size);
    int16_t lineEnd = 7;
    uint32_t kanaCount = 0;
    const uint32_t n =
        DecodeText(kind, false, dest.get(), source.get(), length, &lineEnd, &kanaCount);
    Check(n <= length);
    Check(std::memchr(dest.get(), kCr, n) == nullptr);
    Check(lineEnd >= kLineEndMixed && lineEnd <= kLineEndCr);
    Check(kanaCount == CountKanaCheckingPairs(dest.get(), n));
    Check(size == 0 || std::memcmp(source.get(), data, size) == 0);

    const auto inPlace = HeapCopy(data, size, size);
    int16_t lineEndInPlace = 7;
    uint32_t kanaInPlace = 0;
    Check(DecodeText(kind, false, inPlace.get(), inPlace.get(), length, &lineEndInPlace,
                     &kanaInPlace) == n);
    Check(std::memcmp(inPlace.get(), dest.get(), n) == 0);
    Check(lineEndInPlace == lineEnd && kanaInPlace == kanaCount);

    const auto expected = HeapCopy(nullptr, 0, size);
    int16_t lineEndExpected = 7;
    uint32_t kanaExpected = 0;
    Check(ReferenceDecodeText(kind, false, expected.get(), source.get(), length, &lineEndExpected,
                              &kanaExpected) == n);
    Check(std::memcmp(expected.get(), dest.get(), n) == 0);
    Check(lineEndExpected == lineEnd && kanaExpected == kanaCount);

    // Line ends kept as CR LF: a lone CR or LF grows by one byte.
    const size_t room = 2 * size;
    const auto kept = HeapCopy(nullptr, 0, room);
    const uint32_t m = DecodeText(kind, true, kept.get(), source.get(), length, nullptr, nullptr);
    Check(m <= room);
    for (uint32_t i = 0; i < m; ++i) {
      if (kept[i] == kLf) Check(i > 0 && kept[i - 1] == kCr);
    }
    const auto keptExpected = HeapCopy(nullptr, 0, room);
    Check(ReferenceDecodeText(kind, true, keptExpected.get(), source.get(), length, nullptr,
                              nullptr) == m);
    Check(std::memcmp(keptExpected.get(), kept.get(), m) == 0);
  }
  return 0;
}
