#include "document/parallel_load.h"

#include <cassert>
#include <cstring>
#include <exception>
#include <vector>

#include "codec/decode_jis.h"
#include "codec/decode_text.h"
#include "codec/detect_scan.h"
#include "document/parallel_ranges.h"

namespace {
constexpr uint8_t kLf = 0x0A, kCr = 0x0D;

// The first position at or after `from` that follows a line end.
uint32_t RawEdgeAt(const uint8_t* text, uint32_t length, uint32_t from) {
  for (uint32_t p = from; p < length; ++p) {
    const uint8_t before = text[p - 1];
    if (before == kLf || (before == kCr && text[p] != kLf)) return p;
  }
  return length;
}

std::vector<uint32_t> RawRanges(const uint8_t* text, uint32_t length) {
  try {
    std::vector<uint32_t> starts =
        SplitIntoRanges(length, [&](uint32_t from) { return RawEdgeAt(text, length, from); });
    starts.push_back(length);
    return starts;
  } catch (const std::exception&) {
    return {0, length};  // one range: the one-pass code
  }
}
}  // namespace

uint32_t ReadFileParallel(CFile& file, uint8_t* buffer, uint32_t count) {
  std::vector<uint32_t> starts;
  try {
    starts = SplitIntoRanges(count, [](uint32_t from) { return from; });
  } catch (const std::exception&) {
    starts = {0};
  }
  if (starts.size() <= 1) return file.ReadHuge(buffer, count);
  starts.push_back(count);
  const auto ranges = uint32_t(starts.size() - 1);
  std::vector<uint32_t> got(ranges, 0);
  std::vector<std::exception_ptr> failed(ranges);
  RunParallel(ranges, [&](uint32_t i) {
    try {
      got[i] = file.ReadAt(buffer + starts[i], starts[i + 1] - starts[i], starts[i]);
    } catch (...) {
      failed[i] = std::current_exception();
    }
  });
  for (uint32_t i = 0; i < ranges; ++i) {
    if (failed[i]) std::rethrow_exception(failed[i]);
    if (got[i] < starts[i + 1] - starts[i]) return starts[i] + got[i];
  }
  return count;
}

DetectionResult DetectEncodingParallel(const uint8_t* text, uint32_t length,
                                       bool preferWindowsText) {
  const std::vector<uint32_t> starts = RawRanges(text, length);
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

uint32_t DecodeTextParallel(int kind, uint8_t* text, uint32_t length, int16_t* lineEndKindOut,
                            uint32_t* kanaCountOut) {
  const std::vector<uint32_t> starts = RawRanges(text, length);
  const auto ranges = uint32_t(starts.size() - 1);
  std::vector<DecodeState> states;
  try {
    states.reserve(ranges);  // before a byte changes: the fallback needs the raw text
  } catch (const std::exception&) {
    return DecodeText(kind, false, text, text, length, lineEndKindOut, kanaCountOut);
  }
  if (ranges <= 1) return DecodeText(kind, false, text, text, length, lineEndKindOut, kanaCountOut);
  JisMode mode = JisMode::kAscii;
  for (uint32_t i = 0; i < ranges; ++i) {
    states.push_back(DecodeState{false, text + starts[i], text + starts[i], text + starts[i + 1]});
    states.back().jisMode = mode;
    // Scans back only to the range's last designation, near its end in JIS text.
    if (kind == kJis) mode = JisModeAfter(text + starts[i], text + starts[i + 1], mode);
  }
  RunParallel(ranges, [&](uint32_t i) { DecodeRange(kind, states[i]); });
  // Each range was decoded where it lay; the gaps CR LF left are closed.
  LineEndCounts counts;
  uint32_t kana = 0;
  uint8_t* out = text;
  for (const DecodeState& s : states) {
    const auto n = size_t(s.out - s.outBegin);
    if (out != s.outBegin) std::memmove(out, s.outBegin, n);
    out += n;
    counts.crLfCount += s.lineEnds.crLfCount;
    counts.crCount += s.lineEnds.crCount;
    counts.lfCount += s.lineEnds.lfCount;
    kana += s.halfwidthKanaCount;
  }
  if (lineEndKindOut) *lineEndKindOut = LineEndKindOf(counts);
  if (kanaCountOut) *kanaCountOut = kana;
  return uint32_t(out - text);
}
