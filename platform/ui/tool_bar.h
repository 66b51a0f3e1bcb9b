#pragma once
// CToolBar: a QToolBar of the frame's command actions, their pictures taken
// in order from a strip of 16 x 15 images (the toolbar bitmap); an id of 0
// is a separator. A button shows its command's prompt in the status bar
// while the pointer is on it; there are no tooltips.

#include <QImage>
#include <QToolBar>

#include "platform/ui/control_bar.h"
#include "res/resource_ids.h"

class CToolBar : public QToolBar, public CControlBar {
 public:
  explicit CToolBar(QWidget* parent = nullptr);

  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_TOOLBAR);
  // The image strip of bitmap resource `resourceId`.
  BOOL LoadBitmap(UINT resourceId);
  // Needs Create and LoadBitmap first; FALSE when there are more buttons than
  // images.
  BOOL SetButtons(const UINT* ids, int count);

  // A button's point has its command's topic, the rest none.
  LRESULT OnHelpHitTest(CPoint point) override;

 protected:
  bool event(QEvent* event) override;
  // Swallows the buttons' tooltips.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QImage m_strip;
};

// The toolbar bitmap `resourceId` as one image strip, empty when missing.
QImage LoadToolbarBitmap(UINT resourceId);
