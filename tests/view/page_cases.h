#pragma once
// Pages that exercise every part of the row drawing: tabs, half-width kana,
// double-byte characters, a selection across lines, the page's right and
// bottom edges, a scrolled page and a partly visible last row.

#include <ostream>
#include <string>
#include <vector>

#include "document/text_pos.h"

struct PageCase {
  const char* name;
  std::string text;
  int wrap, tabs;
  bool paintBkgnd;
  int width, height;
  DisplayPos anchor, end;
  int scrollColumns, scrollLines;  // steps right and down after showing
};

inline void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

inline std::vector<PageCase> PageCases() {
  const std::string tabs = "a\tb\tc\n\t\tx\nab\tcd\tef\n";
  const std::string kana = "\xB1\xB2\xB3\xB4\xB5 \xB6\xC0\xB6\xC5\n\xDE\xDF\xA1\xA2\xA3\n";
  const std::string mixed = "abc\t\x82\xA0\x82\xA2\xB1\xB2 end\nnext \xB3\xB4 line\nlast\n";
  const std::string wide = std::string(25, 'M') + "\nM\n";
  std::string many;
  for (int i = 0; i < 40; ++i) {
    many += std::to_string(i) + "\t\xB6\xC0\xB6\xC5 \x82\xA0\x82\xA2 row\n";
  }
  return {
      {"Tabs", tabs, 40, 8, true, 400, 200, {}, {}, 0, 0},
      {"HalfWidthKana", kana, 30, 4, true, 300, 120, {}, {}, 0, 0},
      {"SelectionAcrossLines", mixed, 30, 4, true, 320, 120, {2, 0}, {7, 1}, 0, 0},
      {"SelectionToTheEnd", "ab\ncd\n\nef\n", 20, 8, false, 300, 120, {1, 0}, {0, 4}, 0, 0},
      {"PageEdgeInAWideWindow", wide, 12, 8, true, 400, 200, {3, 0}, {12, 0}, 0, 0},
      {"ScrolledRightAndDown", many, 60, 8, true, 220, 150, {5, 3}, {9, 8}, 4, 6},
      {"PartlyVisibleLastRow", many, 40, 8, true, 300, 77, {0, 1}, {3, 2}, 0, 0},
      {"NoLines", "", 20, 8, true, 200, 100, {}, {}, 0, 0},
  };
}
