/*
 * Creates the frame window, tracks its active view and takes the frame down together with its
 * documents. LoadFrame sets title, size, menu and icon, then has OnCreate make the client and
 * install it as the central widget. InitialUpdateFrame comes after that, when there are views to
 * choose from, and shows the frame. Views and bars are looked up among the child widgets on every
 * call. Closing runs from closeEvent through OnClose to DestroyWindow, where m_destroying keeps
 * the teardown from starting twice.
 */
#include "platform/ui/frame_wnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <set>

#include "platform/ui/app_services.h"
#include "platform/ui/control_bar.h"
#include "platform/ui/local_file_name.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/view.h"
#include "res/accelerators.h"
#include "res/images.h"
#include "res/string_ids.h"
#include "res/string_table.h"

namespace {

// A frame whose size the system chooses takes this part of the screen.
constexpr int kDefaultSizeNumerator = 2;
constexpr int kDefaultSizeDenominator = 3;
constexpr QSize kFallbackSize(640, 480);

QSize DefaultFrameSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return kFallbackSize;
  // The available area leaves out task bars and the like. An area of 1920 x 1040 gives 1280 x 693.
  return screen->availableSize() * kDefaultSizeNumerator / kDefaultSizeDenominator;
}

}  // namespace

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd() : QMainWindow(nullptr), CWnd(this) {
  static_assert(ID_VIEW_STATUS_BAR == ID_VIEW_TOOLBAR + 1);
  // A bar's control id is also the id of the command that toggles it, so one handler serves both.
  // The assertion above ensures that the range holds these two ids and no other.
  AddCommandRangeEx(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck);
  AddUpdateHandlerRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu);
}

CFrameWnd::~CFrameWnd() {
  // Also reached by a frame deleted without DestroyWindow: the event filter and the cursor belong
  // to the application and would outlast it. The views are detached here, before the base class
  // deletes them as child widgets.
  ExitHelpMode();
  for (CView* view : Views()) view->DetachFromDocument();
  if (IsMainWnd()) AfxGetAppServices()->SetMainWnd(nullptr);
}

bool CFrameWnd::IsMainWnd() const {
  AppServices* app = AfxGetAppServices();
  return app && app->GetMainWnd() == this;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CCreateContext* context,
                          const CRect& rect) {
  m_nIDHelp = resourceId;
  m_dwStyle = style;
  ExtractDocStringField(LoadString(resourceId), ::windowTitle, m_strTitle);
  SetWindowText(m_strTitle);

  // Sizes wrap like the coordinates: rectDefault's (0 - CW_USEDEFAULT) is
  // CW_USEDEFAULT again, the size the system chooses.
  const int width =
      static_cast<int>(static_cast<unsigned>(rect.right) - static_cast<unsigned>(rect.left));
  const int height =
      static_cast<int>(static_cast<unsigned>(rect.bottom) - static_cast<unsigned>(rect.top));
  // A width or height that is not positive selects the default size; a rect of 100, 50, 740, 530
  // gives 640 x 480.
  const QSize size = width > 0 && height > 0 ? QSize(width, height) : DefaultFrameSize();
  // Positions are those of the client area, as GetWindowPlacement reports them.
  if (rect.left != CW_USEDEFAULT && rect.top != CW_USEDEFAULT) {
    setGeometry(QRect(QPoint(rect.left, rect.top), size));
  } else {
    resize(size);
  }

  if (m_menu.LoadMenu(resourceId, this)) {
    auto* bar = new QMenuBar(this);
    // The bar only shows the popups' actions; they still belong to m_menu.
    for (QAction* popup : m_menu.GetQMenu()->actions()) bar->addAction(popup);
    setMenuBar(bar);
  }
  if (const ImageResource* icon = FindIconResource(resourceId)) {
    setWindowIcon(QIcon(QPixmap(icon->xpm)));
  }

  CREATESTRUCT cs;
  cs.lpCreateParams = context;
  // cs lives only for this call, so OnCreate must not keep the pointer. A result of -1 makes
  // LoadFrame fail, whereas a missing accelerator table below does not.
  if (OnCreate(&cs) == -1) return FALSE;
  LoadAccelTable(resourceId);
  return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
  if (!OnCreateClient(cs, static_cast<CCreateContext*>(cs->lpCreateParams))) return -1;
  RecalcLayout();
  return 0;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible) {
  CView* view = GetActiveView();
  if (!view) {
    // The first pane: the client itself, or the first view of a splitter
    // that has the client's id.
    for (CView* each : Views()) {
      if (each->GetDlgCtrlID() == AFX_IDW_PANE_FIRST) {
        view = each;
        break;
      }
    }
    // Silent, because the activation is announced below, once all views have had their initial
    // update and the frame is shown.
    if (view) SetActiveView(view, FALSE);
  }
  if (makeVisible) {
    for (CView* each : Views()) each->OnInitialUpdate();
    // The start-up show command goes to the main frame alone; -1 lets ActivateFrame choose.
    ActivateFrame(IsMainWnd() ? AfxGetAppServices()->TakeShowCommand() : -1);
    if (view) view->OnActivateView(TRUE, view, view);
  }
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int showCommand) {
  if (showCommand == -1) showCommand = isMinimized() ? SW_RESTORE : SW_SHOW;
  ShowWindow(showCommand);
  raise();
  activateWindow();
}

