// The fast decoders and detector (every block-kernel set this processor
// runs, and the scalar code alone) against the plain reference versions, on
// many random inputs. Sources, destinations and in-place buffers are heap
// blocks of exactly the needed size, so the sanitizer build catches any
// access past them.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "codec/codec_with_kernels.h"
#include "codec/decode_text.h"
#include "codec/detect_scan.h"
#include "codec/simd/block_kernels.h"
#include "tests/codec/random_text.h"
#include "tests/codec/reference/decode_reference.h"
#include "tests/codec/reference/detect_reference.h"

namespace {
using namespace random_text;

struct Kernels {
  std::string name;
  const BlockKernels* kernels;
};

std::vector<Kernels> KernelsUnderTest() {
  std::vector<Kernels> all = {{"scalar", nullptr}};
  for (BlockIsa isa : {BlockIsa::kSse2, BlockIsa::kAvx2, BlockIsa::kAvx512}) {
    if (const BlockKernels* k = BlockKernelsFor(isa)) all.push_back({k->name, k});
  }
  return all;
}

struct Decoded {
  uint32_t length;
  ByteVector buffer;  // the whole destination (in place: the whole source)
  int16_t lineEnd;
  uint32_t kana;
};

bool operator==(const Decoded& a, const Decoded& b) {
  return a.length == b.length && a.buffer == b.buffer && a.lineEnd == b.lineEnd && a.kana == b.kana;
}

std::string Describe(const Decoded& d) {
  return "length " + std::to_string(d.length) + ", line end " + std::to_string(d.lineEnd) +
         ", kana " + std::to_string(d.kana) + ": " + Hex(d.buffer);
}

constexpr size_t kGuardBytes = 16;
constexpr uint8_t kGuard = 0xEE;

// `align` extra bytes before the source move its start off any alignment.
// Out of place, guard bytes follow the `destSize` bytes of the destination
// and end up in the result, so a write past the output shows in any build.
Decoded Decode(const BlockKernels* k, bool reference, int kind, bool keepCrLf, bool inPlace,
               const ByteVector& source, size_t align, size_t destSize) {
  ByteVector heap(align + source.size());
  std::copy(source.begin(), source.end(), heap.begin() + long(align));
  uint8_t* src = heap.data() + align;
  ByteVector dest(inPlace ? 0 : destSize + kGuardBytes, kGuard);
  uint8_t* to = inPlace ? src : dest.data();
  Decoded d{0, {}, -9, 9999};
  const uint32_t n = uint32_t(source.size());
  d.length = reference ? ReferenceDecodeText(kind, keepCrLf, to, src, n, &d.lineEnd, &d.kana)
                       : DecodeTextWithKernels(k, kind, keepCrLf, to, src, n, &d.lineEnd, &d.kana);
  if (inPlace) {
    d.buffer.assign(src, src + n);
  } else {
    d.buffer = dest;
  }
  return d;
}

// Every kind, both line-end modes, in place and out of place.
void ExpectSameDecoding(const ByteVector& source, const std::string& what, size_t align = 0) {
  static const std::vector<Kernels> kernels = KernelsUnderTest();
  for (int kind : {kShiftJis, kJis, kEucJp}) {
    for (bool keepCrLf : {false, true}) {
      const uint32_t size =
          Decode(nullptr, true, kind, keepCrLf, false, source, 0, 2 * source.size()).length;
      for (bool inPlace : {false, true}) {
        if (inPlace && keepCrLf) continue;
        const Decoded expected = Decode(nullptr, true, kind, keepCrLf, inPlace, source, 0, size);
        for (const Kernels& k : kernels) {
          const Decoded got =
              Decode(k.kernels, false, kind, keepCrLf, inPlace, source, align, size);
          if (got == expected) continue;
          ADD_FAILURE() << what << ", kind " << kind << (keepCrLf ? ", keepCrLf" : "")
                        << (inPlace ? ", in place" : "") << ", " << k.name
                        << "\n source:   " << Hex(source) << "\n expected: " << Describe(expected)
                        << "\n got:      " << Describe(got);
          return;  // one report per input is enough
        }
      }
    }
  }
}

std::string Describe(const DetectionScan& f) {
  return "escapes " + std::to_string(f.escapeSequences) + ", high " + std::to_string(f.highBytes) +
         ", EUC " + std::to_string(f.eucValid) + ", SJIS " + std::to_string(f.sjisValid) +
         ", kana " + std::to_string(f.kana) + ", pairs " + std::to_string(f.pairs) +
         (f.stoppedEarly ? ", stopped early" : "");
}

// The figures behind the result, which the result itself shows only coarsely.
bool SameFigures(const DetectionScan& a, const DetectionScan& b) {
  if (a.eucValid != b.eucValid || a.sjisValid != b.sjisValid) return false;
  if (a.stoppedEarly || b.stoppedEarly) {
    return !a.eucValid && !a.sjisValid && a.escapeSequences && b.escapeSequences;
  }
  return a.escapeSequences == b.escapeSequences && a.highBytes == b.highBytes &&
         (!a.sjisValid || (a.kana == b.kana && a.pairs == b.pairs));
}

void ExpectSameDetection(const ByteVector& source, const std::string& what) {
  static const std::vector<Kernels> kernels = KernelsUnderTest();
  const ByteVector heap = source;  // exact size
  const uint32_t n = uint32_t(heap.size());
  DetectionScan scalar;
  ScanForDetectionScalar(heap.data(), n, scalar);
  for (const Kernels& k : kernels) {
    if (!k.kernels) continue;
    DetectionScan blocks;
    k.kernels->scanForDetection(heap.data(), n, blocks);
    if (SameFigures(scalar, blocks)) continue;
    ADD_FAILURE() << what << ", " << k.name << ": scan figures " << Describe(blocks)
                  << ", expected " << Describe(scalar) << "\n source: " << Hex(source);
    return;
  }
  for (bool prefer : {false, true}) {
    const DetectionResult expected = ReferenceDetectEncoding(heap.data(), n, prefer);
    for (const Kernels& k : kernels) {
      const DetectionResult got = DetectEncodingWithKernels(k.kernels, heap.data(), n, prefer);
      if (got == expected) continue;
      ADD_FAILURE() << what << (prefer ? ", preferring Windows text" : "") << ", " << k.name
                    << ": expected " << std::hex << expected << ", got " << got
                    << "\n source: " << Hex(source);
      return;
    }
  }
}

void ExpectSame(const ByteVector& source, const std::string& what) {
  ExpectSameDecoding(source, what);
  ExpectSameDetection(source, what);
}

// Text followed by `drops` characters that decode to fewer bytes than they
// take (CR LF; single shift 2 and katakana; escape sequences) and then a few
// ordinary bytes: blocks near the end have little output after them.
ByteVector ShrinkingEnd(Rng& rng, int kind, size_t head, int drops, int ordinary) {
  ByteVector text = Prose(rng, kind, head);
  static const char* const shrinking[] = {"\r\n", "\x8E\xB1", "\x1B(B", "\x1B$B", "\x1B(I"};
  for (int i = 0; i < drops; ++i) {
    const char* unit = kind == kJis     ? shrinking[Pick(rng, 2, 4)]
                       : kind == kEucJp ? shrinking[Pick(rng, 0, 1)]
                                        : shrinking[0];
    for (const char* c = unit; *c; ++c) text.push_back(uint8_t(*c));
  }
  for (int i = 0; i < ordinary; ++i) text.push_back(uint8_t(Pick(rng, 'a', 'z')));
  return text;
}

// Lengths that put a block's end, its look-ahead and the scalar tail at every
// place, plus some longer ones.
std::vector<size_t> InterestingLengths() {
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 200; ++n) lengths.push_back(n);
  for (size_t n : {255, 256, 257, 511, 1000, 4095, 4096, 4097}) lengths.push_back(n);
  return lengths;
}

