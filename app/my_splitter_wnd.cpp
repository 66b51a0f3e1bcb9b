/*
 * Starts a split from the keyboard, passes horizontal scrolling on to the panes and finds the help
 * topic under a point. The split's choice is a plain function of four counts, apart from the
 * window work that carries it out.
 */
#include "app/my_splitter_wnd.h"

#include "platform/ui/sys_metrics.h"
#include "res/resource_ids.h"

// Existing bars come before split boxes, so a splitter already split moves its bar. With 1 row, 1
// column and maxima of 2 and 1, the result is RowSplitBox.
KeyboardSplit ChooseKeyboardSplit(int rows, int cols, int maxRows, int maxCols) {
  if (rows > 1 && cols > 1) return {SplitterHit::SplitBarCrossing, AFX_IDC_SMALLARROWS};
  if (rows > 1) return {SplitterHit::RowSplitBar, AFX_IDC_VSPLITBAR};
  if (cols > 1) return {SplitterHit::ColumnSplitBar, AFX_IDC_HSPLITBAR};
  if (maxRows > 1 && maxCols > 1) return {SplitterHit::BothSplitBoxes, AFX_IDC_SMALLARROWS};
  if (maxRows > 1) return {SplitterHit::RowSplitBox, AFX_IDC_VSPLITBAR};
  if (maxCols > 1) return {SplitterHit::ColumnSplitBox, AFX_IDC_HSPLITBAR};
  return {SplitterHit::None, 0};
}

BOOL MyCSplitterWnd::DoKeyboardSplit() {
  const KeyboardSplit split =
      ChooseKeyboardSplit(GetRowCount(), GetColumnCount(), GetMaxRowCount(), GetMaxColumnCount());
  if (split.hit == SplitterHit::None) return FALSE;
  if (HCURSOR cursor = LoadCursorResource(split.cursorId)) {
    SetCursorWindow(this);
    SetCursor(cursor);
  }
  CRect client;
  GetClientRect(&client);
  CPoint centre(client.Width() / 2, client.Height() / 2);
  // SetCursorPos takes screen coordinates, so the client centre is converted first.
  ClientToScreen(&centre);
  SetCursorPos(centre.x, centre.y);
  StartTracking(split.hit);
  return TRUE;
}

void MyCSplitterWnd::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  // The one column's bar; every row's pane hears of it.
  for (int row = 0; bar && row < GetRowCount(); ++row) GetPane(row)->OnHScroll(code, pos, bar);
}

LRESULT MyCSplitterWnd::OnHelpHitTest(CPoint point) {
  CWnd* child = ChildWindowFromPoint(point);
  if (!child) return 0;
  // A point on no child window yields the splitter itself, which means its own bars and boxes.
  if (child == this) return HID_BASE_COMMAND + ID_WINDOW_SPLIT;
  if (dynamic_cast<CSizeBox*>(child)) return HID_BASE_NCAREAS + HTSIZE;
  const auto* bar = dynamic_cast<CScrollBar*>(child);
  if (!bar) return 0;
  return HID_BASE_NCAREAS + (bar->orientation() == Qt::Vertical ? HTVSCROLL : HTHSCROLL);
}
