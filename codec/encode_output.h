#pragma once
// The encoders' staging buffer. The encoders fill it in bulk, several kilobytes
// at a time, but the sink sees exactly what a 512-byte buffer filled byte by
// byte would hand it: blocks of kOutputBlockSize, a block only once a further
// byte follows it, and one final block with the rest (empty for an empty
// output).

#include <cassert>
#include <cstdint>
#include <cstring>

#include "codec/encode_text.h"
#include "codec/output_sink.h"

class EncodedOutput {
 public:
  // Room that Reserve can promise; the buffer keeps up to one block besides.
  static constexpr uint32_t kMaxReserve = 8192;
  // Bytes past a reservation that vector stores may scribble on.
  static constexpr uint32_t kStoreSlack = 64;

  explicit EncodedOutput(OutputSink& sink) : sink_(sink) {}
  EncodedOutput(const EncodedOutput&) = delete;
  EncodedOutput& operator=(const EncodedOutput&) = delete;

  // Where the next bytes go, with room for `bytes` of them (plus the slack).
  uint8_t* Reserve(uint32_t bytes) {
    assert(bytes <= kMaxReserve);
    if (kCapacity - fill_ < bytes) HandOverFullBlocks();
    return buffer_ + fill_;
  }
  // Marks everything before `end` as written.
  void Commit(const uint8_t* end) {
    assert(end >= buffer_ && end <= buffer_ + kCapacity);
    fill_ = static_cast<uint32_t>(end - buffer_);
  }
  // Hands over the remaining blocks, the last one possibly short or empty.
  void Finish() {
    HandOverFullBlocks();
    sink_.Write(buffer_, fill_);
    fill_ = 0;
  }

 private:
  static constexpr uint32_t kCapacity = kMaxReserve + kOutputBlockSize;

  // Every complete block but the last stays until a byte follows it.
  void HandOverFullBlocks() {
    uint32_t start = 0;
    while (fill_ - start > kOutputBlockSize) {
      sink_.Write(buffer_ + start, kOutputBlockSize);
      start += kOutputBlockSize;
    }
    std::memmove(buffer_, buffer_ + start, fill_ - start);
    fill_ -= start;
  }

  OutputSink& sink_;
  uint32_t fill_ = 0;
  uint8_t buffer_[kCapacity + kStoreSlack];
};
