// The one-pass UTF-8 check against the toolkit's own decoder, which judged
// another program's raw clipboard bytes before: every sequence of one and two
// bytes, every three- and four-byte sequence whose later bytes lie at the
// edges of the byte ranges, around ASCII of every length up to past a word.

#include "platform/ui/utf8_validity.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <QStringDecoder>
#include <cstring>
#include <random>
#include <string>

namespace {

bool ToolkitTakesAsUtf8(const std::string& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString ignored = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
  return !decoder.hasError();
}

// Bytes at the edges of the ranges of leads, continuations and the limits on
// second bytes (overlong forms, surrogates, U+10FFFF).
const uint8_t kEdges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                          0xC1, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};

void ExpectAgrees(const std::string& bytes) {
  ASSERT_EQ(IsValidUtf8(bytes.data(), bytes.size()), ToolkitTakesAsUtf8(bytes))
      << testing::PrintToString(bytes);
}

TEST(IsValidUtf8, AgreesWithTheToolkitOnOneAndTwoBytes) {
  for (int a = 0; a < 256; ++a) {
    ExpectAgrees(std::string(1, char(a)));
    for (int b = 0; b < 256; ++b) ExpectAgrees({char(a), char(b)});
  }
}

TEST(IsValidUtf8, AgreesWithTheToolkitOnThreeBytes) {
  for (int a = 0xC0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      for (uint8_t c : kEdges) ExpectAgrees({char(a), char(b), char(c)});
    }
  }
}

TEST(IsValidUtf8, AgreesWithTheToolkitOnFourBytes) {
  for (int a = 0xE0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      for (uint8_t c : kEdges) {
        for (uint8_t d : kEdges) ExpectAgrees({char(a), char(b), char(c), char(d)});
      }
    }
  }
}

TEST(IsValidUtf8, AgreesWithTheToolkitAroundAsciiOfEveryLength) {
  for (size_t before = 0; before <= 17; ++before) {
    for (size_t after : {0, 1, 8, 9}) {
      for (uint8_t a : kEdges) {
        if (a < 0x80) continue;
        for (uint8_t b : kEdges) {
          for (uint8_t c : kEdges) {
            ExpectAgrees(std::string(before, 'a') + char(a) + char(b) + char(c) +
                         std::string(after, 'z'));
          }
        }
      }
    }
  }
}

TEST(IsValidUtf8, AgreesWithTheToolkitOnRandomMixtures) {
  const std::string pieces[] = {"a",
                                "abcdefgh",
                                "\xE6\xBC\xA2",
                                "\xC3\xA9",
                                "\xF0\x9F\x98\x80",
                                "\xED\x9F\xBF",
                                "\xEF\xBF\xBF",
                                "\xF4\x8F\xBF\xBF",
                                "\x80",
                                "\xE6\xBC",
                                "\xF0\x9F\x98",
                                "\xC0\x80",
                                "\xED\xA0\x80",
                                "\xF8\x88\x80\x80\x80"};
  std::mt19937 random(11);
  std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1), count(1, 12);
  for (int i = 0; i < 20000; ++i) {
    std::string bytes;
    for (size_t n = count(random); n > 0; --n) bytes += pieces[piece(random)];
    ExpectAgrees(bytes);
  }
}

// Past 4 GB, beyond the 32-bit lengths the scan takes: untouched anonymous
// pages read as NUL (ASCII) without taking memory. Each row puts its bytes
// across a gigabyte or 4 GB, or at the text's end.
TEST(IsValidUtf8, JudgesATextBeyondFourGigabytesAsAWhole) {
  constexpr size_t kGigabyte = size_t{1} << 30;
  constexpr size_t kSize = 4 * kGigabyte + 3;
  struct Row {
    const char* name;
    size_t at;
    std::string bytes;
    bool valid;
  };
  const Row rows[] = {
      {"ascii only", 0, "", true},
      {"a sequence across a gigabyte", kGigabyte - 1, "\xC3\xA9", true},
      {"a sequence across 4 GB", 4 * kGigabyte - 2, "\xE6\xBC\xA2", true},
      {"a sequence cut before a gigabyte", kGigabyte - 2, "\xE6\xBC", false},
      {"a stray byte after a gigabyte", 2 * kGigabyte + 5, "\x80", false},
      {"a sequence cut by the end", kSize - 2, "\xE6\xBC", false},
  };
  void* map = mmap(nullptr, kSize, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(map, MAP_FAILED);
  auto* text = static_cast<char*>(map);
  for (const Row& row : rows) {
    std::memcpy(text + row.at, row.bytes.data(), row.bytes.size());
    EXPECT_EQ(IsValidUtf8(text, kSize), row.valid) << row.name;
    std::memset(text + row.at, 0, row.bytes.size());
  }
  munmap(map, kSize);
}

}  // namespace
