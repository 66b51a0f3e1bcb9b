#include "view/clipboard_text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "codec/sjis_bytes.h"
#include "document/huge_array.h"
#include "platform/core/exceptions.h"
#include "platform/core/user_interface.h"

namespace {

constexpr uint8_t kNul = 0x00, kTab = 0x09, kLf = 0x0A, kCr = 0x0D, kSpace = 0x20;
constexpr uint8_t kLastAscii = 0x7E;
// The buffer's first size over-reserves by this share of the range (at
// least kMinExtra bytes) for the CR of each line end; it grows by a tenth of
// that when a text has more line ends than that.
constexpr uint32_t kExtraDivisor = 30;
constexpr uint32_t kMinExtra = 64;
constexpr uint32_t kGrowthDivisor = 10;

// What a byte writes where it does not follow a lead byte (a byte that does
// is written unchanged, whatever it is): LF becomes CR LF; NUL, controls
// other than TAB, 0x7F, 0x80, 0xA0 and 0xFD-0xFF become spaces.
struct ByteStep {
  uint8_t first;
  uint8_t length;  // bytes written: 1, or 2 for CR LF
};

constexpr ByteStep StepOf(uint8_t byte) {
  if (IsLeadByte(byte)) return {byte, 1};
  if (byte == kLf) return {kCr, 2};
  if (byte == kTab || (byte >= kSpace && byte <= kLastAscii) || IsHalfwidthKana(byte)) {
    return {byte, 1};
  }
  return {kSpace, 1};
}

constexpr std::array<ByteStep, 256> MakeSteps() {
  std::array<ByteStep, 256> steps{};
  for (int b = 0; b < 256; ++b) steps[b] = StepOf(static_cast<uint8_t>(b));
  return steps;
}
constexpr std::array<ByteStep, 256> kSteps = MakeSteps();

// The bytes that a step may change: none of them is a lead byte.
constexpr std::array<bool, 256> MakeChanging() {
  std::array<bool, 256> changing{};
  for (int b = 0; b < 256; ++b) {
    changing[b] = kSteps[b].first != b || kSteps[b].length != 1;
    assert(!changing[b] || !IsLeadByte(static_cast<uint8_t>(b)));
  }
  return changing;
}
constexpr std::array<bool, 256> kChanging = MakeChanging();

// Most bytes an input byte writes (a LF's CR LF).
constexpr uint32_t kMaxBytesPerStep = 2;
constexpr uint32_t kWord = 8;
// Bytes written between reports of the progress.
constexpr uint32_t kProgressRun = 1u << 20;

// Whether the byte at q (not a lead byte itself) follows a lead byte: the run
// of lead-range bytes before it is odd. `start` starts a character, so the
// count stops there.
bool FollowsLead(const uint8_t* bytes, uint32_t q, uint32_t start) {
  uint32_t r = q;
  while (r > start && IsLeadByte(bytes[r - 1])) --r;
  return ((q - r) & 1) != 0;
}

// Writes bytes[from, to) into `out`, which has room for kMaxBytesPerStep
// bytes per input byte, and answers the bytes written; `start` is kept the
// latest position known to start a character. Bytes that no step
// changes are copied eight at a time; only at the others is it worked out
// whether they follow a lead byte, by counting back, and each byte is
// counted back over at most once.
uint32_t WriteSteps(const uint8_t* bytes, uint32_t from, uint32_t to, uint8_t* out,
                    uint32_t& start) {
  uint32_t count = 0;
  for (uint32_t q = from; q < to;) {
    if (to - q >= kWord) {
      const uint8_t* p = bytes + q;
      const bool any = kChanging[p[0]] | kChanging[p[1]] | kChanging[p[2]] | kChanging[p[3]] |
                       kChanging[p[4]] | kChanging[p[5]] | kChanging[p[6]] | kChanging[p[7]];
      if (!any) {
        std::memcpy(out + count, p, kWord);
        count += kWord;
        q += kWord;
        continue;
      }
    }
    const uint8_t b = bytes[q];
    if (!kChanging[b] || FollowsLead(bytes, q, start)) {
      out[count++] = b;
    } else {
      const ByteStep step = kSteps[b];
      out[count] = step.first;
      out[count + 1] = kLf;  // kept only after the CR of a CR LF
      count += step.length;
    }
    if (kChanging[b]) start = q + 1;  // no lead byte: a character starts after it
    ++q;
  }
  return count;
}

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
    // Written in runs that fit the room left; the buffer grows by its step,
    // as Append would, whenever fewer than two bytes of room are left.
    uint8_t* data = out.data;
    uint32_t count = 0;
    uint32_t start = from;  // the latest position known to start a character
    CProgress progress(range);
    for (uint32_t q = from; q < to;) {
      progress.Set(q - from);
      while (out.capacity - count < kMaxBytesPerStep) {
        out.count = count;
        const uint64_t grown = uint64_t{out.capacity} + out.growBy + 1;
        if (grown > HugeBuffer::kMaxElements) return nullptr;
        data = out.Resize(static_cast<uint32_t>(grown));
      }
      const uint32_t run =
          std::min({to - q, (out.capacity - count) / kMaxBytesPerStep, kProgressRun});
      count += WriteSteps(bytes, q, q + run, data + count, start);
      q += run;
    }
    progress.Set(range);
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