const char* const kKindNames[] = {"Shift_JIS", "JIS", "EUC-JP"};
}  // namespace

TEST(DecodeEquivalence, WellFormedProse) {
  Rng rng(1);
  for (int kind : {kShiftJis, kJis, kEucJp}) {
    for (size_t n : InterestingLengths()) {
      ExpectSame(Prose(rng, kind, n),
                 std::string(kKindNames[kind]) + " prose of " + std::to_string(n) + " bytes");
    }
  }
}

TEST(DecodeEquivalence, DamagedProse) {
  Rng rng(2);
  for (int round = 0; round < 4; ++round) {
    for (int kind : {kShiftJis, kJis, kEucJp}) {
      for (size_t n : InterestingLengths()) {
        ExpectSame(DamagedProse(rng, kind, n), std::string("damaged ") + kKindNames[kind] +
                                                   " prose of " + std::to_string(n) + " bytes");
      }
    }
  }
}

TEST(DecodeEquivalence, RandomAndSpecialBytes) {
  Rng rng(3);
  for (int round = 0; round < 6; ++round) {
    for (size_t n : InterestingLengths()) {
      ExpectSame(RandomBytes(rng, n), "random bytes, " + std::to_string(n));
      ExpectSame(SpecialBytes(rng, n), "special bytes, " + std::to_string(n));
    }
  }
}

