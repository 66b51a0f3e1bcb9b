/*
 * Creates and runs the main window. LoadFrame settles the starting rectangle from the saved
 * settings, OnCreate builds the bars and applies their saved visibility, OnCreateClient makes the
 * splitter that holds the views, and OnDestroy writes the placement back. These steps and
 * OnBarCheck share one Settings object, fetched through FrameSettings. The pane commands go to the
 * splitter, the help commands to the base class, and locale changes reach the active view through
 * changeEvent.
 */
#include "app/main_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cassert>
#include <limits>

#include "app/nomika_app.h"
#include "app/status_pane_text.h"
#include "codec/encoding_kind.h"
#include "document/nomika_doc.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/local_file_name.h"
#include "platform/ui/qt_convert.h"
#include "res/resource_ids.h"
#include "res/string_ids.h"
#include "res/string_table.h"
#include "settings/thousands_separator.h"
#include "view/nomika_view.h"

namespace {

const UINT kButtons[] = {
    ID_FILE_OPEN,     ID_FILE_SAVE_AS,    ID_SEPARATOR,    ID_EDIT_COPY, ID_EDIT_PASTE,
    ID_SEPARATOR,     ID_EDIT_SELECT_ALL, ID_SEPARATOR,    ID_EDIT_FIND, ID_SEPARATOR,
    ID_LAUNCH_EDITOR, ID_SEPARATOR,       ID_CONTEXT_HELP,
};

// The spacer's ID occurs several times, so OnCreate finds the spacers by walking over the indexes;
// a lookup by ID could not tell them apart.
const UINT kIndicators[] = {
    ID_SEPARATOR,         IDS_INDICATOR_SPACER, IDS_INDICATOR_LINE_END, IDS_INDICATOR_ENCODING,
    IDS_INDICATOR_SPACER, IDS_INDICATOR_SPLIT,  IDS_INDICATOR_SPACER,   IDS_INDICATOR_LINE,
    IDS_INDICATOR_COLUMN, IDS_INDICATOR_SPACER,
};

// With two rows and one column at most, the window splits into an upper and a lower pane, never
// side by side.
constexpr int kSplitterMaxRows = 2;
constexpr int kSplitterMaxColumns = 1;
constexpr CSize kSplitterMinPane(10, 10);
constexpr DWORD kSplitterStyle =
    WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT;

// Indexes into the values of FramePosition. SavedFrameRect reads and OnDestroy writes by them, so
// a new order would misread placements already saved.
constexpr int kLeft = 0, kTop = 1, kRight = 2, kBottom = 3;

// `size` from a CW_USEDEFAULT origin, wrapping as the coordinates do.
int SizeFromDefault(int size) {
  // A rectangle holds edges, not sizes, so the size is added to the origin to make Width() or
  // Height() give it back. Unsigned arithmetic wraps by definition, where a signed overflow would
  // be undefined.
  return static_cast<int>(static_cast<unsigned>(size) + static_cast<unsigned>(CW_USEDEFAULT));
}

int16_t ClampToInt16(int value) {
  // A coordinate of 40000 becomes 32767; a plain cast would turn it into -25536 and throw the
  // window to the other side.
  return static_cast<int16_t>(std::clamp<int>(value, std::numeric_limits<int16_t>::min(),
                                              std::numeric_limits<int16_t>::max()));
}

// The settings of the application; a frame without a CNomikaApp (never the
// program itself) keeps defaults of its own.
Settings& FrameSettings() {
  if (CNomikaApp* app = GetNomikaApp()) return app->m_settings;
  // Static, so that the returned reference stays valid and later calls see what earlier ones
  // stored.
  static Settings defaults;
  return defaults;
}

bool HasPreviousInstance() {
  CNomikaApp* app = GetNomikaApp();
  return app && app->HasPreviousInstance();
}

// The FramePosition setting as a rectangle.
CRect SavedFrameRect(const Settings& settings) {
  const auto& v = settings.FramePosition.values;
  return CRect(v[kLeft], v[kTop], v[kRight], v[kBottom]);
}

// The available area (less panels and docks) of the screen that shows most
// of `rect`, or of the primary screen when none shows any of it; empty
// without a screen.
CRect AvailableScreenArea(const CRect& rect) {
  const QRect wanted = ToQRect(rect);
  // The primary screen starts with an area of 0, so another one replaces it only by a real
  // overlap. Among equal overlaps the first screen found stays.
  QScreen* best = QGuiApplication::primaryScreen();
  long long bestArea = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    // The overlap is measured on the whole screen, panels included, although the result leaves
    // them out: a window lying under a panel still belongs to that screen.
    const QRect common = screen->geometry().intersected(wanted);
    const long long area = static_cast<long long>(common.width()) * common.height();
    if (area > bestArea) {
      best = screen;
      bestArea = area;
    }
  }
  return best ? ToCRect(best->availableGeometry()) : CRect();
}

}  // namespace

