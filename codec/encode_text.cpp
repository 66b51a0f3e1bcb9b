/*
 * Splits encoding between a block kernel and a character-at-a-time encoder that finishes from
 * wherever the kernel stopped. WriteEncodedText passes UTF-8 on to its own writer; for other kinds
 * both stages share one staging buffer and one JIS mode. WidenKanaBuffer follows the same two
 * stages, writing straight to the caller's memory.
 */
#include "codec/encode_text.h"

#include <cassert>

#include "codec/encode_avx2.h"
#include "codec/encode_output.h"
#include "codec/encode_scalar.h"
#include "codec/encode_utf8.h"
#include "codec/encoding_kind.h"

namespace {
// Blocks per kernel call: as many as one reservation of the staging buffer holds.
constexpr size_t kBlocksPerStep = EncodedOutput::kMaxReserve / kEncodeBlockOutput;
static_assert(kBlocksPerStep >= 1);
}  // namespace

bool WriteEncodedText(int kind, int lineEnd, OutputSink& archive, const uint8_t* text,
                      uint32_t from, uint32_t to, bool widenKana) {
  assert(from <= to);
  if (kind == kUtf8) return WriteUtf8Text(lineEnd, archive, text, from, to, widenKana, false);
  const uint8_t* p = text + from;
  const uint8_t* const end = text + to;
  try {
    EncodedOutput out(archive);
    JisMode mode = JisMode::kAscii;
    if (HaveAvx2Encoders()) {
      for (;;) {
        uint8_t* o = out.Reserve(kBlocksPerStep * kEncodeBlockOutput);
        const uint8_t* const next =
            EncodeBlocksAvx2(kind, lineEnd, widenKana, p, end, kBlocksPerStep, o, mode);
        out.Commit(o);
        // An unmoved position is the kernel's only stop signal, so the loop needs no length check
        // of its own.
        if (next == p) break;
        p = next;
        archive.Consumed(static_cast<uint32_t>(p - text));
      }
    }
    // Must receive the same `mode`, since the kernel may have left a JIS designation in force.
    EncodeCharsScalar(kind, lineEnd, widenKana, p, end, out, mode);
    out.Finish();
  } catch (...) {
    // The sink reports failures only by throwing; whatever it throws ends the write.
    return false;
  }
  return true;
}

uint32_t WidenKanaBuffer(uint8_t* dest, const uint8_t* source, uint32_t length) {
  const uint8_t* p = source;
  const uint8_t* const end = source + length;
  uint8_t* out = dest;
  if (HaveAvx2Encoders()) p = WidenKanaBlocksAvx2(p, end, out);
  out = WidenKanaScalar(out, p, end);
  return static_cast<uint32_t>(out - dest);
}
