#pragma once
// The program's string table. Texts are UTF-8; half-width katakana stay
// half-width (U+FF61 to U+FF9F), so converting a text to code page 932 gives
// back the bytes of the original resource.

#include <cstdint>
#include <string>

#include "res/string_ids.h"

// The text of `id`, or an empty string for an id the table does not hold.
// The reference stays valid for the whole run.
const std::string& LoadString(uint32_t id);

// The text of `id` with every "%1" replaced by `arg`.
std::string FormatMessage1(uint32_t id, const std::string& arg);
// The text of `id` with every "%1" replaced by `arg1` and "%2" by `arg2`.
std::string FormatMessage2(uint32_t id, const std::string& arg1, const std::string& arg2);

// Fields of a document string (IDS_DOCUMENT_STRING), counted from 0.
enum DocStringIndex {
  windowTitle = 0,
  docName = 1,
  fileNewName = 2,
  filterName = 3,
  filterExt = 4,
  regFileTypeId = 5,
  regFileTypeName = 6,
};

// Field `index` of `docString` (fields separated by LF). False with `field`
// emptied when the string has fewer fields.
bool ExtractDocStringField(const std::string& docString, int index, std::string& field);
