/*
 * Finds the thousands separator of the user's locale and groups numbers with it. The environment
 * gives a locale name, the name gives a separator text, and the text is reduced to one character;
 * a step that yields nothing usable leaves the caller's character alone.
 */
#include "settings/thousands_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kGroupDigits = 3;

// The locale name the numeric category resolves to, as setlocale would find it.
std::string NumericLocaleName() {
  // The first variable that is set and not empty wins, so an empty LC_ALL falls through to
  // LC_NUMERIC.
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') return value;
  }
  return {};
}

bool IsUnconfigured(const std::string& name) {
  return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

}  // namespace

void SeparatorFromLocaleText(const std::string& text, char& separator) {
  if (text.empty()) {
    // The unsigned cast keeps bytes from 0x80 up out of the ASCII case where char is signed.
    separator = '\0';
  } else if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80) {
    separator = text[0];
  } else if (text == "\u00A0" || text == "\u202F" || text == "\u2009" || text == "\u2007") {
    separator = ' ';
  } else if (text == "\u2019") {
    separator = '\'';
  }
}

void ReadThousandsSeparatorOf(const std::string& localeName, char& separator) {
  if (IsUnconfigured(localeName)) return;
  locale_t locale = ::newlocale(LC_NUMERIC_MASK, localeName.c_str(), static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return;
  const char* text = ::nl_langinfo_l(THOUSEP, locale);
  // The text belongs to the locale object, so it is used before that object is freed.
  SeparatorFromLocaleText(text != nullptr ? text : "", separator);
  ::freelocale(locale);
}

void ReadThousandsSeparator(char& separator) {
  ReadThousandsSeparatorOf(NumericLocaleName(), separator);
}

void FormatGrouped(int32_t number, char separator, std::string& output) {
  output.clear();
  if (number < 0) return;
  // Least significant digit first, then reversed.
  int digits = 0;
  do {
    // 1234 is built as "432,1" and reversed to "1,234"; the check before each digit avoids a
    // leading separator.
    if (digits > 0 && digits % kGroupDigits == 0 && separator != '\0') output += separator;
    output += static_cast<char>('0' + number % 10);
    number /= 10;
    ++digits;
  } while (number > 0);
  std::reverse(output.begin(), output.end());
}
