#include "view/clipboard_text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

#include "codec/sjis_bytes.h"
#include "document/huge_array.h"
#include "platform/core/exceptions.h"

namespace {

constexpr uint8_t kNul = 0x00, kTab = 0x09, kLf = 0x0A, kCr = 0x0D, kSpace = 0x20;
constexpr uint8_t kLastAscii = 0x7E;
// The buffer's first size over-reserves by this share of the range (at
// least kMinExtra bytes) for the CR of each line end; it grows by a tenth of
// that when a text has more line ends than that.
constexpr uint32_t kExtraDivisor = 30;
constexpr uint32_t kMinExtra = 64;
constexpr uint32_t kGrowthDivisor = 10;

// What each byte of the internal text becomes.
enum ByteAction : uint8_t { kKeep, kBlank, kLineEnd, kPair };

constexpr std::array<uint8_t, 256> MakeByteActions() {
  std::array<uint8_t, 256> actions{};
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    if (byte == kLf) {
      actions[b] = kLineEnd;
    } else if (IsLeadByte(byte)) {
      actions[b] = kPair;
    } else if (byte == kTab || (byte >= kSpace && byte <= kLastAscii) || IsHalfwidthKana(byte)) {
      actions[b] = kKeep;
    } else {
      actions[b] = kBlank;  // NUL, controls, 0x7F, 0x80, 0xA0, 0xFD-0xFF
    }
  }
  return actions;
}
constexpr std::array<uint8_t, 256> kByteActions = MakeByteActions();

// Most bytes an input byte writes (a LF's CR LF, a pair).
constexpr uint32_t kMaxBytesPerStep = 2;

}  // namespace

HGLOBAL MakeClipboardText(const LaidOutText& text, TextPos from, TextPos to) {
  assert(from <= to && to <= text.Length());
  if (from < text.Length() && text.IsSecondByte(from)) --from;
  if (to < text.Length() && text.IsSecondByte(to)) --to;
  const uint32_t range = to - from;
  const uint32_t extra = std::max(range / kExtraDivisor, kMinExtra);
  const uint8_t* bytes = text.Text();
  HugeBuffer out;
  try {
    if (uint64_t{range} + extra > HugeBuffer::kMaxElements) return nullptr;
    out.growBy = extra / kGrowthDivisor;
    out.Resize(range + extra);
    // Written through a pointer; the buffer grows by its step, as Append
    // would, whenever fewer than two bytes of room are left.
    uint8_t* data = out.data;
    uint32_t count = 0;
    for (uint32_t q = from; q < to; ++q) {
      if (out.capacity - count < kMaxBytesPerStep) {
        out.count = count;
        while (out.capacity - count < kMaxBytesPerStep) {
          const uint64_t grown = uint64_t{out.capacity} + out.growBy + 1;
          if (grown > HugeBuffer::kMaxElements) return nullptr;
          data = out.Resize(static_cast<uint32_t>(grown));
        }
      }
      const uint8_t b = bytes[q];
      switch (kByteActions[b]) {
        case kKeep: data[count++] = b; break;
        case kBlank: data[count++] = kSpace; break;
        case kLineEnd:
          data[count++] = kCr;
          data[count++] = kLf;
          break;
        case kPair:
          data[count++] = b;
          // A lead byte that ends the range has no partner inside it.
          if (q + 1 < to) data[count++] = bytes[++q];
          break;
      }
    }
    out.count = count;
    out.Append(kNul);
    out.Resize(out.count);
  } catch (const CMemoryException&) {
    return nullptr;  // `out` releases what was built
  }
  HGLOBAL block = out.Detach();
  // The clipboard takes blocks unlocked; the buffer held it locked once.
  [[maybe_unused]] const unsigned locks = GlobalUnlock(block);
  assert(locks == 0);
  return block;
}
