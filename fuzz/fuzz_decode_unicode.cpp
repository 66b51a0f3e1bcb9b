// DecodeUnicodeText on arbitrary bytes in the three Unicode kinds, both
// line-end modes: never longer than the source (in place too), no CR, lead
// bytes paired, the kana count right, and the reference's result; for UTF-8
// also the same result with the block path turned off.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "codec/decode_unicode.h"
#include "codec/encoding_kind.h"
#include "codec/simd/utf8_decode_avx512.h"
#include "codec/sjis_bytes.h"
#include "fuzz/decoded_text_checks.h"
#include "tests/codec/reference/unicode_reference.h"

using fuzz::Check;
using fuzz::CountKanaCheckingPairs;
using fuzz::HeapCopy;

namespace {
struct Decoded {
  std::unique_ptr<uint8_t[]> text;
  uint32_t length = 0, kana = 0, replaced = 0;
  int16_t lineEnd = 7;
};

// Decodes one private copy of the input with the chosen UTF-8 path. The path switch outlives the
// call, so it goes back to false before returning; otherwise every later decode in the process
// would stay on the scalar path.
Decoded DecodeUtf8(const uint8_t* data, size_t size, bool keepCrLf, bool scalar) {
  UseScalarUtf8DecodeForTesting(scalar);
  const auto source = HeapCopy(data, size, size);
  // Twice the source is enough when line ends are kept: three lone LFs are 3 bytes and become 6.
  Decoded d{HeapCopy(nullptr, 0, 2 * size)};
  d.length = DecodeUnicodeText(kUtf8, keepCrLf, d.text.get(), source.get(),
                               static_cast<uint32_t>(size), &d.lineEnd, &d.kana, &d.replaced);
  UseScalarUtf8DecodeForTesting(false);
  return d;
}

// Decodes the same bytes by both paths in each line-end mode and requires equal text, line end and
// counts.
void CheckScalarPathAgrees(const uint8_t* data, size_t size) {
  for (bool keepCrLf : {false, true}) {
    const Decoded blocks = DecodeUtf8(data, size, keepCrLf, false);
    const Decoded scalar = DecodeUtf8(data, size, keepCrLf, true);
    // Equal lengths come first, so that the comparison below stays within what both calls wrote.
    Check(blocks.length == scalar.length);
    Check(std::memcmp(blocks.text.get(), scalar.text.get(), scalar.length) == 0);
    Check(blocks.lineEnd == scalar.lineEnd && blocks.kana == scalar.kana &&
          blocks.replaced == scalar.replaced);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto length = static_cast<uint32_t>(size);
  CheckScalarPathAgrees(data, size);
  const auto source = HeapCopy(data, size, size);
  for (int kind : {kUtf8, kUtf16Le, kUtf16Be}) {
    const auto dest = HeapCopy(nullptr, 0, size);
    int16_t lineEnd = 7;
    uint32_t kana = 0, replaced = 0;
    const uint32_t n = DecodeUnicodeText(kind, false, dest.get(), source.get(), length, &lineEnd,
                                         &kana, &replaced);
    // Must precede the searches below, which read n bytes of a buffer made for only `size`.
    Check(n <= length);
    // Shift_JIS trail bytes start at 0x40, so a plain byte search cannot take half of a pair for a
    // CR.
    Check(std::memchr(dest.get(), 0x0D, n) == nullptr);
    Check(lineEnd >= kLineEndMixed && lineEnd <= kLineEndCr);
    Check(kana == CountKanaCheckingPairs(dest.get(), n));

    const auto inPlace = HeapCopy(data, size, size);
    uint32_t replacedInPlace = 0;
    // Source and destination are one buffer here, so output that overtook the unread input would
    // change the result. The null pointers also exercise a call that does not ask for the line end
    // or kana count.
    Check(DecodeUnicodeText(kind, false, inPlace.get(), inPlace.get(), length, nullptr, nullptr,
                            &replacedInPlace) == n);
    Check(std::memcmp(inPlace.get(), dest.get(), n) == 0 && replacedInPlace == replaced);

    const auto expected = HeapCopy(nullptr, 0, size);
    int16_t lineEndExpected = 7;
    uint32_t kanaExpected = 0, replacedExpected = 0;
    Check(ReferenceDecodeUnicode(kind, false, expected.get(), source.get(), length,
                                 &lineEndExpected, &kanaExpected, &replacedExpected) == n);
    Check(std::memcmp(expected.get(), dest.get(), n) == 0);
    Check(lineEndExpected == lineEnd && kanaExpected == kana && replacedExpected == replaced);

    // A lone LF in UTF-8 grows from 1 byte to 2; in UTF-16 it already takes 2.
    const size_t room = 2 * size;
    const auto kept = HeapCopy(nullptr, 0, room);
    const uint32_t m =
        DecodeUnicodeText(kind, true, kept.get(), source.get(), length, nullptr, nullptr, nullptr);
    Check(m <= room);
    for (uint32_t i = 0; i < m; ++i) {
      // An LF at index 0 fails at once, before kept[i - 1] could read ahead of the buffer.
      if (kept[i] == 0x0A) Check(i > 0 && kept[i - 1] == 0x0D);
    }
  }
  return 0;
}
