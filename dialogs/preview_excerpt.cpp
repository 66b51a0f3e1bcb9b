#include "dialogs/preview_excerpt.h"

#include <cstring>

#include "codec/decode_text.h"
#include "codec/detect_encoding.h"

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

uint8_t* Bytes(char* text) { return reinterpret_cast<uint8_t*>(text); }

uint32_t Length(const char* text) { return static_cast<uint32_t>(std::strlen(text)); }

uint32_t ReadInto(std::FILE* file, char* buffer) {
  const size_t read = std::fread(buffer, 1, kExcerptBytes, file);
  TerminateAsString(Bytes(buffer), static_cast<uint32_t>(read));
  return static_cast<uint32_t>(read);
}

int64_t FileLength(std::FILE* file) {
  if (fseeko(file, 0, SEEK_END) != 0) return -1;
  const off_t length = ftello(file);
  return length < 0 ? -1 : static_cast<int64_t>(length);
}

DetectionResult Detect(char* text, bool preferWindowsText) {
  return DetectEncoding(Bytes(text), Length(text), preferWindowsText);
}

}  // namespace

void ReadHeadExcerpt(std::FILE* file, char* head) {
  std::rewind(file);
  const uint32_t length = ReadInto(file, head);
  int lines = 0;
  for (uint32_t i = 0; i < length; ++i) {
    if (head[i] == kCr && i + 1 < length && head[i + 1] == kLf) ++i;
    if (head[i] != kCr && head[i] != kLf) continue;
    if (++lines == kExcerptLines) {
      head[i + 1] = '\0';
      break;
    }
  }
  ExpandLineEndsToCrLf(Bytes(head), kExcerptBufferSize);
}

bool ReadTailExcerpt(std::FILE* file, char* tail) {
  const int64_t fileLength = FileLength(file);
  const int64_t start = fileLength < int64_t{kExcerptBytes} ? 0 : fileLength - kExcerptBytes;
  if (fileLength < 0 || fseeko(file, static_cast<off_t>(start), SEEK_SET) != 0) {
    tail[0] = '\0';
    return false;
  }
  const uint32_t length = ReadInto(file, tail);
  uint32_t cut = length;
  int lines = 0;
  for (uint32_t i = length; i-- > 0 && lines < kExcerptLines;) {
    if (tail[i] != kCr && tail[i] != kLf) continue;
    const bool last = i + 1 == length;
    cut = i + 1;
    if (tail[i] == kLf && i > 0 && tail[i - 1] == kCr) --i;  // the pair is one line end
    if (!last) ++lines;
  }
  const bool whole = lines < kExcerptLines && fileLength < int64_t{kExcerptBytes};
  if (!whole) std::memmove(tail, tail + cut, length - cut + 1);
  ExpandLineEndsToCrLf(Bytes(tail), kExcerptBufferSize);
  return whole;
}

void DecodeExcerpts(char* head, char* tail, bool preferWindowsText) {
  DetectionResult result = Detect(head, preferWindowsText);
  if (GuessOf(result) == 0) result = Detect(tail, preferWindowsText);
  const EncodingKind kind = GuessedKind(result);
  DecodeCrLfStringInPlace(kind, Bytes(head));
  DecodeCrLfStringInPlace(kind, Bytes(tail));
}
