// WriteEncodedText on internal texts made from arbitrary bytes (decoded as
// Shift_JIS), every kind, line end and widening, over the whole text and over
// a range picked by the input (UTF-8 by both span kernels): whole 512-byte
// blocks but the last, the same blocks as the reference encoder, and decoding
// the output gives the text back (widened when asked) wherever the target
// encoding holds every character.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "codec/decode_text.h"
#include "codec/decode_unicode.h"
#include "codec/encode_text.h"
#include "codec/encode_utf8_spans.h"
#include "codec/encoding_kind.h"
#include "codec/output_sink.h"
#include "codec/sjis_bytes.h"
#include "tests/codec/reference/encode_reference.h"
#include "tests/codec/reference/unicode_reference.h"

namespace {
constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kFirstUserDefinedLead = 0xF0;

void Check(bool condition) {
  if (!condition) std::abort();
}

class BlockSink final : public OutputSink {
 public:
  void Write(const void* data, uint32_t count) override {
    const auto* p = static_cast<const uint8_t*>(data);
    blocks.emplace_back(p, p + count);
  }
  std::vector<uint8_t> All() const {
    std::vector<uint8_t> out;
    for (const auto& b : blocks) out.insert(out.end(), b.begin(), b.end());
    return out;
  }
  std::vector<std::vector<uint8_t>> blocks;
};

// What the range holds that some target cannot write.
struct Contents {
  bool strayHighByte = false;  // 0x80, 0xA0, 0xFD-0xFF outside a character
  bool unmappablePair = false;
  bool esc = false;
  uint32_t kana = 0;
};

Contents Survey(const uint8_t* text, uint32_t from, uint32_t to) {
  Contents c;
  for (uint32_t i = from; i < to; ++i) {
    const uint8_t b = text[i];
    if (IsLeadByte(b)) {
      c.unmappablePair |= b >= kFirstUserDefinedLead;
      ++i;
    } else if (IsHalfwidthKana(b)) {
      ++c.kana;
    } else {
      c.strayHighByte |= b >= 0x80;
      c.esc |= b == kEsc;
    }
  }
  return c;
}

std::vector<uint32_t> CharacterStarts(const uint8_t* text, uint32_t length) {
  std::vector<uint32_t> starts;
  for (uint32_t i = 0; i < length; i += IsLeadByte(text[i]) ? 2 : 1) starts.push_back(i);
  starts.push_back(length);
  return starts;
}

// UTF-8: the blocks, the plain writer's bytes, and a way back that is never
// longer than the UTF-8.
void CheckUtf8Range(const uint8_t* text, uint32_t from, uint32_t to) {
  for (int lineEnd : {kLineEndCrLf, kLineEndLf, kLineEndCr}) {
    for (int round = 0; round < 4; ++round) {
      const bool widen = round & 1;
      // The baseline span kernel too, where the AVX2 one is the default.
      UseBaselineUtf8SpansForTesting(round >= 2);
      BlockSink sink;
      Check(WriteEncodedText(kUtf8, lineEnd, sink, text, from, to, widen));
      for (size_t b = 0; b + 1 < sink.blocks.size(); ++b) {
        Check(sink.blocks[b].size() == kOutputBlockSize);
      }
      const std::vector<uint8_t> encoded = sink.All();
      Check(std::string(encoded.begin(), encoded.end()) ==
            ReferenceWriteUtf8(lineEnd, text, from, to, widen, false));
      const std::unique_ptr<uint8_t[]> back(new uint8_t[encoded.size() + 1]);
      const uint32_t n =
          DecodeUnicodeText(kUtf8, false, back.get(), encoded.data(),
                            static_cast<uint32_t>(encoded.size()), nullptr, nullptr, nullptr);
      Check(n <= encoded.size());
    }
  }
  UseBaselineUtf8SpansForTesting(false);
}

void CheckRange(const uint8_t* text, uint32_t from, uint32_t to) {
  const Contents contents = Survey(text, from, to);
  // The widened range, in a buffer of exactly the room it may need.
  const uint32_t length = to - from;
  const std::unique_ptr<uint8_t[]> widened(new uint8_t[length + contents.kana]);
  const uint32_t widenedLength = WidenKanaBuffer(widened.get(), text + from, length);
  Check(widenedLength <= length + contents.kana);

  for (int kind : {kShiftJis, kJis, kEucJp}) {
    for (int lineEnd : {kLineEndCrLf, kLineEndLf, kLineEndCr}) {
      for (bool widen : {false, true}) {
        BlockSink sink;
        Check(WriteEncodedText(kind, lineEnd, sink, text, from, to, widen));
        Check(!sink.blocks.empty());
        for (size_t b = 0; b + 1 < sink.blocks.size(); ++b) {
          Check(sink.blocks[b].size() == kOutputBlockSize);
        }
        Check(sink.blocks.back().size() <= kOutputBlockSize);
        BlockSink reference;
        Check(ReferenceWriteEncodedText(kind, lineEnd, reference, text, from, to, widen));
        Check(sink.blocks == reference.blocks);

        const bool holdsAll =
            !contents.strayHighByte &&
            (kind == kShiftJis || (!contents.unmappablePair && (kind != kJis || !contents.esc)));
        if (!holdsAll) continue;
        const std::vector<uint8_t> encoded = sink.All();
        const std::unique_ptr<uint8_t[]> source(new uint8_t[encoded.size()]);
        if (!encoded.empty()) std::memcpy(source.get(), encoded.data(), encoded.size());
        const std::unique_ptr<uint8_t[]> decoded(new uint8_t[encoded.size()]);
        const uint32_t n = DecodeText(kind, false, decoded.get(), source.get(),
                                      static_cast<uint32_t>(encoded.size()), nullptr, nullptr);
        const uint8_t* const want = widen ? widened.get() : text + from;
        const uint32_t wantLength = widen ? widenedLength : length;
        Check(n == wantLength && (n == 0 || std::memcmp(decoded.get(), want, n) == 0));
      }
    }
  }
  CheckUtf8Range(text, from, to);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t length = static_cast<uint32_t>(size);
  const std::unique_ptr<uint8_t[]> raw(new uint8_t[size]);
  if (size != 0) std::memcpy(raw.get(), data, size);
  // Decoding in place makes any bytes a valid internal text.
  const uint32_t textLength =
      DecodeText(kShiftJis, false, raw.get(), raw.get(), length, nullptr, nullptr);
  const std::unique_ptr<uint8_t[]> text(new uint8_t[textLength]);
  if (textLength != 0) std::memcpy(text.get(), raw.get(), textLength);

  CheckRange(text.get(), 0, textLength);
  if (size >= 2) {
    const std::vector<uint32_t> starts = CharacterStarts(text.get(), textLength);
    uint32_t a = starts[data[0] % starts.size()], b = starts[data[1] * 7 % starts.size()];
    if (a > b) std::swap(a, b);
    CheckRange(text.get(), a, b);
  }
  return 0;
}
