#pragma once
// Whether bytes are well-formed UTF-8, as the toolkit's UTF-8 decoder judges
// them: no overlong forms, no surrogates, nothing above U+10FFFF, no
// sequence cut short at the end; noncharacters count as valid. One pass with
// no allocation, so a big clipboard text is judged without a decoded copy.

#include <cstddef>
#include <string>

bool IsValidUtf8(const char* bytes, size_t count);
inline bool IsValidUtf8(const std::string& bytes) { return IsValidUtf8(bytes.data(), bytes.size()); }
