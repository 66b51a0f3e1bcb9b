#pragma once
// Whether bytes are well-formed UTF-8 as the toolkit's decoder judges them:
// the codec's scan (no overlong forms, surrogates or code points above
// U+10FFFF), and no sequence cut short at the end.

#include <cstddef>
#include <string>

bool IsValidUtf8(const char* bytes, size_t count);
inline bool IsValidUtf8(const std::string& bytes) {
  return IsValidUtf8(bytes.data(), bytes.size());
}
