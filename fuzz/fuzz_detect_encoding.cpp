// DetectEncoding on arbitrary bytes: it only reads them, its guess is one bit
// of its candidates (or the result is 0), and it agrees with the reference.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "codec/detect_encoding.h"
#include "tests/codec/reference/detect_reference.h"

namespace {
constexpr uint16_t kAllEncodings = EncodingBit(kShiftJis) | EncodingBit(kJis) | EncodingBit(kEucJp);

void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t length = static_cast<uint32_t>(size);
  // Exactly the input's size on the heap, so any read past it is caught.
  const std::unique_ptr<uint8_t[]> text(new uint8_t[size]);
  if (size != 0) std::memcpy(text.get(), data, size);
  for (bool preferWindowsText : {false, true}) {
    const DetectionResult r = DetectEncoding(text.get(), length, preferWindowsText);
    Check(size == 0 || std::memcmp(text.get(), data, size) == 0);
    const uint16_t candidates = CandidatesOf(r), guess = GuessOf(r);
    Check((candidates & ~kAllEncodings) == 0);
    Check(guess == 0 ? candidates == 0 : (guess & (guess - 1)) == 0 && (guess & candidates) != 0);
    Check(r == ReferenceDetectEncoding(text.get(), length, preferWindowsText));
  }
  return 0;
}
