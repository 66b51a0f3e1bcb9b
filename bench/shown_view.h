#pragma once
// A main view showing a text on the offscreen platform, for the view
// benchmarks: the text loaded as Shift_JIS through the document's pipeline,
// the view made, sized, shown and active.

#include <QApplication>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/headless_document_host.h"
#include "document/nomika_doc.h"
#include "view/nomika_view.h"

// The process's one application on the offscreen platform.
QApplication& OffscreenApp(const char* programName);

struct ShownView {
  HeadlessDocumentHost host;
  CNomikaDoc doc{host};
  std::unique_ptr<CNomikaView> view;

  // Aborts when the text cannot be loaded or the view not made.
  ShownView(const std::vector<uint8_t>& text, int width, int height);
};
