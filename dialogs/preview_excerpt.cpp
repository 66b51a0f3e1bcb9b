/*
 * Reads bounded raw excerpts from both ends of an open file and turns them into strings in the
 * caller's buffers. The UTF-16 kind has to be known before reading, since it decides how the bytes
 * are decoded on their way in; other encodings stay raw until DecodeExcerpts, which takes both
 * excerpts because one guess serves the two. Lines are counted and cut first, then their ends are
 * widened to CR LF. All readers share the stream's position, so each entry function seeks for
 * itself.
 */
#include "dialogs/preview_excerpt.h"

#include <cstring>
#include <initializer_list>

#include "codec/decode_text.h"
#include "codec/decode_unicode.h"
#include "codec/detect_encoding.h"
#include "codec/encoding_kind.h"
#include "codec/recognize_unicode.h"

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

uint8_t* Bytes(char* text) { return reinterpret_cast<uint8_t*>(text); }

uint32_t Length(const char* text) { return static_cast<uint32_t>(std::strlen(text)); }

// UTF-16 is decoded as it is read: its NUL bytes would not survive as a string.
uint32_t ReadInto(std::FILE* file, char* buffer, int utf16Kind) {
  auto length = static_cast<uint32_t>(std::fread(buffer, 1, kExcerptBytes, file));
  if (IsUtf16Kind(utf16Kind)) {
    length = DecodeUnicodeText(utf16Kind, false, Bytes(buffer), Bytes(buffer), length, nullptr,
                               nullptr, nullptr);
  }
  TerminateAsString(Bytes(buffer), length);
  return length;
}

// Leaves the stream at its end, so the caller has to seek before reading; -1 reports a failed seek
// or tell.
int64_t FileLength(std::FILE* file) {
  if (fseeko(file, 0, SEEK_END) != 0) return -1;
  const off_t length = ftello(file);
  return length < 0 ? -1 : static_cast<int64_t>(length);
}

DetectionResult Detect(char* text, bool preferWindowsText) {
  return DetectEncoding(Bytes(text), Length(text), preferWindowsText);
}

}  // namespace

int Utf16KindOfFile(std::FILE* file) {
  std::rewind(file);
  uint8_t mark[2];
  const auto n = static_cast<uint32_t>(std::fread(mark, 1, sizeof mark, file));
  for (int kind : {kUtf16Le, kUtf16Be}) {
    if (ByteOrderMarkLength(kind, mark, n) != 0) return kind;
  }
  return -1;
}

void ReadHeadExcerpt(std::FILE* file, char* head, int utf16Kind) {
  std::rewind(file);
  const uint32_t length = ReadInto(file, head, utf16Kind);
  int lines = 0;
  for (uint32_t i = 0; i < length; ++i) {
    // Stepping on to the LF makes the pair count once and puts the cut behind both bytes.
    if (head[i] == kCr && i + 1 < length && head[i + 1] == kLf) ++i;
    if (head[i] != kCr && head[i] != kLf) continue;
    if (++lines == kExcerptLines) {
      head[i + 1] = '\0';
      break;
    }
  }
  ExpandLineEndsToCrLf(Bytes(head), kExcerptBufferSize);
}

bool ReadTailExcerpt(std::FILE* file, char* tail, int utf16Kind) {
  const int64_t fileLength = FileLength(file);
  int64_t start = fileLength < int64_t{kExcerptBytes} ? 0 : fileLength - kExcerptBytes;
  // A 2000-byte file gives 715, moved on to 716, which leaves 1284 bytes to read.
  if (IsUtf16Kind(utf16Kind)) start += start & 1;  // on a code unit
  if (fileLength < 0 || fseeko(file, static_cast<off_t>(start), SEEK_SET) != 0) {
    tail[0] = '\0';
    return false;
  }
  const uint32_t length = ReadInto(file, tail, utf16Kind);
  uint32_t cut = length;
  int lines = 0;
  // Walking backwards, cut moves to just behind each line end met. In the four bytes a LF b LF the
  // final LF sets cut to 4 uncounted, then the first sets it to 2 and counts one line.
  for (uint32_t i = length; i-- > 0 && lines < kExcerptLines;) {
    if (tail[i] != kCr && tail[i] != kLf) continue;
    const bool last = i + 1 == length;
    cut = i + 1;
    if (tail[i] == kLf && i > 0 && tail[i - 1] == kCr) --i;  // the pair is one line end
    if (!last) ++lines;
  }
  const bool whole = lines < kExcerptLines && fileLength < int64_t{kExcerptBytes};
  // The extra byte carries the terminating NUL along.
  if (!whole) std::memmove(tail, tail + cut, length - cut + 1);
  ExpandLineEndsToCrLf(Bytes(tail), kExcerptBufferSize);
  return whole;
}

void DecodeExcerpts(char* head, char* tail, bool preferWindowsText, int utf16Kind,
                    bool recognizeUnicode) {
  if (IsUtf16Kind(utf16Kind)) return;  // decoded as read
  // UTF-8 as the loader recognises it, before the three-way guess.
  for (char* excerpt : {head, tail}) {
    if (!recognizeUnicode) break;
    const UnicodeRecognition u = RecognizeUnicode(Bytes(excerpt), Length(excerpt));
    if (u.kind == kUtf8) {
      DecodeCrLfStringInPlace(kUtf8, Bytes(head));
      DecodeCrLfStringInPlace(kUtf8, Bytes(tail));
      return;
    }
    if (u.kind >= 0) break;  // a mark the reader did not take: no UTF-8
  }
  DetectionResult result = Detect(head, preferWindowsText);
  if (GuessOf(result) == 0) result = Detect(tail, preferWindowsText);
  // One kind decodes both excerpts although it may rest on only one of them, so head and tail
  // never appear in different encodings.
  const EncodingKind kind = GuessedKind(result);
  DecodeCrLfStringInPlace(kind, Bytes(head));
  DecodeCrLfStringInPlace(kind, Bytes(tail));
}
