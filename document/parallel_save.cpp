#include "document/parallel_save.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "codec/encode_text.h"
#include "codec/encode_utf8.h"
#include "codec/encoding_kind.h"
#include "document/parallel_ranges.h"

namespace {
// Workers at most: the writing thread, not the encoding, soon sets the pace.
constexpr unsigned kMaxWorkers = 8;
// Chunks encoded ahead of the one being written, per worker.
constexpr unsigned kSlotsPerWorker = 2;

bool WriteSerially(int kind, int lineEnd, OutputSink& sink, const uint8_t* text, uint32_t from,
                   uint32_t to, bool widenKana, bool byteOrderMark) {
  if (kind == kUtf8) return WriteUtf8Text(lineEnd, sink, text, from, to, widenKana, byteOrderMark);
  return WriteEncodedText(kind, lineEnd, sink, text, from, to, widenKana);
}

// Keeps what one chunk's encoder hands over.
class BufferSink final : public OutputSink {
 public:
  void Write(const void* data, uint32_t count) override {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + count);
  }
  std::vector<uint8_t> bytes;
};

// The first position at or after `from` that follows a byte below 0x40.
uint32_t ChunkEdgeAt(const uint8_t* text, uint32_t length, uint32_t from) {
  for (uint32_t p = from; p < length; ++p) {
    if (text[p - 1] < 0x40) return p;
  }
  return length;
}

struct Slot {
  BufferSink out;
  bool ready = false;
  bool failed = false;
};

// The chunks [starts[i], starts[i + 1]) of the text at `base`, encoded by the
// workers into a ring of slots and written in order by the caller.
class Pipeline {
 public:
  Pipeline(int kind, int lineEnd, bool widenKana, const uint8_t* base, std::vector<uint32_t> starts,
           size_t slots)
      : kind_(kind),
        lineEnd_(lineEnd),
        widen_(widenKana),
        base_(base),
        starts_(std::move(starts)),
        slots_(slots) {}

  unsigned Chunks() const { return unsigned(starts_.size() - 1); }

  void Work() {
    for (;;) {
      unsigned i;
      {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return stop_ || next_ >= Chunks() || next_ < written_ + Slots(); });
        if (stop_ || next_ >= Chunks()) return;
        i = next_++;
      }
      Slot& slot = slots_[i % Slots()];
      bool ok;
      try {
        slot.out.bytes.clear();
        ok = WriteSerially(kind_, lineEnd_, slot.out, base_, starts_[i], starts_[i + 1], widen_,
                           false);
      } catch (const std::exception&) {
        ok = false;  // out of memory: the writing thread encodes this chunk itself
      }
      std::lock_guard lock(mutex_);
      slot.failed = !ok;
      slot.ready = true;
      done_.notify_all();
    }
  }

  // Hands every chunk to `out` in order; throws what the sink throws.
  void WriteAll(OutputSink& out) {
    for (unsigned i = 0; i < Chunks(); ++i) {
      Slot& slot = slots_[i % Slots()];
      {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return slot.ready; });
      }
      if (slot.failed) {
        if (!WriteSerially(kind_, lineEnd_, out, base_, starts_[i], starts_[i + 1], widen_, false))
          throw std::runtime_error("write failed");
      } else if (!slot.out.bytes.empty()) {
        out.Write(slot.out.bytes.data(), uint32_t(slot.out.bytes.size()));
      }
      out.Consumed(starts_[i + 1]);
      std::lock_guard lock(mutex_);
      slot.ready = false;
      ++written_;
      freed_.notify_all();
    }
  }

  void Stop() {
    std::lock_guard lock(mutex_);
    stop_ = true;
    freed_.notify_all();
  }

 private:
  unsigned Slots() const { return unsigned(slots_.size()); }

  const int kind_, lineEnd_;
  const bool widen_;
  const uint8_t* const base_;
  const std::vector<uint32_t> starts_;
  std::vector<Slot> slots_;
  std::mutex mutex_;
  std::condition_variable freed_, done_;
  unsigned next_ = 0, written_ = 0;
  bool stop_ = false;
};
}  // namespace

bool WriteTextParallel(int kind, int lineEnd, OutputSink& sink, const uint8_t* text, uint32_t from,
                       uint32_t to, bool widenKana, bool byteOrderMark) {
  const auto serially = [&] {
    return WriteSerially(kind, lineEnd, sink, text, from, to, widenKana, byteOrderMark);
  };
  if (kind == kJis || to - from < 2) return serially();
  std::unique_ptr<Pipeline> pipeline;
  unsigned workers = std::min(ParallelThreads(), kMaxWorkers);
  try {
    const uint32_t length = to - from;
    std::vector<uint32_t> starts = SplitIntoChunks(
        length, kSaveChunkBytes, [&](uint32_t at) { return ChunkEdgeAt(text + from, length, at); });
    if (starts.size() <= 1) return serially();
    for (uint32_t& start : starts) start += from;
    starts.push_back(to);
    pipeline = std::make_unique<Pipeline>(kind, lineEnd, widenKana, text, std::move(starts),
                                          size_t{kSlotsPerWorker} * workers);
  } catch (const std::exception&) {
    return serially();  // nothing is written yet
  }
  std::vector<std::thread> threads;
  try {
    threads.reserve(workers);
    for (unsigned t = 0; t < workers; ++t) threads.emplace_back([&] { pipeline->Work(); });
  } catch (const std::exception&) {
    // Fewer workers; with none, the one-pass way.
  }
  if (threads.empty()) return serially();
  bool written = true;
  try {
    if (byteOrderMark && kind == kUtf8) sink.Write("\xEF\xBB\xBF", 3);
    pipeline->WriteAll(sink);
  } catch (...) {
    // The sink reports failures only by throwing; whatever it throws ends the write.
    written = false;
  }
  pipeline->Stop();
  for (std::thread& t : threads) t.join();
  return written;
}