// Shrinks first and moves second. Once the size is cut to the screen's, the upper bound of each
// clamp cannot fall below the lower one, which std::clamp requires. On a screen from 0 to 1920, a
// window from 1800 to 2600 keeps its width of 800 and moves to 1120. An empty screen rectangle, as
// AvailableScreenArea gives without a screen, leaves the window's rectangle as it is.
CRect FitRectOntoScreen(const CRect& rect, const CRect& screen) {
  if (screen.IsRectEmpty()) return rect;
  const int width = std::min(rect.Width(), screen.Width());
  const int height = std::min(rect.Height(), screen.Height());
  const int left = std::clamp(rect.left, screen.left, screen.right - width);
  const int top = std::clamp(rect.top, screen.top, screen.bottom - height);
  return CRect(left, top, left + width, top + height);
}

CRect InitialFrameRect(const Settings& settings, bool previousInstance, const CRect& screen) {
  const CRect saved = SavedFrameRect(settings);
  // A saved rectangle without any area cannot be shown, so it counts as none saved.
  if (settings.SaveFrameStatus.value == 0 || saved.IsRectEmpty()) return CFrameWnd::rectDefault;
  const CRect fitted = FitRectOntoScreen(saved, screen);
  if (!previousInstance) return fitted;
  // Two windows at one place would hide each other: keep only the size.
  return CRect(CW_USEDEFAULT, CW_USEDEFAULT, SizeFromDefault(fitted.Width()),
               SizeFromDefault(fitted.Height()));
}

CMainFrame::CMainFrame() {
  for (UINT id :
       {IDS_INDICATOR_LINE_END, IDS_INDICATOR_ENCODING, IDS_INDICATOR_LINE, IDS_INDICATOR_COLUMN}) {
    AddUpdateHandler(id, &CMainFrame::OnUpdateIndicator);
  }
  AddUpdateHandler(IDS_INDICATOR_SPLIT, &CMainFrame::OnUpdateSplitIndicator);
  AddCommand(ID_WINDOW_SPLIT, &CMainFrame::OnWindowSplit, &CMainFrame::OnUpdateWindowSplit);
  // The range covers both IDs, so one handler serves both directions and reads the direction from
  // the ID it gets.
  AddCommandRange(ID_NEXT_PANE, ID_PREV_PANE, &CMainFrame::OnNextPane);
  AddUpdateHandlerRange(ID_NEXT_PANE, ID_PREV_PANE, &CMainFrame::OnUpdateNextPane);
  AddCommand(ID_HELP_INDEX, &CFrameWnd::OnHelpIndex);
  AddCommand(ID_HELP_USING, &CFrameWnd::OnHelpUsing);
  AddCommand(ID_HELP, &CFrameWnd::OnHelp);
  AddCommand(ID_CONTEXT_HELP, &CFrameWnd::OnContextHelp);
  AddCommand(ID_DEFAULT_HELP, &CFrameWnd::OnHelpIndex);
}

CMainFrame::~CMainFrame() = default;

