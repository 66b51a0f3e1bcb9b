#pragma once
// COpenFileDialog (template 1544): the open chooser with a preview. Its
// button grows the chooser and shows, read-only, the first or the last five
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

// The template's height in dialog units without and with the preview: the
// chooser grows by the difference.
constexpr int kOpenDialogHeight = 134;
constexpr int kOpenDialogGrownHeight = 177;

class COpenFileDialog : public CFileDialog {
 public:
  explicit COpenFileDialog(CWnd* parent = nullptr);

  int16_t m_previewShown = 0;
  int16_t m_tailSelected = 0;  // radio 1005 / 1006
  int16_t m_notShownCorrectly = 0;
  // The settings PreferWinText and RecognizeUnicode, for the detection of
  // the excerpts.
  bool m_preferWindowsText = true;
  bool m_recognizeUnicode = true;

 protected:
  const DialogTemplate* ExtraTemplate() const override;
  void DoDataExchange(CDataExchange* dx) override;
  // Lays the dialog out for the remembered preview state.
  BOOL OnInitDialog() override;
  void OnOK() override;
  // The name box's changes refresh the preview.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  void OnPreviewToggle();
  void RefreshPreview();
  void ShowSelectedExcerpt();

 private:
  // The five preview controls; the head/tail choice only when the tail is
  // not the whole file.
  void EnablePreviewControls();

  char m_headText[kExcerptBufferSize] = {};
  char m_tailText[kExcerptBufferSize] = {};
  bool m_previewReadable = false;
  bool m_tailIsWholeFile = false;
};
