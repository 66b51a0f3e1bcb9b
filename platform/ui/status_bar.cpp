/*
 * Shows a row of labels, each driven by a Pane record that holds its id, style, width and text.
 * Setters change the record first and then bring the label into line: Restyle goes through
 * ShowPane, which ends in ShowText, while SetPaneText needs ShowText alone. PlacePanes runs only
 * for new labels or when a stretch bit flips, because the stretch factor is given as a label is
 * added. Command update handlers reach a pane through CStatusCmdUI, which turns enabling into a
 * style bit.
 */
#include "platform/ui/status_bar.h"

#include <QFontMetrics>
#include <QLabel>

#include "platform/ui/font.h"
#include "res/string_ids.h"
#include "res/string_table.h"

namespace {

constexpr int kPadding = 2;  // between a pane's frame and its text

// Updates a pane from its command's update handler.
class CStatusCmdUI : public CCmdUI {
 public:
  CStatusCmdUI(CStatusBar* bar, int index) : m_bar(bar), m_index(index) {}
  void Enable(BOOL on) override {
    m_bEnableChanged = TRUE;
    const UINT style = m_bar->GetPaneStyle(m_index);
    // Only the disabled bit changes. The text stays in the pane, so enabling it again brings the
    // text back.
    m_bar->SetPaneStyle(m_index, on ? style & ~SBPS_DISABLED : style | SBPS_DISABLED);
  }

 private:
  CStatusBar* m_bar;
  int m_index;
};

int FrameShape(UINT style) {
  if (style & SBPS_NOBORDERS) return QFrame::NoFrame;
  return QFrame::Panel | QFrame::Sunken;
}

}  // namespace

CStatusBar::CStatusBar(QWidget* parent) : QStatusBar(parent), CControlBar(this) {
  setFont(GetStockFont(SYSTEM_FONT)->GetQFont());
  setSizeGripEnabled(false);
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  if (!CreateBar(parent, style, id)) return FALSE;
  // An empty list still produces one pane, the message pane, so a created bar has index 0.
  SetIndicators(nullptr, 0);
  return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  // Built aside, so that a missing string can return before the old panes are touched.
  std::vector<Pane> panes;
  for (int i = 0; i < count; ++i) {
    Pane pane;
    pane.id = ids[i];
    if (pane.id != ID_SEPARATOR) {
      pane.text = LoadString(pane.id);
      if (pane.text.empty()) return FALSE;
      pane.width = GetTextWidth(pane.text);
    }
    panes.push_back(pane);
  }
  if (panes.empty()) panes.push_back(Pane());
  // Only a separator in first place becomes the message pane. A later one keeps style 0 and width
  // 0, which ShowPane turns into an empty framed pane.
  if (panes[0].id == ID_SEPARATOR) {
    panes[0].style = SBPS_NOBORDERS | SBPS_STRETCH;
    panes[0].text = LoadString(IDS_IDLE_MESSAGE);
  }
  // The records hold plain pointers, so the old labels must be deleted before the records are
  // replaced.
  for (Pane& old : m_panes) delete old.label;
  m_panes = std::move(panes);
  for (Pane& pane : m_panes) {
    auto* label = new QLabel(this);
    label->setProperty(kPaneIdProperty, pane.id);
    label->setContentsMargins(kPadding, 0, kPadding, 0);
    label->setLineWidth(1);
    label->setIndent(0);
    label->setTextFormat(Qt::PlainText);
    pane.label = label;
    ShowPane(pane);
  }
  PlacePanes();
  return TRUE;
}

void CStatusBar::PlacePanes() {
  // All labels come out first, since addWidget appends and the order would otherwise be lost.
  // removeWidget also hides a label, hence the show() below.
  for (const Pane& pane : m_panes) removeWidget(pane.label);
  for (const Pane& pane : m_panes) {
    addWidget(pane.label, (pane.style & SBPS_STRETCH) ? 1 : 0);
    pane.label->show();
  }
}

void CStatusBar::ShowPane(const Pane& pane) {
  QLabel* label = pane.label;
  label->setFrameStyle(FrameShape(pane.style));
  if (pane.style & SBPS_STRETCH) {
    // Long prompts are cut, never widen the window.
    label->setMinimumWidth(0);
    // Lifts the limits that setFixedWidth set if the pane did not stretch before.
    label->setMaximumWidth(QWIDGETSIZE_MAX);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  } else {
    // A spacer (no text, no borders) is only the gap around it.
    const bool spacer = pane.width == 0 && (pane.style & SBPS_NOBORDERS);
    // Text of 50 pixels with a frame of 1 gives 50 + 2 * (1 + 2) = 56. The frame style must be set
    // by now, as frameWidth() depends on it.
    label->setFixedWidth(spacer ? 0 : pane.width + 2 * (label->frameWidth() + kPadding));
  }
  ShowText(pane);
}

void CStatusBar::ShowText(const Pane& pane) {
  pane.label->setText(pane.style & SBPS_DISABLED ? QString() : QString::fromStdString(pane.text));
}

UINT CStatusBar::GetItemID(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].id : ID_SEPARATOR;
}

// The first match wins, so ID_SEPARATOR finds the first of several separators.
int CStatusBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < m_panes.size(); ++i) {
    if (m_panes[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  // A bad index throws std::out_of_range, a negative one too, as the cast makes it huge.
  Pane& pane = m_panes.at(static_cast<size_t>(index));
  pane.id = id;
  pane.width = std::max(0, width);
  pane.label->setProperty(kPaneIdProperty, id);
  // Called even for an unchanged style, because the new width has to reach the label.
  Restyle(pane, style);
}

int CStatusBar::GetTextWidth(const std::string& text) const {
  return QFontMetrics(font()).horizontalAdvance(QString::fromStdString(text));
}

UINT CStatusBar::GetPaneStyle(int index) const {
  return m_panes.at(static_cast<size_t>(index)).style;
}

void CStatusBar::SetPaneStyle(int index, UINT style) {
  Pane& pane = m_panes.at(static_cast<size_t>(index));
  if (pane.style != style) Restyle(pane, style);
}

void CStatusBar::Restyle(Pane& pane, UINT style) {
  // The XOR leaves the bit set only if old and new style differ in it.
  const bool stretchChanged = (pane.style ^ style) & SBPS_STRETCH;
  pane.style = style;
  ShowPane(pane);
  if (stretchChanged) PlacePanes();
}

std::string CStatusBar::GetPaneText(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].text
                                          : std::string();
}

BOOL CStatusBar::SetPaneText(int index, const std::string& text) {
  if (index < 0 || index >= GetCount()) return FALSE;
  Pane& pane = m_panes[static_cast<size_t>(index)];
  // Equal text counts as success and spares the label an update.
  if (pane.text == text) return TRUE;
  pane.text = text;
  ShowText(pane);
  return TRUE;
}

void CStatusBar::OnUpdateCmdUI(CCmdTarget* target) {
  for (int i = 0; i < GetCount(); ++i) {
    const UINT id = m_panes[static_cast<size_t>(i)].id;
    if (id == ID_SEPARATOR) continue;
    // Holds the index rather than a reference to the pane, and looks the pane up at each call.
    CStatusCmdUI ui(this, i);
    ui.m_nID = id;
    ui.DoUpdate(target, FALSE);
  }
}