// The rectangle passed in is not used; the settings decide. The screen is chosen by the saved
// rectangle before it is fitted, so the window returns to the screen that shows most of its old
// place.
BOOL CMainFrame::LoadFrame(UINT resourceId, DWORD style, CCreateContext* context, const CRect&) {
  const Settings& settings = FrameSettings();
  const CRect rect = InitialFrameRect(settings, HasPreviousInstance(),
                                      AvailableScreenArea(SavedFrameRect(settings)));
  return CFrameWnd::LoadFrame(resourceId, style, context, rect);
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
  // Returning -1 is the Windows convention for refusing the creation of a window; a failure of
  // either bar below does the same.
  if (CFrameWnd::OnCreate(cs) == -1) return -1;
  if (!m_wndToolBar.Create(this) || !m_wndToolBar.LoadBitmap(IDR_MAINFRAME) ||
      !m_wndToolBar.SetButtons(kButtons, static_cast<int>(std::size(kButtons)))) {
    return -1;
  }
  if (!m_wndStatusBar.Create(this) ||
      !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))) {
    return -1;
  }
  for (int i = 0; i < m_wndStatusBar.GetCount(); ++i) {
    if (m_wndStatusBar.GetItemID(i) == IDS_INDICATOR_SPACER) {
      m_wndStatusBar.SetPaneInfo(i, IDS_INDICATOR_SPACER, SBPS_NOBORDERS, 0);
    }
  }
  WidenEncodingPane();
  const Settings& settings = FrameSettings();
  m_wndToolBar.ShowWindow(settings.ShowToolBar.value != 0 ? SW_SHOW : SW_HIDE);
  m_wndStatusBar.ShowWindow(settings.ShowStatusBar.value != 0 ? SW_SHOW : SW_HIDE);
  // Comes after the pane widths and the visibility of both bars are set, so that the layout counts
  // only the bars that show.
  RecalcLayout();
  m_contextMenu.LoadMenu(IDR_CONTEXT_MENU, this);
  ReadThousandsSeparator(m_thousandsSeparator);
  return 0;
}

// The pane's string is "SJIS", narrower than some kinds' names ("UTF16").
void CMainFrame::WidenEncodingPane() {
  const int index = m_wndStatusBar.CommandToIndex(IDS_INDICATOR_ENCODING);
  if (index < 0) return;
  int width = 0;
  // Relies on the encoding kinds being consecutive numbers from kShiftJis to kUtf16Be. A kind
  // numbered after kUtf16Be would not be measured, and its name might not fit.
  for (int16_t kind = kShiftJis; kind <= kUtf16Be; ++kind) {
    width = std::max(width, m_wndStatusBar.GetTextWidth(LoadString(EncodingPaneStringId(kind))));
  }
  // ID, style and width are set in one call, so the present ID and style are handed back
  // unchanged.
  m_wndStatusBar.SetPaneInfo(index, IDS_INDICATOR_ENCODING, m_wndStatusBar.GetPaneStyle(index),
                             width);
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
  return m_wndSplitter.Create(this, kSplitterMaxRows, kSplitterMaxColumns, kSplitterMinPane,
                              context, kSplitterStyle, AFX_IDW_PANE_FIRST);
}

void CMainFrame::OnWindowSplit() { m_wndSplitter.DoKeyboardSplit(); }

// Disabled while a split is being tracked, so that the command cannot start another one in the
// middle of it.
void CMainFrame::OnUpdateWindowSplit(CCmdUI* cmdUI) { cmdUI->Enable(!m_wndSplitter.IsTracking()); }

void CMainFrame::OnNextPane(UINT id) { m_wndSplitter.ActivateNext(id == ID_PREV_PANE); }

void CMainFrame::OnUpdateNextPane(CCmdUI* cmdUI) {
  cmdUI->Enable(m_wndSplitter.CanActivateNext(cmdUI->m_nID == ID_PREV_PANE));
}

