#pragma once
// Where the encoders put their output: something that appends a block of bytes
// and throws on failure (a full disk, a write error). The storing archive of
// the platform layer is one.

#include <cstdint>

class OutputSink {
 public:
  virtual void Write(const void* data, uint32_t count) = 0;
  // The encoder has taken the text up to `offset` (from the text's start),
  // every few kilobytes; for showing progress.
  virtual void Consumed(uint32_t offset) { static_cast<void>(offset); }

 protected:
  ~OutputSink() = default;
};