CView* CFrameWnd::GetActiveView() const { return m_pViewActive.data(); }

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
  CView* old = m_pViewActive.data();
  if (view == old) return;
  // Stored before the notifications, so a handler that asks for the active view gets the new one.
  // The old view's handler may itself activate another; the test before the second call then keeps
  // this view from being told it is active.
  m_pViewActive = view;
  if (notify && old) old->OnActivateView(FALSE, view, old);
  if (notify && view && m_pViewActive == view) view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
  CView* view = GetActiveView();
  return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
  if (!(GetStyle() & FWS_ADDTOTITLE)) return;
  CDocument* doc = GetActiveDocument();
  if (addToTitle && doc) {
    UpdateFrameTitleForDocument(&doc->GetTitle());
  } else {
    UpdateFrameTitleForDocument(nullptr);
  }
}

void CFrameWnd::UpdateFrameTitleForDocument(const std::string* documentName) {
  // A title made of a file's name is that name's bytes, UTF-8 or not.
  SetWindowText(documentName ? m_strTitle + " - " + DisplayFileName(*documentName).toStdString()
                             : m_strTitle);
}

// Searches all levels, so views inside a splitter are found too; ControlBars looks at direct
// children only.
std::vector<CView*> CFrameWnd::Views() const {
  std::vector<CView*> views;
  for (CView* view : findChildren<CView*>()) views.push_back(view);
  return views;
}

std::vector<CControlBar*> CFrameWnd::ControlBars() const {
  std::vector<CControlBar*> bars;
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (auto* bar = dynamic_cast<CControlBar*>(child)) bars.push_back(bar);
  }
  return bars;
}

void CFrameWnd::RecalcLayout() {
  CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST);
  // Only the first pane is installed: setCentralWidget deletes the widget it replaces.
  if (pane && !centralWidget()) setCentralWidget(pane->GetWidget());
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
  for (CControlBar* bar : ControlBars()) {
    if (bar->GetDlgCtrlID() == id) return bar;
  }
  return nullptr;
}

BOOL CFrameWnd::OnBarCheck(UINT id) {
  CControlBar* bar = GetControlBar(id);
  // Without such a bar the command counts as not handled and routing goes on, as in
  // OnUpdateControlBarMenu.
  if (!bar) return FALSE;
  bar->ShowWindow((bar->GetStyle() & WS_VISIBLE) ? SW_HIDE : SW_SHOW);
  return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* cmdUI) {
  if (CControlBar* bar = GetControlBar(cmdUI->m_nID)) {
    cmdUI->SetCheck((bar->GetStyle() & WS_VISIBLE) != 0);
    return;
  }
  cmdUI->ContinueRouting();
}

