/*
 * A version text is read as two numbers around a dot and compared with a minimum; what follows the
 * second number is ignored.
 */
#include "app/runtime_version.h"

#include <cctype>
#include <climits>

namespace {

// Reads decimal digits at `p`; false without any or when they overflow.
bool ReadNumber(const char*& p, int& value) {
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  value = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    const int digit = *p++ - '0';
    // Tested before multiplying, so the int cannot overflow: 2147483647 is accepted, 2147483648 is
    // refused.
    if (value > (INT_MAX - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return true;
}

}  // namespace

bool IsRuntimeVersionSupported(const char* runtime, int minMajor, int minMinor) {
  if (!runtime) return false;
  const char* p = runtime;
  int major = 0, minor = 0;
  if (!ReadNumber(p, major) || *p++ != '.' || !ReadNumber(p, minor)) return false;
  // With minimum 5.15, 6.2 passes and 5.9 does not.
  return major > minMajor || (major == minMajor && minor >= minMinor);
}
