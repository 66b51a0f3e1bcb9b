#pragma once
// An output sink for tests: keeps every block, and throws on a chosen block.

#include <stdexcept>
#include <vector>

#include "codec/output_sink.h"
#include "tests/codec/bytes.h"

class RecordingSink final : public OutputSink {
 public:
  explicit RecordingSink(int failOnBlock = -1) : failOnBlock_(failOnBlock) {}

  void Write(const void* data, uint32_t count) override {
    if (int(blocks.size()) == failOnBlock_) throw std::runtime_error("disk full");
    const auto* p = static_cast<const uint8_t*>(data);
    blocks.emplace_back(p, p + count);
  }

  ByteVector All() const {
    ByteVector out;
    for (const ByteVector& b : blocks) out.insert(out.end(), b.begin(), b.end());
    return out;
  }

  std::vector<ByteVector> blocks;

 private:
  int failOnBlock_;
};
