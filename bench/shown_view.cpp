/*
 * Brings up a document and its view step by step, then drains the pending events so the timed
 * loops don't inherit them; OffscreenApp must have run first, since Qt widgets need a
 * QApplication.
 */
#include "bench/shown_view.h"

#include <cstdlib>
#include <cstring>

#include "codec/encoding_kind.h"
#include "platform/core/global_memory.h"
#include "res/resource_ids.h"

QApplication& OffscreenApp(const char* programName) {
  static QApplication* const app = [programName] {
    // Must come before the QApplication is made, which reads it; the 0 keeps a platform already
    // set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QApplication keeps referring to argc and argv, so both must live as long as it does.
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(programName), nullptr};
    return new QApplication(argc, argv);
  }();
  return *app;
}

ShownView::ShownView(const std::vector<uint8_t>& text, int width, int height) {
  host.openRequest.encodingMode = kShiftJis;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, uint32_t(text.size()));
  std::memcpy(GlobalLock(block), text.data(), text.size());
  GlobalUnlock(block);
  if (!doc.LoadText(block, uint32_t(text.size()))) std::abort();
  view = std::make_unique<CNomikaView>();
  CCreateContext context;
  context.m_pCurrentDoc = &doc;
  if (!view->Create(AFX_IDW_PANE_FIRST, &context)) std::abort();
  view->resize(width, height);
  view->show();
  view->OnInitialUpdate();
  view->OnActivateView(TRUE, view.get(), nullptr);
  QCoreApplication::processEvents();
}
