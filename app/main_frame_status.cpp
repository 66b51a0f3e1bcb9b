// CMainFrame: the indicator panes the views and the document feed.

#include "app/main_frame.h"
#include "app/status_pane_text.h"
#include "res/string_ids.h"
#include "res/string_table.h"

namespace {

// Pane texts for the rows of the splitter.
constexpr int kUpperRow = 0;
constexpr int kLowerRow = 1;
constexpr int kSplitRows = 2;

std::string StringOrEmpty(uint32_t id) { return id != 0 ? LoadString(id) : std::string(); }

}  // namespace

// The pane is looked up by id on every call, so callers do not depend on the order of the panes;
// an id with no pane gives a negative index and the text is dropped.
void CMainFrame::SetIndicatorText(UINT paneId, const std::string& text, BOOL repaintNow) {
  const int index = m_wndStatusBar.CommandToIndex(paneId);
  if (index < 0) return;
  m_wndStatusBar.SetPaneText(index, text);
  if (repaintNow) m_wndStatusBar.UpdateWindow();
}

void CMainFrame::SetLineEndPane(int16_t kind) {
  SetIndicatorText(IDS_INDICATOR_LINE_END, StringOrEmpty(LineEndPaneStringId(kind)));
}

void CMainFrame::SetEncodingPane(int16_t kind) {
  SetIndicatorText(IDS_INDICATOR_ENCODING, LoadString(EncodingPaneStringId(kind)));
}

void CMainFrame::SetSplitPane(CView* view) {
  // With the splitter showing two rows, both views may report. Only the active one is heard,
  // otherwise the other would overwrite its values; the line and column panes keep the same rule.
  // A null view is ignored.
  if (!view || view != GetActiveView()) return;
  int row = -1;
  m_wndSplitter.IsChildPane(view, &row);
  // Row 0 gives the upper text and row 1 the lower. For any other row, such as the initial -1, the
  // id is 0 and StringOrEmpty blanks the pane without a string lookup.
  const uint32_t id = row == kUpperRow ? IDS_PANE_UPPER : row == kLowerRow ? IDS_PANE_LOWER : 0;
  SetIndicatorText(IDS_INDICATOR_SPLIT, StringOrEmpty(id));
}

void CMainFrame::SetLinePane(CView* view, int32_t line, BOOL repaintNow) {
  if (!view || view != GetActiveView()) return;
  SetIndicatorText(IDS_INDICATOR_LINE, LinePaneText(line, m_thousandsSeparator), repaintNow);
}

void CMainFrame::SetColumnPane(CView* view, int16_t column, BOOL repaintNow) {
  if (!view || view != GetActiveView()) return;
  SetIndicatorText(IDS_INDICATOR_COLUMN, ColumnPaneText(column), repaintNow);
}

void CMainFrame::OnUpdateIndicator(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }

void CMainFrame::OnUpdateSplitIndicator(CCmdUI* cmdUI) {
  // The arrow only means something while there are two panes.
  cmdUI->Enable(m_wndSplitter.GetRowCount() == kSplitRows);
}