void CMainFrame::OnUpdateFrameTitle(BOOL addToTitle) {
  if (!(GetStyle() & FWS_ADDTOTITLE)) return;
  CDocument* doc = GetActiveDocument();
  std::string untitled;
  if (CDocTemplate* docTemplate = doc ? doc->GetDocTemplate() : nullptr) {
    docTemplate->GetDocString(untitled, docName);
  } else {
    ExtractDocStringField(LoadString(IDS_DOCUMENT_STRING), docName, untitled);
  }
  const auto* nomikaDoc = dynamic_cast<const CNomikaDoc*>(doc);
  // The cast gives null for a missing document and for one of another class; both count as having
  // no lines.
  const bool hasLines = nomikaDoc && nomikaDoc->GetLineCount() > 0;
  // An empty untitled document has nothing worth naming.
  if (addToTitle && doc && (hasLines || doc->GetTitle() != untitled)) {
    // The title's capitals, made in the bytes, would change the trail bytes
    // of a code page 932 name: such a name is shown from the path.
    const std::string& title = doc->GetTitle();
    const std::string shown = IsValidUtf8(title) || doc->GetPathName().empty()
                                  ? title
                                  : DisplayFileTitle(doc->GetPathName()).toStdString();
    UpdateFrameTitleForDocument(&shown);
  } else {
    UpdateFrameTitleForDocument(nullptr);
  }
}

BOOL CMainFrame::OnBarCheck(UINT id) {
  // The base class switches the bar, so the WS_VISIBLE read below is the new state. For an ID it
  // does not handle, no setting is touched.
  if (!CFrameWnd::OnBarCheck(id)) return FALSE;
  const CControlBar* bar = GetControlBar(id);
  assert(bar);
  const int16_t shown = (bar->GetStyle() & WS_VISIBLE) ? 1 : 0;
  Settings& settings = FrameSettings();
  if (id == ID_VIEW_TOOLBAR) settings.ShowToolBar.value = shown;
  if (id == ID_VIEW_STATUS_BAR) settings.ShowStatusBar.value = shown;
  return TRUE;
}

void CMainFrame::OnDropFiles(const std::vector<std::string>& files) {
  // Must come before the base call, which opens the files: the opening has to find the drop origin
  // and the detecting mode already set.
  if (CNomikaApp* app = GetNomikaApp()) app->SetOpenRequest(kOriginDrop, kEncodingModeDetect);
  CFrameWnd::OnDropFiles(files);
}

void CMainFrame::OnDestroy() {
  CFrameWnd::OnDestroy();
  Settings& settings = FrameSettings();
  // A second instance would overwrite the first one's window with its own.
  if (!HasPreviousInstance() && settings.SaveFrameStatus.value != 0) {
    WINDOWPLACEMENT placement;
    if (GetWindowPlacement(&placement)) {
      settings.FrameIsMax.value =
          (placement.flags & (WPF_SETMINPOSITION | WPF_RESTORETOMAXIMIZED)) != 0 ? 1 : 0;
      // This is the restored rectangle even while the window is maximized or minimized, so the
      // next start gets the normal size and place.
      const CRect& r = placement.rcNormalPosition;
      auto& v = settings.FramePosition.values;
      v[kLeft] = ClampToInt16(r.left);
      v[kTop] = ClampToInt16(r.top);
      v[kRight] = ClampToInt16(r.right);
      v[kBottom] = ClampToInt16(r.bottom);
    }
  }
  // Stands outside the condition, because the menu loaded in OnCreate has to be released whether
  // or not the placement was saved.
  m_contextMenu.DestroyMenu();
}

void CMainFrame::OnWinIniChange(const char* section) {
  // The frame's own separator is read again first; the view, if it is a CNomikaView, is told
  // afterwards.
  ReadThousandsSeparator(m_thousandsSeparator);
  if (auto* view = dynamic_cast<CNomikaView*>(GetActiveView())) view->OnIntlChange(section);
}

void CMainFrame::changeEvent(QEvent* event) {
  CFrameWnd::changeEvent(event);
  // Qt's event names no settings section, so null is passed on to the view.
  if (event->type() == QEvent::LocaleChange) OnWinIniChange(nullptr);
}
