/*
 * Keeps the program's toolbar pictures, icon and cursors as XPM text and hands them out by
 * resource id. The first string of a picture gives width, height, number of colours and characters
 * per pixel; the colour lines follow, then one string per pixel row. The toolbar pictures are
 * reached by position through ToolbarImage(), while icons and cursors sit in tables of
 * ImageResource rows that FindIconResource() and FindCursorResource() search with the shared
 * Find(). Results point into constant data that lasts as long as the program, and an unknown id or
 * position gives null.
 */
#include "res/images.h"

#include <iterator>

#include "res/resource_ids.h"

namespace {
// The toolbar images, 16 x 15 each, in button order; one palette of the
// standard sixteen colours, "None" showing the button face.
// open
const char* const kToolbarOpen[] = {
    "16 15 3 1",        "  c None",         ". c #000000",      "y c #FFFF00",
    "                ", "                ", "                ", "  ....          ",
    " ............   ", " .yyyyyyyyyy.   ", " .yyyyyyyyyy.   ", " .yy............",
    " .y.yyyyyyyyyyy.", " .y.yyyyyyyyyy. ", " ..yyyyyyyyyyy. ", " ..yyyyyyyyyy.  ",
    " .yyyyyyyyyyy.  ", " ............   ", "                ",
};

// convert and save as
const char* const kToolbarSave[] = {
    "16 15 6 1",        "  c None",         ". c #000000",      "w c #FFFFFF",
    "g c #C0C0C0",      "d c #808080",      "n c #000080",      "                ",
    " .............. ", " .n.wwwwwwww.n. ", " .n.wddddddw.n. ", " .n.wwwwwwww.n. ",
    " .n.wddddddw.n. ", " .n..........n. ", " .nnnnnnnnnnnn. ", " .nnnnnnnnnnnn. ",
    " .nn........nn. ", " .nn.ggggng.nn. ", " .nn.ggggng.nn. ", " .nn.ggggng.nn. ",
    " .............. ", "                ",
};

// copy
const char* const kToolbarCopy[] = {
    "16 15 4 1",        "  c None",         ". c #000000",      "w c #FFFFFF",
    "d c #808080",      "                ", " ........       ", " .wwwwww.       ",
    " .wddddw.       ", " .wwww........  ", " .wddd.wwwwww.  ", " .wwww.wddddw.  ",
    " .wddd.wwwwww.  ", " .wwww.wddddw.  ", " .wwww.wwwwww.  ", " ......wddddw.  ",
    "      .wwwwww.  ", "      .wwwwww.  ", "      ........  ", "                ",
};

// paste
const char* const kToolbarPaste[] = {
    "16 15 6 1",        "  c None",         ". c #000000",      "w c #FFFFFF",
    "g c #C0C0C0",      "d c #808080",      "o c #808000",      "                ",
    "   ......       ", " ...gggg...     ", " .o......o.     ", " .oooooooo.     ",
    " .oooo......... ", " .oooo.wwwwwww. ", " .oooo.wdddddw. ", " .oooo.wwwwwww. ",
    " .oooo.wdddddw. ", " .oooo.wwwwwww. ", " .oooo.wdddddw. ", " .oooo.wwwwwww. ",
    " ......wwwwwww. ", "      ......... ",
};

// select all
const char* const kToolbarSelall[] = {
    "16 15 4 1",        "  c None",         ". c #000000",      "w c #FFFFFF",
    "n c #000080",      "  ...........   ", "  .wwwwwwwww.   ", "  .nnnnnnnnn.   ",
    "  .nwwwwwwwn.   ", "  .nnnnnnnnn.   ", "  .nwwwwwnnn.   ", "  .nnnnnnnnn.   ",
    "  .nwwwwwwwn.   ", "  .nnnnnnnnn.   ", "  .nwwwwwwnn.   ", "  .nnnnnnnnn.   ",
    "  .nwwwwnnnn.   ", "  .nnnnnnnnn.   ", "  .wwwwwwwww.   ", "  ...........   ",
};

// find
const char* const kToolbarFind[] = {
    "16 15 6 1",        "  c None",         ". c #000000",      "w c #FFFFFF",
    "d c #808080",      "c c #00FFFF",      "m c #800000",      " ..........     ",
    " .wwwwwwww.     ", " .wddddddw.     ", " .wwwwwwww.     ", " .wddddddw.     ",
    " .wwwwwww...    ", " .wddddd.ccc.   ", " .wwwww.ccccc.  ", " .wdddd.ccccc.  ",
    " .wwwww.ccccc.  ", " .wddddd.ccc.   ", " .wwwwwww...mm  ", " ..........  mm ",
    "              mm", "                ",
};

// launch the external editor
const char* const kToolbarEditor[] = {
    "16 15 6 1",        "  c None",         ". c #000000",      "w c #FFFFFF",
    "d c #808080",      "y c #FFFF00",      "r c #FF0000",      "              . ",
    " .......... ..y ", " .wwwwwwww...y  ", " .wddddddw..y   ", " .wwwwwww..y    ",
    " .wddddd..y     ", " .wwwww..y.     ", " .wddd..yw.     ", " .www.yyww.     ",
    " .wdddrddw.     ", " .wwwrrwww.     ", " .wdd.dddw.     ", " .wwwwwwww.     ",
    " .wwwwwwww.     ", " ..........     ",
};

// context help
const char* const kToolbarHelp[] = {
    "16 15 4 1",        "  c None",         ". c #000000",      "w c #FFFFFF",
    "n c #000080",      ".               ", "..              ", ".w.             ",
    ".ww.            ", ".www.      nnn  ", ".wwww.    n   n ", ".wwwww.       n ",
    ".wwwwww.     n  ", ".www....    n   ", ".ww.w.w         ", ". .   .     n   ",
    " .    .         ", "       ..       ", "                ", "                ",
};

// the program: a page of text
const char* const kMainIcon[] = {
    "32 32 6 1",
    "  c None",
    ". c #000000",
    "g c #C0C0C0",
    "n c #000080",
    "r c #C00000",
    "w c #FFFFFF",
    "                                ",
    "    ..................          ",
    "    .wwwwwwwwwwwwwwww.g         ",
    "    .wwrrrrwwwwwwwwww.gg        ",
    "    .wwrrrrwwwwwwwwww.ggg       ",
    "    .wwrrrrwwwwwwwwww.gggg      ",
    "    .wwrrrrwwwwwwwwww......     ",
    "    .wwwwwwwwwwwwwwwwwwwww.     ",
    "    .wwwwwwwwwwwwwwwwwwwww.     ",
    "    .wwnnnnnnnnnnnnnnnnnww.     ",
    "    .wwnnnnnnnnnnnnnnnnnww.     ",
    "    .wwnnnnnnnnnnnnnnnnnww.     ",
    "    .wwnnnnnnnnnnnnnnnnnww.     ",
    "    .wwwwwwwwwwwwwwwwwwwww.     ",
    "    .wwwwwwwwwwwwwwwwwwwww.     ",
    "    .wwwwwwwwwwwwwwwwwwwww.     ",
    "    .ww............wwwwwww.     ",
    "    .wwwwwwwwwwwwwwwwwwwww.     ",
    "    .wwwwwwwwwwwwwwwwwwwww.     ",
    "    .ww.................ww.     ",
    "    .wwwwwwwwwwwwwwwwwwwww.     ",
    "    .wwwwwwwwwwwwwwwwwwwww.     ",
    "    .ww............wwwwwww.     ",
    "    .wwwwwwwwwwwwwwwwwwwww.     ",
    "    .wwwwwwwwwwwwwwwwwwwww.     ",
    "    .ww.................ww.     ",
    "    .wwwwwwwwwwwwwwwwwwwww.     ",
    "    .wwwwwwwwwwwwwwwwwwwww.     ",
    "    .ww............wwwwwww.     ",
    "    .wwwwwwwwwwwwwwwwwwwww.     ",
    "    .......................     ",
    "                                ",
};

// the margin: an arrow pointing up and to the right
const char* const kMarginCursor[] = {
    "32 32 3 1",
    "  c None",
    ". c #000000",
    "w c #FFFFFF",
    "            .                   ",
    "           ..                   ",
    "          .w.                   ",
    "         .ww.                   ",
    "        .www.                   ",
    "       .wwww.                   ",
    "      .wwwww.                   ",
    "     .wwwwww.                   ",
    "    .wwwwwww.                   ",
    "   .wwwwwwww.                   ",
    "  .wwwwwwwww.                   ",
    " .....wwwwww.                   ",
    "     .ww.www.                   ",
    "    .ww. .ww.                   ",
    "    .ww.  .w.                   ",
    "   .ww.    ..                   ",
    "   .ww.     .                   ",
    "  .ww.                          ",
    "  .ww.                          ",
    "   ..                           ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

// split between rows
const char* const kRowSplitCursor[] = {
    "32 32 3 1",
    "  c None",
    ". c #000000",
    "w c #FFFFFF",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "               .                ",
    "              .w.               ",
    "             .www.              ",
    "            .wwwww.             ",
    "           .wwwwwww.            ",
    "           ...www...            ",
    "             .www.              ",
    "             .www.              ",
    "  ...........................   ",
    "  .wwwwwwwwwwwwwwwwwwwwwwwww.   ",
    "  ...........................   ",
    "  .wwwwwwwwwwwwwwwwwwwwwwwww.   ",
    "  ...........................   ",
    "             .www.              ",
    "             .www.              ",
    "           ...www...            ",
    "           .wwwwwww.            ",
    "            .wwwww.             ",
    "             .www.              ",
    "              .w.               ",
    "               .                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

// split between columns
const char* const kColumnSplitCursor[] = {
    "32 32 3 1",
    "  c None",
    ". c #000000",
    "w c #FFFFFF",
    "                                ",
    "                                ",
    "             .....              ",
    "             .w.w.              ",
    "             .w.w.              ",
    "             .w.w.              ",
    "             .w.w.              ",
    "             .w.w.              ",
    "             .w.w.              ",
    "             .w.w.              ",
    "             .w.w.              ",
    "         ..  .w.w.  ..          ",
    "        .w.  .w.w.  .w.         ",
    "       .ww....w.w....ww.        ",
    "      .wwwwww.w.w.wwwwww.       ",
    "     .wwwwwww.w.w.wwwwwww.      ",
    "      .wwwwww.w.w.wwwwww.       ",
    "       .ww....w.w....ww.        ",
    "        .w.  .w.w.  .w.         ",
    "         ..  .w.w.  ..          ",
    "             .w.w.              ",
    "             .w.w.              ",
    "             .w.w.              ",
    "             .w.w.              ",
    "             .w.w.              ",
    "             .w.w.              ",
    "             .w.w.              ",
    "             .w.w.              ",
    "             .....              ",
    "                                ",
    "                                ",
    "                                ",
};

// both split bars
const char* const kBothSplitCursor[] = {
    "32 32 3 1",
    "  c None",
    ". c #000000",
    "w c #FFFFFF",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "               .                ",
    "              .w.               ",
    "             .www.              ",
    "            .wwwww.             ",
    "           .wwwwwww.            ",
    "           ...www...            ",
    "             .www.              ",
    "        ..   .www.   ..         ",
    "       .w.   .www.   .w.        ",
    "      .ww.............ww.       ",
    "     .wwwwwwwwwwwwwwwwwww.      ",
    "    .wwwwwwwwwwwwwwwwwwwww.     ",
    "     .wwwwwwwwwwwwwwwwwww.      ",
    "      .ww.............ww.       ",
    "       .w.   .www.   .w.        ",
    "        ..   .www.   ..         ",
    "             .www.              ",
    "           ...www...            ",
    "           .wwwwwww.            ",
    "            .wwwww.             ",
    "             .www.              ",
    "              .w.               ",
    "               .                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
    "                                ",
};

// The place in this list is the button index that ToolbarImage() takes: 0 is the open picture, 5
// the find picture and 7 context help. Moving an entry therefore gives its picture to another
// button. Only the address of each picture's first string is kept, so the number of strings is
// lost here and a reader has to work it out from the picture's header. For "16 15 3 1" that is 1
// header, 3 colours and 15 rows, 19 strings in all, so the header has to change whenever a row or
// colour is added or removed.
constexpr const char* const* kToolbarImages[] = {
    kToolbarOpen,   kToolbarSave, kToolbarCopy,   kToolbarPaste,
    kToolbarSelall, kToolbarFind, kToolbarEditor, kToolbarHelp,
};
// ToolbarImage() checks its index against kToolbarImageCount and not against the array, so the two
// must agree. With a picture too few, the last allowed index would read past the end; with one too
// many, the last picture could never be fetched. Either case stops the build here, so the eight
// entries and the constant have to change together.
static_assert(std::size(kToolbarImages) == kToolbarImageCount);

// The one icon has the same id, IDR_MAINFRAME, that ToolbarImage() accepts for the toolbar. That
// is no clash, because each kind of resource has its own lookup and an id has to be unique only
// within its table. The About box template names this id for its icon too, so a change of id has
// to be made there as well. The two numbers matter for cursors, where they give the point of the
// picture that does the pointing; the icon has 0 for both.
constexpr ImageResource kIcons[] = {
    {IDR_MAINFRAME, kMainIcon, 0, 0},
};

// The split cursors point at their centre.
constexpr ImageResource kCursors[] = {
    {IDC_MARGIN, kMarginCursor, 12, 0},
    {AFX_IDC_SMALLARROWS, kBothSplitCursor, 15, 15},
    {AFX_IDC_HSPLITBAR, kColumnSplitCursor, 15, 15},
    {AFX_IDC_VSPLITBAR, kRowSplitCursor, 15, 15},
};

// Searches the rows from `first` up to but not including `last` and gives the address of the first
// one with the id. The result points into the caller's table, not at a copy, so it stays valid as
// long as that table does; for the two tables here that is the whole run of the program. An empty
// range ends at once with null, and of two rows with one id the second would never be found.
const ImageResource* Find(const ImageResource* first, const ImageResource* last, uint32_t id) {
  for (; first != last; ++first) {
    if (first->id == id) return first;
  }
  return nullptr;
}

}  // namespace

// Unlike the two lookups below, this gives the XPM strings themselves, without an ImageResource
// around them, because the position alone picks the picture. The caller must test for null before
// reading the header string.
const char* const* ToolbarImage(uint32_t id, int index) {
  // Both ends have to be tested before the array is indexed: `index` is signed, so -1 must be
  // turned away as well as 8, the first position past the end. IDR_MAINFRAME is the only toolbar
  // known here, so with another id even a position from 0 to 7 gives null.
  if (id != IDR_MAINFRAME || index < 0 || index >= kToolbarImageCount) return nullptr;
  return kToolbarImages[index];
}

// The bounds come from the array itself, so an icon added to kIcons is found without a change
// here. With the single row in the table, every id but IDR_MAINFRAME gives null.
const ImageResource* FindIconResource(uint32_t id) {
  return Find(std::begin(kIcons), std::end(kIcons), id);
}

// The row found carries the picture and its hot spot. For IDC_MARGIN that is (12, 0), because the
// arrow's tip is the only pixel in the top row and has twelve blanks before it; the split cursors
// use (15, 15). Redrawing a picture means checking these numbers again. The split names follow the
// direction of dragging, not the line of the bar: AFX_IDC_HSPLITBAR gets the picture with arrows
// to left and right, for a bar between columns, and AFX_IDC_VSPLITBAR the one with arrows up and
// down.
const ImageResource* FindCursorResource(uint32_t id) {
  return Find(std::begin(kCursors), std::end(kCursors), id);
}
