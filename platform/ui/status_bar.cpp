#include "platform/ui/status_bar.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "platform/ui/frame_wnd.h"
#include "platform/ui/qt_convert.h"
#include "platform/ui/sys_colors.h"
#include "res/string_ids.h"
#include "res/string_table.h"

namespace {

constexpr int kGap = 2;        // between panes and at the ends
constexpr int kBorder = 1;     // a pane's frame line
constexpr int kPadding = 2;    // between the frame and the text
constexpr int kBarMargin = 2;  // above and below the panes

// Updates a pane from its command's update handler.
class CStatusCmdUI : public CCmdUI {
 public:
  CStatusCmdUI(CStatusBar* bar, int index) : m_bar(bar), m_index(index) {}
  void Enable(BOOL on) override {
    m_bEnableChanged = TRUE;
    const UINT style = m_bar->GetPaneStyle(m_index);
    m_bar->SetPaneStyle(m_index, on ? style & ~SBPS_DISABLED : style | SBPS_DISABLED);
  }
  void SetCheck(int check) override {
    const UINT style = m_bar->GetPaneStyle(m_index);
    m_bar->SetPaneStyle(m_index, check ? style | SBPS_POPOUT : style & ~SBPS_POPOUT);
  }
  void SetText(const std::string& text) override { m_bar->SetPaneText(m_index, text); }

 private:
  CStatusBar* m_bar;
  int m_index;
};

}  // namespace

CStatusBar::CStatusBar(QWidget* parent)
    : QWidget(parent), CControlBar(this), m_font(GetStockFont(SYSTEM_FONT)) {
  setFont(m_font->GetQFont());
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  if (!CreateBar(parent, style, id)) return FALSE;
  SetIndicators(nullptr, 0);
  return TRUE;
}

int CStatusBar::TextWidth(const std::string& text) const {
  return QFontMetrics(m_font->GetQFont()).horizontalAdvance(QString::fromStdString(text));
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  std::vector<Pane> panes;
  for (int i = 0; i < count; ++i) {
    Pane pane;
    pane.id = ids[i];
    if (pane.id != ID_SEPARATOR) {
      pane.text = LoadString(pane.id);
      if (pane.text.empty()) return FALSE;
      pane.width = TextWidth(pane.text);
    }
    panes.push_back(pane);
  }
  if (panes.empty()) panes.push_back(Pane());
  if (panes[0].id == ID_SEPARATOR) {
    panes[0].style = SBPS_NOBORDERS | SBPS_STRETCH;
    panes[0].text = LoadString(IDS_IDLE_MESSAGE);
  }
  m_panes = std::move(panes);
  updateGeometry();
  update();
  return TRUE;
}

UINT CStatusBar::GetItemID(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].id : ID_SEPARATOR;
}

int CStatusBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < m_panes.size(); ++i) {
    if (m_panes[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  const Pane& pane = m_panes.at(static_cast<size_t>(index));
  id = pane.id;
  style = pane.style;
  width = pane.width;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  Pane& pane = m_panes.at(static_cast<size_t>(index));
  pane.id = id;
  pane.style = style;
  pane.width = std::max(0, width);
  update();
}

UINT CStatusBar::GetPaneStyle(int index) const {
  return m_panes.at(static_cast<size_t>(index)).style;
}

void CStatusBar::SetPaneStyle(int index, UINT style) {
  Pane& pane = m_panes.at(static_cast<size_t>(index));
  if (pane.style == style) return;
  pane.style = style;
  CRect rect;
  GetItemRect(index, &rect);
  update(ToQRect(rect));
}

std::string CStatusBar::GetPaneText(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].text
                                          : std::string();
}

BOOL CStatusBar::SetPaneText(int index, const std::string& text, BOOL updatePane) {
  if (index < 0 || index >= GetCount()) return FALSE;
  Pane& pane = m_panes[static_cast<size_t>(index)];
  if (pane.text == text) return TRUE;
  pane.text = text;
  if (updatePane) {
    CRect rect;
    GetItemRect(index, &rect);
    update(ToQRect(rect));
  }
  return TRUE;
}

std::vector<CRect> CStatusBar::PaneRects() const {
  std::vector<int> widths;
  int used = kGap;
  for (const Pane& pane : m_panes) {
    const int frame = (pane.style & SBPS_NOBORDERS) ? 0 : 2 * (kBorder + kPadding);
    widths.push_back(pane.width + frame);
    used += widths.back() + kGap;
  }
  const int spare = std::max(0, width() - used);
  std::vector<CRect> rects;
  int x = kGap;
  bool stretched = false;
  for (size_t i = 0; i < m_panes.size(); ++i) {
    int w = widths[i];
    if (!stretched && (m_panes[i].style & SBPS_STRETCH)) {
      w += spare;
      stretched = true;
    }
    rects.emplace_back(x, kBarMargin, x + w, height() - kBarMargin);
    x += w + kGap;
  }
  return rects;
}

void CStatusBar::GetItemRect(int index, CRect* rect) const {
  const std::vector<CRect> rects = PaneRects();
  *rect = index >= 0 && index < GetCount() ? rects[static_cast<size_t>(index)] : CRect();
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL) {
  for (int i = 0; i < GetCount(); ++i) {
    const UINT id = m_panes[static_cast<size_t>(i)].id;
    if (id == ID_SEPARATOR) continue;
    CStatusCmdUI ui(this, i);
    ui.m_nID = id;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.DoUpdate(target, FALSE);
  }
}

QSize CStatusBar::sizeHint() const {
  const int height = m_font->GetTextMetrics().tmHeight + 2 * (kBorder + kPadding + kBarMargin);
  return QSize(QWidget::sizeHint().width(), height);
}

void CStatusBar::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), ColorRefToQColor(GetSysColor(COLOR_BTNFACE)));
  const QColor shadow = ColorRefToQColor(GetSysColor(COLOR_BTNSHADOW));
  const QColor light = ColorRefToQColor(GetSysColor(COLOR_BTNHIGHLIGHT));
  painter.setFont(m_font->GetQFont());
  painter.setPen(ColorRefToQColor(GetSysColor(COLOR_BTNTEXT)));
  const std::vector<CRect> rects = PaneRects();
  for (size_t i = 0; i < m_panes.size(); ++i) {
    const Pane& pane = m_panes[i];
    const QRect r = ToQRect(rects[i]);
    if (!event->region().intersects(r)) continue;
    if (!(pane.style & SBPS_NOBORDERS)) {
      const bool raised = pane.style & SBPS_POPOUT;
      painter.save();
      painter.setPen(raised ? light : shadow);
      painter.drawLine(r.topLeft(), r.topRight());
      painter.drawLine(r.topLeft(), r.bottomLeft());
      painter.setPen(raised ? shadow : light);
      painter.drawLine(r.bottomLeft(), r.bottomRight());
      painter.drawLine(r.topRight(), r.bottomRight());
      painter.restore();
    }
    if (pane.style & SBPS_DISABLED || pane.text.empty()) continue;
    const int inset = (pane.style & SBPS_NOBORDERS) ? kPadding : kBorder + kPadding;
    const QRect text = r.adjusted(inset, 0, -inset, 0);
    painter.save();
    painter.setClipRect(text);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(pane.text));
    painter.restore();
  }
}
