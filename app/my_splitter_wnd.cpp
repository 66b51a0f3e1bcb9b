#include "app/my_splitter_wnd.h"

#include <strings.h>

#include "platform/ui/sys_metrics.h"
#include "res/resource_ids.h"

namespace {

constexpr char kScrollBarClass[] = "ScrollBar";

}  // namespace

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
  ClientToScreen(&centre);
  SetCursorPos(centre.x, centre.y);
  StartTracking(split.hit);
  return TRUE;
}

void MyCSplitterWnd::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  if (!bar) return;
  const int col = static_cast<int>(bar->GetDlgCtrlID()) - static_cast<int>(AFX_IDW_HSCROLL_FIRST);
  for (int row = 0; row < GetRowCount(); ++row) {
    if (CWnd* pane = GetPane(row, col)) {
      pane->SendMessage(WM_HSCROLL, MAKELONG(static_cast<WORD>(code), static_cast<WORD>(pos)),
                        reinterpret_cast<LPARAM>(bar));
    }
  }
}

LRESULT MyCSplitterWnd::OnHelpHitTest(CPoint point) {
  CWnd* child = ChildWindowFromPoint(point);
  if (!child) return 0;
  if (child == this) return HID_BASE_COMMAND + ID_WINDOW_SPLIT;
  if (strcasecmp(GetWindowClassName(child).c_str(), kScrollBarClass) != 0) return 0;
  const DWORD style = GetWindowStyle(child);
  if (style & SBS_VERT) return HID_BASE_NCAREAS + HTVSCROLL;
  if (style & SBS_SIZEBOX) return HID_BASE_NCAREAS + HTSIZE;
  return HID_BASE_NCAREAS + HTHSCROLL;
}
