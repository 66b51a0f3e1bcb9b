/*
 * Carries out device-context calls on a QPainter, with font, colours, origin and clip gathered in
 * one state that SaveDC and RestoreDC copy whole. Changes of origin or clip reach the painter
 * through ApplyTransformAndClip, while font and colours are read at each drawing call. CreateIC or
 * CreateForDevice must come before measuring, since they select the first font. Without a painter
 * the text measurements still work and drawing calls do nothing.
 */
#include "platform/ui/dc.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <cassert>

#include "platform/ui/qt_convert.h"

namespace {

constexpr int kDefaultDpi = 96;

}  // namespace

CDC::CDC() = default;
CDC::~CDC() { DeleteDC(); }

BOOL CDC::CreateIC(const char*) {
  DeleteDC();
  m_state = State();
  m_state.font = GetStockFont(SYSTEM_FONT);
  return TRUE;
}

BOOL CDC::CreateForDevice(QPaintDevice* device, const QRegion& clip) {
  // Ends the old painter first, since a device takes only one active painter at a time.
  DeleteDC();
  if (!device) return FALSE;
  m_painter = std::make_unique<QPainter>(device);
  if (!m_painter->isActive()) {
    m_painter.reset();
    return FALSE;
  }
  m_deviceRect = QRect(0, 0, device->width(), device->height());
  m_state = State();
  m_state.font = GetStockFont(SYSTEM_FONT);
  m_state.clip = clip.isEmpty() ? QRegion(m_deviceRect) : clip.intersected(m_deviceRect);
  ApplyTransformAndClip();
  return TRUE;
}

BOOL CDC::DeleteDC() {
  // FALSE for an information context too, as it has no painter to end.
  const BOOL had = m_painter != nullptr;
  if (m_painter) m_painter->end();
  m_painter.reset();
  m_saved.clear();
  return had;
}

const CFont* CDC::SelectObject(const CFont* font) {
  const CFont* previous = m_state.font;
  // Only the pointer is kept, here and in saved states, so the font must outlive its selection.
  m_state.font = font && font->IsCreated() ? font : GetStockFont(SYSTEM_FONT);
  return previous;
}

COLORREF CDC::SetTextColor(COLORREF color) {
  const COLORREF previous = m_state.textColor;
  m_state.textColor = color;
  return previous;
}

COLORREF CDC::SetBkColor(COLORREF color) {
  const COLORREF previous = m_state.bkColor;
  m_state.bkColor = color;
  return previous;
}

CPoint CDC::SetWindowOrg(int x, int y) {
  const CPoint previous = m_state.origin;
  m_state.origin = CPoint(x, y);
  ApplyTransformAndClip();
  return previous;
}

void CDC::ApplyTransformAndClip() {
  if (!m_painter) return;
  // With origin (0, 100), logical y 120 is drawn at device y 20.
  m_painter->setWorldTransform(QTransform::fromTranslate(-m_state.origin.x, -m_state.origin.y));
  // setClipRegion takes logical coordinates under the transform just set.
  m_painter->setClipRegion(m_state.clip.translated(m_state.origin.x, m_state.origin.y));
}

void CDC::GetClipBox(CRect* rect) const {
  CRect box = ToCRect(m_state.clip.boundingRect());
  box.OffsetRect(m_state.origin.x, m_state.origin.y);
  *rect = !m_painter || m_state.clip.isEmpty() ? CRect() : box;
}

void CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
  if (!m_painter) return;
  CRect device(left, top, right, bottom);
  device.OffsetRect(-m_state.origin.x, -m_state.origin.y);
  // Removed in device pixels, so the area stays excluded on the device when the origin moves
  // later.
  if (!device.IsRectEmpty()) m_state.clip -= QRegion(ToQRect(device));
  ApplyTransformAndClip();
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const CRect* rect, const char* bytes, UINT count,
                     [[maybe_unused]] const int* dx) {
  assert(!dx);
  if (!m_painter) return FALSE;
  const CFont& font = *m_state.font;
  const QColor back = ColorRefToQColor(m_state.bkColor);
  // Comes before the test for an empty text, so a call with ETO_OPAQUE and no bytes is a plain
  // fill.
  if ((options & ETO_OPAQUE) && rect && !rect->IsRectEmpty()) {
    m_painter->fillRect(ToQRect(*rect), back);
  }
  if (count == 0) return TRUE;
  const int n = static_cast<int>(count);
  // The cells are filled even without ETO_OPAQUE; text never keeps what was behind it.
  m_painter->fillRect(QRect(x, y, font.GetTextExtent(bytes, n), font.GetTextMetrics().tmHeight),
                      back);
  m_painter->setPen(ColorRefToQColor(m_state.textColor));
  font.DrawText(*m_painter, x, y, bytes, n);
  return TRUE;
}

CSize CDC::GetTextExtent(const char* bytes, int count) const {
  const CFont& font = *m_state.font;
  // An empty text has width 0 but still the full cell height.
  return CSize(count > 0 ? font.GetTextExtent(bytes, count) : 0, font.GetTextMetrics().tmHeight);
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
  if (!tm) return FALSE;
  *tm = m_state.font->GetTextMetrics();
  return TRUE;
}

int CDC::GetDeviceCaps(int index) const {
  if (index != LOGPIXELSY) return 0;
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? qRound(screen->logicalDotsPerInchY()) : kDefaultDpi;
}

void CDC::FillRect(const CRect* rect, const CBrush* brush) {
  if (!m_painter || !rect || !brush || rect->IsRectEmpty()) return;
  m_painter->fillRect(ToQRect(*rect), ColorRefToQColor(brush->GetColor()));
}

int CDC::SaveDC() {
  m_saved.push_back(m_state);
  return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int saved) {
  const int depth = static_cast<int>(m_saved.size());
  // Negative values count back from the latest save: at depth 3, -1 gives 3 and -3 gives 1, while
  // -4 gives 0 and is refused.
  const int target = saved < 0 ? depth + saved + 1 : saved;
  if (target < 1 || target > depth) return FALSE;
  m_state = m_saved[static_cast<size_t>(target - 1)];
  // Drops the restored save and those made after it; restoring 1 of 3 empties the list.
  m_saved.resize(static_cast<size_t>(target - 1));
  ApplyTransformAndClip();
  return TRUE;
}

CPaintDC::CPaintDC(QPaintDevice* device, const QRegion& region) { CreateForDevice(device, region); }