TEST(DecodeEquivalence, LittleOutputAfterTheLastBlocks) {
  Rng rng(7);
  for (int kind : {kShiftJis, kJis, kEucJp}) {
    for (size_t head = 40; head <= 140; ++head) {
      for (int drops : {1, 2, 4, 5, 8, 24}) {
        for (int ordinary : {0, 1, 2, 3, 5, 9}) {
          ExpectSame(ShrinkingEnd(rng, kind, head, drops, ordinary),
                     std::string(kKindNames[kind]) + " shrinking end after " +
                         std::to_string(head) + " bytes, " + std::to_string(drops) + " drops, " +
                         std::to_string(ordinary) + " ordinary");
        }
      }
    }
  }
}

// Every prefix: each sequence is cut off by the end at some length.
TEST(DecodeEquivalence, EveryTruncation) {
  Rng rng(4);
  for (int kind : {kShiftJis, kJis, kEucJp}) {
    const ByteVector text = Prose(rng, kind, 300);
    for (size_t n = 0; n <= text.size(); ++n) {
      ExpectSame(ByteVector(text.begin(), text.begin() + long(n)),
                 std::string(kKindNames[kind]) + " prose cut at " + std::to_string(n));
    }
  }
}

// The source's address at every offset from a 64-byte boundary, and the
// text shifted against the blocks by every amount.
TEST(DecodeEquivalence, EveryAlignmentAndShift) {
  Rng rng(5);
  for (int kind : {kShiftJis, kJis, kEucJp}) {
    const ByteVector text = DamagedProse(rng, kind, 700);
    for (size_t offset = 0; offset < 64; ++offset) {
      ExpectSameDecoding(
          text, std::string(kKindNames[kind]) + " at address offset " + std::to_string(offset),
          offset);
      const ByteVector shifted(text.begin() + long(offset), text.end());
      ExpectSame(shifted, std::string(kKindNames[kind]) + " shifted by " + std::to_string(offset));
    }
  }
}

TEST(DecodeEquivalence, LongTexts) {
  Rng rng(6);
  for (int kind : {kShiftJis, kJis, kEucJp}) {
    ExpectSame(Prose(rng, kind, 1 << 18), std::string("long ") + kKindNames[kind] + " prose");
  }
  ExpectSame(SpecialBytes(rng, 1 << 16), "long special bytes");
  // 7-bit text with one 8-bit byte late; an ESC sequence late in 8-bit text.
  ByteVector ascii(100000, 'a');
  ascii[99990] = 0xA4;
  ExpectSame(ascii, "ASCII with one late 8-bit byte");
  ByteVector sjis = Prose(rng, kShiftJis, 100000);
  std::memcpy(sjis.data() + 99000, "\x1B$B", 3);
  ExpectSame(sjis, "Shift_JIS with a late escape");
}
