/*
 * Runs the layout once, in the constructor, and hands the same bytes, line starts, wrap and tab
 * width to the class under test and to the reference, so differing answers can't come from
 * differing input.
 */
#pragma once
// A text laid out by LayoutText, owning its bytes and table, with the plain
// reference's view of the same.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/laid_out_text.h"
#include "document/layout.h"
#include "tests/document/reference/reference_layout.h"

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

struct LaidOut {
  std::vector<uint8_t> text;
  OffsetTable table;
  int wrap;
  int tab;

  LaidOut(std::vector<uint8_t> bytes, int wrapColumns, int tabWidth)
      : text(std::move(bytes)), wrap(wrapColumns), tab(tabWidth) {
    EXPECT_TRUE(LayoutText(text.data(), uint32_t(text.size()), wrap, tab, table));
  }
  LaidOut(const std::string& s, int wrapColumns, int tabWidth)
      : LaidOut(Bytes(s), wrapColumns, tabWidth) {}

  // Passes pointers into this object, which has to stay alive while the view is used.
  LaidOutText View() const {
    return LaidOutText(text.data(), uint32_t(text.size()), table.data, table.capacity, wrap, tab);
  }
  // The number of lines is the table's capacity, not its count.
  std::vector<uint32_t> Starts() const { return {table.data, table.data + table.capacity}; }
  reference::Laid Reference() const { return {text, Starts(), wrap, tab}; }
};
