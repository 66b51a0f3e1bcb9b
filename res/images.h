#pragma once
// Pictures of the program as XPM data (plain strings, read by the UI layer):
// the toolbar bitmap as its eight 16 x 15 images in button order, the main
// icon and the cursors, 32 x 32 each with their hot spots.

#include <cstdint>

struct ImageResource {
  uint32_t id;
  const char* const* xpm;
  int hotX, hotY;  // cursors only
};

constexpr int kToolbarImageCount = 8;
constexpr int kToolbarImageWidth = 16;
constexpr int kToolbarImageHeight = 15;

// Image `index` of toolbar bitmap `id`, or null.
const char* const* ToolbarImage(uint32_t id, int index);
const ImageResource* FindIconResource(uint32_t id);
const ImageResource* FindCursorResource(uint32_t id);
