// The fast encoders (vector kernels where this processor has them, and the
// character-at-a-time code alone) against the plain reference encoders on
// random internal texts: the same blocks of the same sizes reach the sink, and
// a sink that fails at a chosen block sees the same calls before it fails.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "codec/encode_avx2.h"
#include "codec/encode_output.h"
#include "codec/encode_scalar.h"
#include "codec/encode_text.h"
#include "codec/encoding_kind.h"
#include "codec/sjis_bytes.h"
#include "tests/codec/recording_sink.h"
#include "tests/codec/reference/encode_reference.h"

namespace {
using Rng = std::mt19937;

int Pick(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// Internal text: LF line ends, no CR, every lead byte followed by a trail
// byte. Each text favours one kind of character, so that long runs of kana,
// of lead-class pairs or of ASCII cross the kernels' 64-byte blocks.
ByteVector RandomInternalText(Rng& rng, size_t bytes) {
  const int favourite = Pick(rng, 0, 5);
  ByteVector out;
  while (out.size() < bytes) {
    int what = Pick(rng, 0, 9);
    if (Pick(rng, 0, 2) != 0) what = favourite;
    switch (what) {
      case 0: {  // a JIS X 0208 character
        const uint16_t s =
            JisToShiftJis(uint16_t(Pick(rng, 0x21, 0x7E) << 8 | Pick(rng, 0x21, 0x7E)));
        out.insert(out.end(), {uint8_t(s >> 8), uint8_t(s)});
        break;
      }
      case 1:  // any lead byte with a trail byte that is itself lead-class
        out.insert(out.end(),
                   {uint8_t(Pick(rng, 0, 1) ? Pick(rng, 0x81, 0x9F) : Pick(rng, 0xE0, 0xFC)),
                    uint8_t(Pick(rng, 0, 1) ? Pick(rng, 0x81, 0x9F) : Pick(rng, 0xE0, 0xFC))});
        break;
      case 2:  // user-defined or unmappable pair, any trail byte
        out.insert(out.end(),
                   {uint8_t(Pick(rng, 0xF0, 0xFC)),
                    uint8_t(Pick(rng, 0, 1) ? Pick(rng, 0x40, 0x7E) : Pick(rng, 0x80, 0xFC))});
        break;
      case 3:  // half-width kana, often with sound marks, voiceable or not
        out.push_back(uint8_t(Pick(rng, 0xA1, 0xDF)));
        if (Pick(rng, 0, 2) == 0) out.push_back(uint8_t(Pick(rng, 0xDE, 0xDF)));
        break;
      case 4: {  // kana that merge: ｳﾞ, ｶﾞ..ﾄﾞ, ﾊﾞ..ﾎﾟ
        static const uint8_t merging[][2] = {{0xB3, 0xDE}, {0xB6, 0xDE}, {0xC4, 0xDE},
                                             {0xCA, 0xDE}, {0xCE, 0xDF}, {0xCA, 0xDF}};
        const auto& m = merging[Pick(rng, 0, 5)];
        out.insert(out.end(), {m[0], m[1]});
        break;
      }
      case 5:  // ASCII words and line ends
        out.push_back(Pick(rng, 0, 7) == 0 ? uint8_t('\n') : uint8_t(Pick(rng, 0x20, 0x7E)));
        break;
      case 6: out.push_back('\n'); break;
      case 7: {  // stray high bytes
        static const uint8_t strays[] = {0x80, 0xA0, 0xFD, 0xFE, 0xFF};
        out.push_back(strays[Pick(rng, 0, 4)]);
        break;
      }
      case 8: {  // NUL, ESC, TAB and other controls
        static const uint8_t controls[] = {0x00, 0x1B, 0x09, 0x0C, 0x0E, 0x0F, 0x1A, 0x7F};
        out.push_back(controls[Pick(rng, 0, 7)]);
        break;
      }
      default: out.push_back(uint8_t(Pick(rng, 0x20, 0x7E))); break;
    }
  }
  if (!out.empty() && IsLeadByte(out.back())) {
    size_t i = 0;  // keep the last pair whole
    while (i + 1 < out.size()) i += IsLeadByte(out[i]) ? 2 : 1;
    if (i + 1 == out.size()) out.pop_back();
  }
  return out;
}

std::vector<uint32_t> CharacterStarts(const ByteVector& text) {
  std::vector<uint32_t> starts;
  for (uint32_t i = 0; i < text.size(); i += IsLeadByte(text[i]) ? 2 : 1) starts.push_back(i);
  starts.push_back(uint32_t(text.size()));
  return starts;
}

struct Range {
  uint32_t from, to;
};

Range RandomRange(Rng& rng, const ByteVector& text) {
  const std::vector<uint32_t> starts = CharacterStarts(text);
  if (Pick(rng, 0, 2) == 0) return {0, uint32_t(text.size())};
  uint32_t a = starts[size_t(Pick(rng, 0, int(starts.size()) - 1))];
  uint32_t b = starts[size_t(Pick(rng, 0, int(starts.size()) - 1))];
  if (a > b) std::swap(a, b);
  return {a, b};
}

struct Written {
  bool ok;
  std::vector<ByteVector> blocks;
};

bool operator==(const Written& a, const Written& b) { return a.ok == b.ok && a.blocks == b.blocks; }

std::string Describe(const Written& w) {
  std::string s = w.ok ? "ok," : "failed,";
  for (const ByteVector& b : w.blocks) s += " " + std::to_string(b.size());
  return s;
}

// The character-at-a-time path by itself, as on processors without AVX2.
bool WriteScalarOnly(int kind, int lineEnd, OutputSink& sink, const uint8_t* text, uint32_t from,
                     uint32_t to, bool widen) {
  try {
    EncodedOutput out(sink);
    JisMode mode = JisMode::kAscii;
    EncodeCharsScalar(kind, lineEnd, widen, text + from, text + to, out, mode);
    out.Finish();
  } catch (...) {
    return false;
  }
  return true;
}

using Writer = bool (*)(int, int, OutputSink&, const uint8_t*, uint32_t, uint32_t, bool);

Written Write(Writer writer, int kind, int lineEnd, const ByteVector& text, Range r, bool widen,
              int failOnBlock = -1) {
  RecordingSink sink(failOnBlock);
  const bool ok = writer(kind, lineEnd, sink, text.data(), r.from, r.to, widen);
  return {ok, sink.blocks};
}

constexpr int kKinds[] = {kShiftJis, kJis, kEucJp, 7};
constexpr int kLineEnds[] = {kLineEndCrLf, kLineEndLf, kLineEndCr, -1};
}  // namespace

TEST(EncodeEquivalence, EveryWriterMatchesTheReference) {
  Rng rng(20241220);
  for (int trial = 0; trial < 300; ++trial) {
    const size_t size = trial % 5 == 0 ? size_t(Pick(rng, 0, 80)) : size_t(Pick(rng, 100, 12000));
    const ByteVector text = RandomInternalText(rng, size);
    const Range r = RandomRange(rng, text);
    for (int kind : kKinds) {
      for (int lineEnd : kLineEnds) {
        for (bool widen : {false, true}) {
          const Written expected = Write(ReferenceWriteEncodedText, kind, lineEnd, text, r, widen);
          const Written fast = Write(WriteEncodedText, kind, lineEnd, text, r, widen);
          const Written scalar = Write(WriteScalarOnly, kind, lineEnd, text, r, widen);
          ASSERT_TRUE(fast == expected && scalar == expected)
              << "trial " << trial << ", kind " << kind << ", line end " << lineEnd << ", widen "
              << widen << ", range " << r.from << "-" << r.to << "\nexpected " << Describe(expected)
              << "\nfast     " << Describe(fast) << "\nscalar   " << Describe(scalar);
        }
      }
    }
  }
}

TEST(EncodeEquivalence, LongRunsOfOneCharacter) {
  struct Unit {
    const char* name;
    ByteVector bytes;
  };
  const Unit units[] = {
      {"kana", {0xB1}},
      {"kana and merging mark", {0xB6, 0xDE}},
      {"kanji", {0x88, 0x9F}},
      {"lead-class trail", {0x81, 0x81}},
      {"user-defined", {0xF0, 0x40}},
      {"line feed", {'\n'}},
      {"stray", {0xFF}},
      {"ASCII", {'a'}},
  };
  for (const Unit& unit : units) {
    for (size_t count : {1, 31, 32, 33, 63, 64, 65, 127, 128, 300, 1000}) {
      ByteVector text;
      for (size_t i = 0; i < count; ++i)
        text.insert(text.end(), unit.bytes.begin(), unit.bytes.end());
      const Range r{0, uint32_t(text.size())};
      for (int kind : kKinds) {
        for (int lineEnd : kLineEnds) {
          for (bool widen : {false, true}) {
            ASSERT_TRUE(Write(WriteEncodedText, kind, lineEnd, text, r, widen) ==
                        Write(ReferenceWriteEncodedText, kind, lineEnd, text, r, widen))
                << unit.name << " x " << count << ", kind " << kind << ", line end " << lineEnd
                << ", widen " << widen;
          }
        }
      }
    }
  }
}

TEST(EncodeEquivalence, FailingSinkSeesTheSameBlocks) {
  Rng rng(77);
  for (int trial = 0; trial < 60; ++trial) {
    const ByteVector text = RandomInternalText(rng, size_t(Pick(rng, 500, 20000)));
    const Range r{0, uint32_t(text.size())};
    const int kind = kKinds[trial % 4], lineEnd = kLineEnds[trial / 4 % 4];
    const bool widen = trial % 3 == 0;
    const size_t blocks =
        Write(ReferenceWriteEncodedText, kind, lineEnd, text, r, widen).blocks.size();
    for (int failOn : {0, 1, Pick(rng, 0, int(blocks) - 1), int(blocks) - 1}) {
      const Written expected =
          Write(ReferenceWriteEncodedText, kind, lineEnd, text, r, widen, failOn);
      ASSERT_FALSE(expected.ok);
      ASSERT_EQ(Write(WriteEncodedText, kind, lineEnd, text, r, widen, failOn), expected)
          << "trial " << trial << ", failing at block " << failOn;
    }
  }
}

TEST(EncodeEquivalence, WidenKanaBufferMatchesTheReference) {
  Rng rng(5);
  for (int trial = 0; trial < 300; ++trial) {
    const ByteVector text = RandomInternalText(rng, size_t(Pick(rng, 0, 5000)));
    ByteVector expected(text.size() * 2);
    expected.resize(ReferenceWidenKanaBuffer(expected.data(), text.data(), uint32_t(text.size())));
    // Exactly the room the output needs, so the sanitizer build sees any
    // store beyond it.
    std::vector<uint8_t> fast(expected.size());
    ASSERT_EQ(WidenKanaBuffer(fast.data(), text.data(), uint32_t(text.size())), expected.size());
    ASSERT_EQ(Hex(fast), Hex(expected)) << "trial " << trial;
    std::vector<uint8_t> scalar(expected.size());
    ASSERT_EQ(
        WidenKanaScalar(scalar.data(), text.data(), text.data() + text.size()) - scalar.data(),
        ptrdiff_t(expected.size()));
    ASSERT_EQ(Hex(scalar), Hex(expected)) << "trial " << trial;
  }
}
