#pragma once
// CStatusBar: a QStatusBar of panes along the bottom of a frame, each a
// QLabel keyed by its id (0 for the message pane; the label's property
// kPaneIdProperty holds it). A pane has a style (SBPS_) and a width in
// pixels of its text; its frame comes on top, and Qt's spacing separates
// the panes, so a pane of width 0 without borders only widens the gap
// between its neighbours. The stretching pane (SBPS_STRETCH, the message
// pane by default) takes the width left over. A disabled pane
// (SBPS_DISABLED) shows no text. Texts are UTF-8, in the stock system font.

#include <QStatusBar>
#include <string>
#include <vector>

#include "platform/ui/control_bar.h"
#include "res/resource_ids.h"

class QLabel;

inline constexpr char kPaneIdProperty[] = "paneId";

class CStatusBar : public QStatusBar, public CControlBar {
 public:
  explicit CStatusBar(QWidget* parent = nullptr);

  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_STATUS_BAR);
  // One pane per id; a nonzero id's pane shows the string of that id and is
  // as wide as it. FALSE (and the panes unchanged) when a string is missing.
  BOOL SetIndicators(const UINT* ids, int count);

  int GetCount() const { return static_cast<int>(m_panes.size()); }
  UINT GetItemID(int index) const;
  int CommandToIndex(UINT id) const;
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  // Width in pixels of `text` in the bar's font, as SetIndicators measures
  // an indicator's string.
  int GetTextWidth(const std::string& text) const;
  UINT GetPaneStyle(int index) const;
  void SetPaneStyle(int index, UINT style);
  std::string GetPaneText(int index) const;
  // A changed label repaints itself (at once with UpdateWindow).
  BOOL SetPaneText(int index, const std::string& text);

  // Update handlers of the panes with nonzero ids; a pane without one is
  // left as it is.
  void OnUpdateCmdUI(CCmdTarget* target) override;

 private:
  struct Pane {
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    std::string text;
    QLabel* label = nullptr;
  };
  // The pane takes the style; its label follows.
  void Restyle(Pane& pane, UINT style);
  // The label's frame, width and text from the pane.
  void ShowPane(const Pane& pane);
  void ShowText(const Pane& pane);
  // The labels in the bar in order, the stretching ones stretched.
  void PlacePanes();

  std::vector<Pane> m_panes;
};
