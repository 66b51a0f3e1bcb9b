#pragma once
// CMainFrame: the program's only frame. It carries the toolbar, the status
// bar with the viewer's indicator panes (which the views feed through
// StatusIndicators), and the splitter whose panes are the text views. It
// opens at the placement the settings remember, fitted onto the screen (the
// first instance also records it when it goes), keeps the bars' visibility
// in the settings, names the document in its title only when there is
// something to name, takes dropped files (origin 3), and holds the context
// menu the views pop up.
//
// Panes, left to right: the message pane; a spacer; line-end kind (42);
// encoding (32); a spacer; the active split pane (33); a spacer; top line
// (34); first column (35); a spacer. The spacers (36) are zero-width and
// borderless: they only separate the groups. Pane 33 is enabled, and so
// shows its arrow, only while the splitter shows two rows.
//
// A change of the locale is the "international settings changed"
// notification: the thousands separator of the line pane is read again.
//
// The splitter takes the split command (57653, enabled unless it is already
// tracking) and next and previous pane (57680 F6, 57681 Shift+F6, enabled
// while there are two panes).

#include <string>

#include "app/my_splitter_wnd.h"
#include "app/progress_pane.h"
#include "platform/ui/find_replace_dialog.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/menu.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tool_bar.h"
#include "view/main_frame_services.h"
#include "view/status_indicators.h"

class Settings;

class CMainFrame : public CFrameWnd, public StatusIndicators, public MainFrameServices {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // The class library's LoadFrame at the remembered rectangle, when there is
  // one (see InitialFrameRect), whatever rectangle is given.
  BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CCreateContext* context = nullptr, const CRect& rect = rectDefault) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
  // "ノミカ - title" when the document has display lines or a title other
  // than "無題"; otherwise "ノミカ".
  void OnUpdateFrameTitle(BOOL addToTitle) override;
  // Also stores the bar's new state in ShowToolBar or ShowStatusBar.
  BOOL OnBarCheck(UINT id) override;
  void OnDropFiles(const std::vector<std::string>& files) override;
  // The first instance stores the placement into the settings.
  void OnDestroy() override;
  // The thousands separator again; the active view shows its line with it.
  void OnWinIniChange(const char* section);

  // StatusIndicators.
  void SetLineEndPane(int16_t kind) override;
  void SetEncodingPane(int16_t kind) override;
  void SetSplitPane(CView* view) override;
  void SetLinePane(CView* view, int32_t line, BOOL repaintNow) override;
  void SetColumnPane(CView* view, int16_t column, BOOL repaintNow) override;

  // MainFrameServices (main_frame_find.cpp). At most one find dialog lives,
  // from the first Find until the user closes it; each of its Find Next goes
  // to the active view's DoFind.
  BOOL ShowFindDialog(const std::string& seed) override;
  void SetOpenRequest(int16_t origin, int16_t encodingMode) override;
  void OnFindNext(const FindOptions& options);
  CFindReplaceDialog* GetFindDialog() const { return m_pFindDialog; }

  // Menu 110, for the views' right button; null before OnCreate loaded it.
  CMenu* GetContextMenu() override { return m_contextMenu.IsLoaded() ? &m_contextMenu : nullptr; }
  char GetThousandsSeparator() const { return m_thousandsSeparator; }

  CStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;
  MyCSplitterWnd m_wndSplitter;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void OnUpdateIndicator(CCmdUI* cmdUI);
  void OnUpdateSplitIndicator(CCmdUI* cmdUI);
  void OnWindowSplit();
  void OnUpdateWindowSplit(CCmdUI* cmdUI);
  void OnNextPane(UINT id);
  void OnUpdateNextPane(CCmdUI* cmdUI);
  // The text of the pane with `paneId`.
  void SetIndicatorText(UINT paneId, const std::string& text, BOOL repaintNow = FALSE);
  // Makes the encoding pane as wide as the widest kind's name.
  void WidenEncodingPane();

  char m_thousandsSeparator = ',';
  CMenu m_contextMenu;
  QPointer<CFindReplaceDialog> m_pFindDialog;
  // Long work shows its progress in the message pane.
  StatusBarProgress m_progress{m_wndStatusBar};
};

// `rect` made no larger than `screen` and moved, as little as it takes, to
// lie wholly within it; unchanged when `screen` is empty (no screen known).
CRect FitRectOntoScreen(const CRect& rect, const CRect& screen);
// Where the frame opens: the FramePosition setting, fitted onto `screen`,
// when SaveFrameStatus is on and the rectangle has an area (right right of
// left and bottom below top, signed); with a previous instance only the
// fitted size, at a position the system chooses. Otherwise the class
// library's default rectangle.
CRect InitialFrameRect(const Settings& settings, bool previousInstance, const CRect& screen);
