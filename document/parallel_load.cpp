#include "document/parallel_load.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <vector>

#include "codec/detect_scan.h"
#include "document/parallel_ranges.h"
#include "document/raw_chunks.h"
#include "platform/core/user_interface.h"

namespace {
constexpr uint8_t kLf = 0x0A;
// Pieces small enough to be scanned while they are still in the cache the
// read or the decoder just filled, big enough that a slow or busy processor
// takes fewer of them instead of holding the others up.
constexpr uint32_t kReadChunkBytes = 1u << 19;
constexpr uint32_t kDetectChunkBytes = 1u << 22;

// One piece of a read: what came back, and the figures of its part between
// its first and its last LF (from its start for the file's first piece).
struct ReadPiece {
  uint32_t got = 0;
  bool scanned = false;
  uint32_t scanFrom = 0, scanTo = 0;
  DetectionScan scan;
  std::exception_ptr failed;
};

// Pieces that end right after an LF add up exactly (see AddDetectionScan),
// so each piece scans what lies between LFs and the lines across piece edges
// are scanned once all is read.
void ScanFresh(const uint8_t* text, uint32_t begin, uint32_t end, ReadPiece& piece) {
  uint32_t from = begin;
  if (begin != 0) {
    const void* lf = std::memchr(text + begin, kLf, end - begin);
    if (!lf) return;
    from = uint32_t(static_cast<const uint8_t*>(lf) - text) + 1;
  }
  const void* last = from < end ? memrchr(text + from, kLf, end - from) : nullptr;
  const uint32_t to = last ? uint32_t(static_cast<const uint8_t*>(last) - text) + 1 : from;
  if (to > from) ScanForDetection(text + from, to - from, piece.scan);
  piece.scanned = true;
  piece.scanFrom = from;
  piece.scanTo = to;
}

void AddScanOf(DetectionScan& total, const uint8_t* text, uint32_t from, uint32_t to) {
  if (to <= from) return;
  DetectionScan scan;
  ScanForDetection(text + from, to - from, scan);
  AddDetectionScan(total, scan);
}

// The figures of text[0, delivered) from those of pieces [0, last].
DetectionScan JoinScans(const uint8_t* text, const std::vector<ReadPiece>& pieces, uint32_t last,
                        uint32_t delivered) {
  DetectionScan total;
  uint32_t at = 0;
  for (uint32_t i = 0; i <= last; ++i) {
    const ReadPiece& piece = pieces[i];
    if (!piece.scanned) continue;
    AddScanOf(total, text, at, piece.scanFrom);
    AddDetectionScan(total, piece.scan);
    at = piece.scanTo;
  }
  AddScanOf(total, text, at, delivered);
  return total;
}

std::vector<uint32_t> ReadPieceStarts(uint32_t count) {
  const uint32_t pieceBytes = ChunkBytesFor(kReadChunkBytes);
  std::vector<uint32_t> starts;
  starts.reserve(count / pieceBytes + 2);
  for (uint64_t at = 0; at < count; at += pieceBytes) starts.push_back(uint32_t(at));
  starts.push_back(count);
  return starts;
}

// One stream from the current position, piece by piece, as one ReadHuge reads.
uint32_t ReadInOrder(CFile& file, uint8_t* buffer, const std::vector<uint32_t>& starts,
                     std::vector<ReadPiece>& pieces, DetectionScan* scan) {
  const auto count = uint32_t(starts.size() - 1);
  CProgress progress(starts.back());
  uint32_t i = 0, delivered = 0;
  for (; i < count; ++i) {
    const uint32_t want = starts[i + 1] - starts[i];
    pieces[i].got = file.ReadHuge(buffer + starts[i], want);
    delivered = starts[i] + pieces[i].got;
    if (scan) ScanFresh(buffer, starts[i], delivered, pieces[i]);
    progress.Set(delivered);
    if (pieces[i].got < want) break;
  }
  if (scan) *scan = JoinScans(buffer, pieces, std::min(i, count - 1), delivered);
  return delivered;
}
}  // namespace

uint32_t ReadFileParallel(CFile& file, uint8_t* buffer, uint32_t count, DetectionScan* scan) {
  if (count == 0) {
    if (scan) *scan = DetectionScan{};
    return 0;
  }
  std::vector<uint32_t> starts;
  std::vector<ReadPiece> pieces;
  try {
    starts = ReadPieceStarts(count);
    pieces.resize(starts.size() - 1);
  } catch (const std::exception&) {
    const uint32_t got = file.ReadHuge(buffer, count);
    if (scan) {
      *scan = DetectionScan{};
      ScanForDetection(buffer, got, *scan);
    }
    return got;
  }
  const auto n = uint32_t(pieces.size());
  if (n <= 1 || ParallelThreads() <= 1) return ReadInOrder(file, buffer, starts, pieces, scan);
  // Only the calling thread shows the progress, of the pieces all have read.
  CProgress progress(count);
  std::atomic<uint64_t> read{0};
  RunParallelWorkers(n, [&](uint32_t i, unsigned worker) {
    ReadPiece& piece = pieces[i];
    try {
      piece.got = file.ReadAt(buffer + starts[i], starts[i + 1] - starts[i], starts[i]);
    } catch (...) {
      piece.failed = std::current_exception();
      return;
    }
    if (scan) ScanFresh(buffer, starts[i], starts[i] + piece.got, piece);
    const uint64_t done = read.fetch_add(starts[i + 1] - starts[i]) + starts[i + 1] - starts[i];
    if (worker == 0) progress.Set(done);
  });
  uint32_t last = 0;
  for (; last < n; ++last) {
    if (pieces[last].failed) std::rethrow_exception(pieces[last].failed);
    if (pieces[last].got < starts[last + 1] - starts[last]) break;
  }
  last = std::min(last, n - 1);
  const uint32_t delivered = starts[last] + pieces[last].got;
  if (scan) *scan = JoinScans(buffer, pieces, last, delivered);
  return delivered;
}

DetectionResult DetectEncodingParallel(const uint8_t* text, uint32_t length,
                                       bool preferWindowsText) {
  const std::vector<uint32_t> starts = RawChunks(text, length, kDetectChunkBytes);
  const auto ranges = uint32_t(starts.size() - 1);
  if (ranges <= 1) return DetectEncoding(text, length, preferWindowsText);
  std::vector<DetectionScan> scans;
  try {
    scans.resize(ranges);
  } catch (const std::exception&) {
    return DetectEncoding(text, length, preferWindowsText);
  }
  RunParallel(ranges, [&](uint32_t i) {
    ScanForDetection(text + starts[i], starts[i + 1] - starts[i], scans[i]);
  });
  DetectionScan total;
  for (const DetectionScan& scan : scans) AddDetectionScan(total, scan);
  return DecideDetection(total, length, preferWindowsText);
}
