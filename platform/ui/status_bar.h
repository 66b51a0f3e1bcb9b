#pragma once
// CStatusBar: a row of panes along the bottom of a frame. Each pane has an
// id (0 for the message pane), a style (SBPS_) and a width in pixels of its
// text area; its borders and the gaps between panes come on top, so a pane
// of width 0 without borders only separates its neighbours. The stretching
// pane (SBPS_STRETCH, the message pane by default) takes the width left
// over. A disabled pane (SBPS_DISABLED) shows no text. Texts are UTF-8,
// drawn in the stock system font.

#include <QWidget>
#include <string>
#include <vector>

#include "platform/ui/control_bar.h"
#include "platform/ui/font.h"
#include "res/resource_ids.h"

class CStatusBar : public QWidget, public CControlBar {
 public:
  explicit CStatusBar(QWidget* parent = nullptr);

  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
              UINT id = AFX_IDW_STATUS_BAR);
  // One pane per id; a nonzero id's pane shows the string of that id and is
  // as wide as it. FALSE (and the panes unchanged) when a string is missing.
  BOOL SetIndicators(const UINT* ids, int count);

  int GetCount() const { return static_cast<int>(m_panes.size()); }
  UINT GetItemID(int index) const;
  int CommandToIndex(UINT id) const;
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  UINT GetPaneStyle(int index) const;
  void SetPaneStyle(int index, UINT style);
  std::string GetPaneText(int index) const;
  // Repaints the pane when the text changed and `update` is set.
  BOOL SetPaneText(int index, const std::string& text, BOOL update = TRUE);
  // The pane's rectangle, borders included.
  void GetItemRect(int index, CRect* rect) const;

  // Update handlers of the panes with nonzero ids; a pane without one is
  // left as it is.
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Pane {
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    std::string text;
  };
  int TextWidth(const std::string& text) const;
  std::vector<CRect> PaneRects() const;

  std::vector<Pane> m_panes;
  CFont* m_font;
};
