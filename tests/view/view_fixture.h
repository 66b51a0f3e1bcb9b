#pragma once
// A CNomikaDoc over a headless host shown in a real CNomikaView on the
// offscreen platform, with a palette whose system colours all differ, and
// the pixels that reached the window read back from its backing store.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QtTest/QTest>
#include <cstring>
#include <memory>
#include <string>

#include "document/headless_document_host.h"
#include "document/nomika_doc.h"
#include "platform/core/global_memory.h"
#include "platform/ui/create_context.h"
#include "res/resource_ids.h"
#include "tests/platform/ui/test_application.h"
#include "view/nomika_view.h"

// The system colours the tests tell apart.
inline void UseTestPalette() {
  QPalette palette = QApplication::palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Base, QColor(255, 250, 235));   // COLOR_WINDOW, not white
    palette.setColor(group, QPalette::Text, QColor(0, 0, 0));         // COLOR_WINDOWTEXT
    palette.setColor(group, QPalette::Dark, QColor(128, 128, 128));   // COLOR_APPWORKSPACE
    palette.setColor(group, QPalette::Highlight, QColor(0, 0, 160));  // COLOR_HIGHLIGHT
    palette.setColor(group, QPalette::HighlightedText, QColor(255, 255, 0));  // COLOR_HIGHLIGHTTEXT
  }
  QApplication::setPalette(palette);
}

// The toolkit's own background of the view's widgets.
inline const QColor kUnpainted(255, 0, 255);

inline QRgb SysRgb(int index) {
  const COLORREF c = GetSysColor(index);
  return qRgb(static_cast<int>(GetRValue(c)), static_cast<int>(GetGValue(c)),
              static_cast<int>(GetBValue(c)));
}

// The view with its line fetches counted.
class TestView : public CNomikaView {
 public:
  using CNomikaView::CNomikaView;
  using CNomikaView::IsBarEnabled;
  // Counts the lines painting asks for.
  const char* GetLineText(int32_t line) override {
    ++lineFetches;
    return CNomikaView::GetLineText(line);
  }
  int lineFetches = 0;
};

class ViewTest : public testing::Test, public WithTestApplication {
 protected:
  ViewTest() { UseTestPalette(); }

  // Loads raw Shift_JIS bytes as the document's text (LF line ends).
  static void Load(CNomikaDoc& doc, const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<uint32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    ASSERT_TRUE(doc.LoadText(block, static_cast<uint32_t>(bytes.size())));
  }

  // A shown, active view of `document` whose widget is width x height.
  std::unique_ptr<TestView> MakeView(CNomikaDoc& document, int width, int height) {
    auto view = std::make_unique<TestView>();
    CCreateContext context;
    context.m_pCurrentDoc = &document;
    EXPECT_TRUE(view->Create(AFX_IDW_PANE_FIRST, &context));
    // Whatever the toolkit fills by itself shows as a colour the view never
    // paints with, so the tests see only the view's own painting.
    QPalette unpainted = view->palette();
    for (auto role : {QPalette::Base, QPalette::Window}) unpainted.setColor(role, kUnpainted);
    view->setPalette(unpainted);
    view->resize(width, height);
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->OnInitialUpdate();
    view->OnActivateView(TRUE, view.get(), nullptr);
    Flush(*view);
    return view;
  }

  // Paints what is invalid now.
  static void Flush(CView& view) {
    view.UpdateWindow();
    QCoreApplication::processEvents();
  }

  // The client area as it is on screen (the window's backing store), so that
  // what scrolling kept counts as much as what was repainted.
  static QImage Screen(CView& view) {
    Flush(view);
    QWidget* client = view.viewport();
    const QPoint at = client->mapTo(client->window(), QPoint(0, 0));
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
        client->window()->winId(), at.x(), at.y(), client->width(), client->height());
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
  }

  // The client area painted from scratch.
  static QImage FreshPaint(CView& view) {
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  HeadlessDocumentHost host;
  CNomikaDoc doc{host};
};

// "line 0\nline 1\n..." : `count` display lines.
inline std::string NumberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}
