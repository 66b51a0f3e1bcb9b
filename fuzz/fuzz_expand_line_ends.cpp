// TerminateAsString and ExpandLineEndsToCrLf on arbitrary bytes, in a buffer
// whose spare room comes from the first input byte: nothing is written past
// the capacity, the string always ends inside it, and it is the CR LF
// expansion of the string, cut to the capacity when that did not fit.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "codec/decode_text.h"

namespace {
constexpr uint8_t kLf = 0x0A, kCr = 0x0D;

void Check(bool condition) {
  if (!condition) std::abort();
}

// Every CR, LF and CR LF of the string as CR LF.
std::vector<uint8_t> Expanded(const uint8_t* s, size_t length) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < length; ++i) {
    if (s[i] == kCr || s[i] == kLf) {
      out.insert(out.end(), {kCr, kLf});
      if (s[i] == kCr && i + 1 < length && s[i + 1] == kLf) ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t spare = data[0];
  const uint8_t* const text = data + 1;
  const size_t length = size - 1;
  const size_t capacity = length + 1 + spare;
  // Exactly the capacity on the heap, so a write past it is caught.
  const std::unique_ptr<uint8_t[]> buffer(new uint8_t[capacity]);
  if (length != 0) std::memcpy(buffer.get(), text, length);
  TerminateAsString(buffer.get(), static_cast<uint32_t>(length));
  Check(buffer[length] == 0 && std::memchr(buffer.get(), 0, length) == nullptr);
  const std::vector<uint8_t> original(buffer.get(), buffer.get() + length);

  const bool fit = ExpandLineEndsToCrLf(buffer.get(), static_cast<uint32_t>(capacity));
  const void* terminator = std::memchr(buffer.get(), 0, capacity);
  Check(terminator != nullptr);
  const size_t result = static_cast<size_t>(static_cast<const uint8_t*>(terminator) - buffer.get());
  const std::vector<uint8_t> expected = Expanded(original.data(), original.size());
  Check(fit == (expected.size() < capacity));
  // What did not fit is the expansion's end: the string is its start.
  Check(result == std::min(expected.size(), capacity - 1) &&
        (result == 0 || std::memcmp(buffer.get(), expected.data(), result) == 0));
  if (fit) {
    for (size_t i = 0; i < result; ++i) {
      if (buffer[i] == kLf) Check(i > 0 && buffer[i - 1] == kCr);
    }
  }
  return 0;
}
