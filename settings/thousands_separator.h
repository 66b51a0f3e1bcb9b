#pragma once
// The user's thousands separator, taken from the locale, and numbers grouped
// with it.

#include <cstdint>
#include <string>

// Sets `separator` to the locale's thousands separator (LC_ALL, LC_NUMERIC,
// LANG). Without a configured locale (unset, "C", "POSIX", "C.*") it stays
// as it was; callers start from ','. The process's own locale is not changed.
void ReadThousandsSeparator(char& separator);

// The same for a named locale; one that cannot be loaded leaves `separator`.
void ReadThousandsSeparatorOf(const std::string& localeName, char& separator);

// Turns a locale's separator text into one character: an ASCII character
// stays; the usual space characters (no-break, narrow no-break, thin,
// figure space) become ' '; the right single quotation mark becomes '\'';
// empty gives '\0' (no grouping); any other text leaves `separator`.
void SeparatorFromLocaleText(const std::string& text, char& separator);

// `number` in decimal with `separator` between groups of three digits; "0"
// for 0; empty for a negative number; no grouping when `separator` is '\0'.
void FormatGrouped(int32_t number, char separator, std::string& output);
