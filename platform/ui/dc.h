#pragma once
// CDC: a device context over a QPainter, in the terms the drawing code uses:
// a selected font, text and background colours, a window origin (logical =
// device + origin), a clip region kept in device pixels, ExtTextOut on
// code page 932 bytes and text extents. An information context
// (CreateIC) has a font but no painter: it measures and never draws.

#include <QRegion>
#include <memory>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/sys_colors.h"
#include "platform/ui/win_constants.h"

class QPaintDevice;
class QPainter;

enum DeviceCap : int { LOGPIXELSY = 90 };

class CDC {
 public:
  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Measuring only; any driver name ("DISPLAY") means the screen.
  BOOL CreateIC(const char* driver);
  // Draws on `device` until DeleteDC; `clip` in device pixels, empty for the
  // whole device.
  BOOL CreateForDevice(QPaintDevice* device, const QRegion& clip = QRegion());
  BOOL DeleteDC();

  // Null selects the stock system font. Returns the previous font.
  const CFont* SelectObject(const CFont* font);
  COLORREF SetTextColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);

  CPoint SetWindowOrg(int x, int y);

  // The smallest rectangle around the clip region, in logical coordinates.
  void GetClipBox(CRect* rect) const;
  void ExcludeClipRect(int left, int top, int right, int bottom);

  // Text at (x, y) = the top-left corner of the first cell, its cells
  // filled with the background colour. ETO_OPAQUE (the one option) fills
  // `rect` with it first. `dx` (per-character advances) must be null.
  BOOL ExtTextOut(int x, int y, UINT options, const CRect* rect, const char* bytes, UINT count,
                  const int* dx);
  // Width and cell height of the bytes in the selected font.
  CSize GetTextExtent(const char* bytes, int count) const;
  BOOL GetTextMetrics(TEXTMETRIC* tm) const;
  int GetDeviceCaps(int index) const;

  void FillRect(const CRect* rect, const CBrush* brush);

  // Nested saves of font, colours, origin and clip; RestoreDC(-1)
  // restores the latest.
  int SaveDC();
  BOOL RestoreDC(int saved);

  // Null for an information context.
  QPainter* GetPainter() const { return m_painter.get(); }

 private:
  struct State {
    const CFont* font = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    CPoint origin;
    QRegion clip;  // device pixels
  };
  void ApplyTransformAndClip();

  std::unique_ptr<QPainter> m_painter;
  QRect m_deviceRect;
  State m_state;
  std::vector<State> m_saved;
};

// The DC of one paint event: the paint region is the clip.
class CPaintDC : public CDC {
 public:
  CPaintDC(QPaintDevice* device, const QRegion& region);
};
