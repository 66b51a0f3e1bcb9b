/*
 * Builds repeatable sample text and turns it into file bytes. The generator draws characters by
 * weight from a seeded random engine and writes them as Shift_JIS with LF; the encoder sends such
 * text through WriteEncodedText into a sink that appends to a vector. The order and number of
 * draws decide the text, so changing either changes the sample for a given seed.
 */
#include "bench/japanese_text.h"

#include <random>
#include <stdexcept>

#include "codec/encode_text.h"
#include "codec/sjis_bytes.h"

namespace {
class VectorSink final : public OutputSink {
 public:
  explicit VectorSink(std::vector<uint8_t>& out) : out_(out) {}
  void Write(const void* data, uint32_t count) override {
    const auto* p = static_cast<const uint8_t*>(data);
    out_.insert(out_.end(), p, p + count);
  }

 private:
  std::vector<uint8_t>& out_;
};

// Joins the row and cell bytes into one JIS code and stores the converted code high byte first:
// 0x24 and 0x22 make 0x2422, stored as 0x82 0xA0.
void PutJis(std::vector<uint8_t>& out, unsigned j1, unsigned j2) {
  const uint16_t s = JisToShiftJis(static_cast<uint16_t>(j1 << 8 | j2));
  out.push_back(static_cast<uint8_t>(s >> 8));
  out.push_back(static_cast<uint8_t>(s));
}
}  // namespace

std::vector<uint8_t> MakeJapaneseProse(size_t bytes, uint32_t seed) {
  std::mt19937 rng(seed);
  // Kanji rows stop at 0x4E because JIS X 0208 fills row 0x4F only in part; the hiragana and
  // katakana bounds end at their last assigned cells.
  std::uniform_int_distribution<int> percent(0, 99), lineLength(20, 60), kanjiRow(0x30, 0x4E),
      cell(0x21, 0x7E), hiragana(0x21, 0x73), katakana(0x21, 0x76), halfKana(0xA6, 0xDD),
      letter('a', 'z'), digit('0', '9'), word(2, 8);
  std::vector<uint8_t> out;
  out.reserve(bytes + 256);
  while (out.size() < bytes) {
    // Counts draws, not characters: a word draw adds 2 to 8 characters and a space.
    const int chars = lineLength(rng);
    for (int c = 0; c < chars; ++c) {
      const int p = percent(rng);
      if (p < 35) {
        PutJis(out, kanjiRow(rng), cell(rng));
      } else if (p < 75) {
        PutJis(out, 0x24, hiragana(rng));
      } else if (p < 85) {
        PutJis(out, 0x25, katakana(rng));
      } else if (p < 90) {
        PutJis(out, 0x21, p & 1 ? 0x22 : 0x23);  // 、 。
      } else if (p < 97) {
        const int n = word(rng);
        for (int i = 0; i < n; ++i)
          out.push_back(static_cast<uint8_t>(p & 1 ? letter(rng) : digit(rng)));
        out.push_back(' ');
      } else {
        const int n = word(rng);
        for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(halfKana(rng)));
      }
    }
    out.push_back('\n');
  }
  return out;
}

std::vector<uint8_t> EncodeForFile(const std::vector<uint8_t>& internal, int kind, int lineEnd) {
  std::vector<uint8_t> out;
  out.reserve(internal.size() + internal.size() / 8);
  VectorSink sink(out);
  if (!WriteEncodedText(kind, lineEnd, sink, internal.data(), 0,
                        static_cast<uint32_t>(internal.size()), false)) {
    throw std::runtime_error("encoding the benchmark text failed");
  }
  return out;
}