BOOL CFrameWnd::AddControlBar(CControlBar* bar) {
  QWidget* widget = bar->GetWidget();
  if (auto* status = qobject_cast<QStatusBar*>(widget)) {
    // Qt would delete a status bar it replaces.
    for (CControlBar* other : ControlBars()) {
      // The bar itself is skipped, as it may already be a child of the frame.
      if (other != bar && qobject_cast<QStatusBar*>(other->GetWidget())) return FALSE;
    }
    setStatusBar(status);
    return TRUE;
  }
  if (auto* tool = qobject_cast<QToolBar*>(widget)) {
    addToolBar(Qt::TopToolBarArea, tool);
    return TRUE;
  }
  return FALSE;
}

void CFrameWnd::SetMessageText(const std::string& text) {
  // Without a status bar the text is dropped.
  if (auto* bar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR))) {
    bar->SetPaneText(0, text);
  }
}

void CFrameWnd::SetMessageText(UINT stringId) { SetMessageText(LoadString(stringId)); }

BOOL CFrameWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
  if (!placement) return FALSE;
  *placement = WINDOWPLACEMENT();
  placement->flags = isMaximized() ? UINT{WPF_RESTORETOMAXIMIZED} : 0u;
  // The geometry outside the maximized state, or the current one while Qt has none recorded.
  const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  // Right and bottom lie one past the last pixel, unlike QRect::right(): left 100 and width 640
  // give 740, not 739. LoadFrame subtracts them to get the same 640 back.
  placement->rcNormalPosition = CRect(normal.left(), normal.top(), normal.left() + normal.width(),
                                      normal.top() + normal.height());
  return TRUE;
}

// Adds the style given to LoadFrame, where OnUpdateFrameTitle looks for FWS_ADDTOTITLE.
DWORD CFrameWnd::GetStyle() const { return CWnd::GetStyle() | m_dwStyle; }

void CFrameWnd::OnClose() {
  CDocument* doc = GetActiveDocument();
  // A false result from SaveModified keeps the frame open.
  if (doc && !doc->SaveModified()) return;
  if (IsMainWnd()) {
    AfxGetAppServices()->CloseAllDocuments(FALSE);
    // Closing the documents may already have destroyed this frame.
    if (m_destroying) return;
  }
  DestroyWindow();
}

BOOL CFrameWnd::DestroyWindow() {
  if (m_destroying) return FALSE;
  m_destroying = true;
  ExitHelpMode();
  OnDestroy();
  // Gathered before the views let go of them, and in a set because several views can share one
  // document, which must be closed only once.
  std::set<CDocument*> documents;
  for (CView* view : Views()) {
    if (CDocument* doc = view->GetDocument()) documents.insert(doc);
    view->DetachFromDocument();
  }
  m_pViewActive = nullptr;
  for (CDocument* doc : documents) {
    // A document still shown by a view elsewhere survives, as does one that is not to be deleted
    // automatically.
    if (!doc->GetViews().empty() || !doc->m_bAutoDelete) continue;
    if (TemplateServices* docTemplate = TemplateOf(doc)) {
      docTemplate->CloseDocument(doc);
    } else {
      delete doc;
    }
  }
  if (IsMainWnd()) {
    AfxGetAppServices()->SetMainWnd(nullptr);
    // Not quit(): that would first ask every window to close again.
    QCoreApplication::exit(0);
  }
  return CWnd::DestroyWindow();
}

bool CFrameWnd::event(QEvent* event) {
  // Qt's status tips would otherwise write to the status bar, whose message pane is filled through
  // SetMessageText.
  if (event->type() == QEvent::StatusTip) return true;
  return QMainWindow::event(event);
}

void CFrameWnd::closeEvent(QCloseEvent* event) {
  // Closing is the frame's own decision; the widget goes through DestroyWindow.
  event->ignore();
  // A close event that arrives during the teardown is ignored and starts nothing.
  if (!m_destroying) OnClose();
}
