#pragma once
// CNomikaView: the main view, a CTextView bound to CNomikaDoc and to the
// persistent settings (reached through the document's host). One per pane of
// the frame's splitter; the document template makes it through
// MakeViewFactory<CNomikaView>(), and CView::Create joins it to the
// document of the creation context.
//
// Every document opened or created gets OnInitialUpdate: extent (0, 0), the
// settings' PaintBkgnd and font, then OnUpdate, which takes the extent
// (wrap column + 1, display lines) from the document. The view reports to its
// frame's status bar through StatusIndicators (status_indicators.h).
//
// Without a document (a view not yet joined) the view shows nothing and
// keeps the stock fixed font.

#include <cstdint>

#include "document/text_pos.h"
#include "platform/ui/log_font.h"
#include "view/status_indicators.h"
#include "view/text_view.h"

class CNomikaDoc;
class Settings;

class CNomikaView : public CTextView {
 public:
  // Bytes of m_fontStyle, its NUL included.
  static constexpr int FontStyleSize = 32;

  explicit CNomikaView(QWidget* parent = nullptr);
  ~CNomikaView() override;

  // The view's document, or null.
  CNomikaDoc* GetDocument() const;

  // CView / CDocumentView.
  void OnInitialUpdate() override;
  void OnUpdate(CDocumentView* sender, intptr_t hint) override;
  void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
  BOOL OnEraseBkgnd(CDC* dc) override;

  // The letters of the pager less, while the setting ResembleLess is on:
  // space f b e j y k g < G > scroll, q closes the frame, v hands the text to
  // the editor (LaunchEditor) when there is any. Case matters.
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
  // The editor launch the v key asks for. The application owns the launch;
  // this view only asks, so the default does nothing and the view that the
  // application's template makes overrides it to call the application.
  virtual void LaunchEditor();

  // The selection as text offsets [from, to), from <= to; equal when
  // nothing is selected (and both 0 without a document).
  void GetSelectionTextRange(TextPos* from, TextPos* to) const;

  // CTextView. Lines outside 0 .. the line count give the empty line.
  const char* GetLineText(int32_t line) override;
  const uint8_t* GetLineMap(int32_t line) override;
  // Scrolls, then reports the top line and first column, moved or not.
  void ScrollToPosition(GridPoint pos) override;
  // The two ends also convert to different text offsets.
  BOOL HasSelection() const override;

  // m_logFont and m_fontStyle from the settings LogFont, FontName and
  // FontStyle; with no saved font (lfWidth < 0) the stock fixed font, which
  // is then saved at once.
  void LoadFontSettings();
  void SaveFontSettings();

  // The frame calls this when the system's international settings change:
  // with no section or the section "intl" the line pane is reported again
  // (the thousands separator may have changed).
  void OnIntlChange(const char* section);

  // The frame's indicators, or null when the frame does not offer them.
  StatusIndicators* GetStatusIndicators() const;

  const LOGFONT& GetLogFont() const { return m_logFont; }
  const char* GetFontStyle() const { return m_fontStyle; }
  BOOL GetPaintBkgnd() const { return m_paintBkgnd; }

 protected:
  // The settings of the document's host, or null without a document.
  Settings* GetSettings() const;
  // Top line + 1 and first column + 1 to the status bar.
  void ReportPosition();

  LOGFONT m_logFont;
  char m_fontStyle[FontStyleSize] = {};
  // Paint the area outside the page in the workspace colour.
  BOOL m_paintBkgnd = FALSE;
};
