#pragma once
// COpenFileDialog (template 1544): the open chooser with a preview. Its
// button grows the dialog and shows, read-only, the first or the last five
// lines of the file named in the name box, decoded as detection guesses;
// "正しく表示されていない" says the preview looks wrong, so that the file is
// opened with the encoding inquiry instead. The preview follows every change
// of the name box while it is shown.

#include <cstdint>

#include "dialogs/preview_excerpt.h"
#include "platform/ui/file_dialog.h"

constexpr uint32_t IDD_OPEN_FILE = 1544;
constexpr uint32_t IDC_PREVIEW_TOGGLE = 1008;
constexpr uint32_t IDC_PREVIEW_LABEL = 1009;
constexpr uint32_t IDC_PREVIEW_HEAD = 1005;
constexpr uint32_t IDC_PREVIEW_TAIL = 1006;
constexpr uint32_t IDC_NOT_SHOWN_CORRECTLY = 1034;
constexpr uint32_t IDC_PREVIEW_TEXT = 1000;

// The dialog's height in dialog units without and with the preview.
constexpr int kOpenDialogHeight = 134;
constexpr int kOpenDialogGrownHeight = 177;

class COpenFileDialog : public CFileDialog {
 public:
  explicit COpenFileDialog(CWnd* parent = nullptr);

  int16_t m_previewShown = 0;
  int16_t m_tailSelected = 0;  // radio 1005 / 1006
  int16_t m_notShownCorrectly = 0;
  // The setting PreferWinText, for the detection of the excerpts.
  bool m_preferWindowsText = true;

 protected:
  const DialogTemplate* ExtraTemplate() const override;
  void DoDataExchange(CDataExchange* dx) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  // Lays the dialog out for the remembered preview state.
  BOOL OnInitDialog() override;
  void OnOK() override;
  // The name box's changes refresh the preview.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void OnPreviewToggle();
  void RefreshPreview();
  void ShowSelectedExcerpt();

 private:
  void MeasureFrame();
  // The five preview controls; the head/tail choice only when the tail is
  // not the whole file.
  void EnablePreviewControls();

  int16_t m_creating = 0;
  int16_t m_frameHeight = 0;
  char m_headText[kExcerptBufferSize] = {};
  char m_tailText[kExcerptBufferSize] = {};
  bool m_previewReadable = false;
  bool m_tailIsWholeFile = false;
};

// The window rectangle `window` grown to `height` pixels: moved up as far
// as it would reach below the desktop's bottom, yet never above its top.
CRect GrowWithinDesktop(const CRect& window, int height, const CRect& desktop);
