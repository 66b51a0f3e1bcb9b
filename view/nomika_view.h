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
//
// Commands it takes itself: copy (57634), select all (57642), paste as a new
// document (57637) and find (57636), each with its update handler, and the
// context menu on the right button. The find dialog and the menu belong to
// the frame (MainFrameServices); the frame hands each Find Next to DoFind.

#include <cstdint>

#include "document/text_pos.h"
#include "platform/ui/log_font.h"
#include "view/find_request.h"
#include "view/main_frame_services.h"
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
  // The frame's find dialog, context menu and open request, or null.
  MainFrameServices* GetFrameServices() const;

  // Commands (nomika_view_commands.cpp, nomika_view_clipboard.cpp).
  void OnEditCopy();
  void OnUpdateEditCopy(CCmdUI* cmdUI);
  void OnEditSelectAll();
  void OnUpdateEditSelectAll(CCmdUI* cmdUI);
  // Clipboard text as a new document, loaded as a file is (detection and
  // all) and marked modified, so that closing asks about saving it.
  void OnEditPaste();
  void OnUpdateEditPaste(CCmdUI* cmdUI);
  // The find dialog with the selection's first line of plain text.
  void OnEditFind();
  void OnUpdateEditFind(CCmdUI* cmdUI);
  // The frame's context menu at the pointer; the selection stays.
  void OnRButtonDown(UINT flags, CPoint point) override;

  // The text between two display points (either order) on the clipboard as
  // CF_TEXT. FALSE, the user told, when memory ran out or the clipboard
  // could not be opened or refused the block.
  BOOL CopyToClipboard(DisplayPos from, DisplayPos to);
  // The whole text.
  BOOL CopyAllToClipboard();

  // One Find Next (nomika_view_find.cpp): from just past the start of the
  // selection while that start is in view, else from the top (down) or the
  // end of the last visible line (up). A match becomes the selection and
  // is scrolled into view; no match leaves everything and says so.
  void DoFind(const FindRequest& request);

  const LOGFONT& GetLogFont() const { return m_logFont; }
  const char* GetFontStyle() const { return m_fontStyle; }
  BOOL GetPaintBkgnd() const { return m_paintBkgnd; }

 protected:
  // The settings of the document's host, or null without a document.
  Settings* GetSettings() const;
  // Top line + 1 and first column + 1 to the status bar.
  void ReportPosition();
  // The text offset of `p`, its line first limited to 0 .. the line count;
  // 0 without a document.
  TextPos ToTextPos(DisplayPos p) const;
  // The match of `length` bytes at `pos` as the selection, scrolled into
  // the window whose client area is `client`.
  void ShowMatch(TextPos pos, uint32_t length, const CRect& client);

  LOGFONT m_logFont;
  char m_fontStyle[FontStyleSize] = {};
  // Paint the area outside the page in the workspace colour.
  BOOL m_paintBkgnd = FALSE;
};
