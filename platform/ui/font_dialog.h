#pragma once
// CFontDialog: Qt's own font dialog (never a native one) behind the class
// library's interface: a LOGFONT in and out, the style under the names users
// of the program know ("標準", "斜体", "太字", "太字 斜体" for Regular, Italic,
// Bold and Bold Italic and their usual synonyms; other styles under the
// family's own names), sizes in whole points.
//
// With CF_LIMITSIZE the size list offers only nSizeMin..nSizeMax points, and
// OK refuses a typed size outside them (message 61714, the size field
// focused, the dialog stays). With CF_USESTYLE, lpszStyle names the style
// selected at the start (else the family's style nearest to the LOGFONT's
// weight and italic) and receives the style chosen.
//
// After OK: m_lf holds the LOGFONT of the choice (lfHeight the negative em
// height in pixels of the display, weight and italic of the style, the
// character set 128 when the family covers Japanese, as Qt's writing systems
// say), m_cf.iPointSize the size in tenths of a point, m_szStyleName the
// style; *m_cf.lpLogFont receives m_lf when it is set. Cancel changes nothing.
// F1 asks for the help topic of the dialog's help id.

#include <QFontDialog>
#include <QString>
#include <string>

#include "platform/ui/log_font.h"
#include "platform/ui/win_types.h"

class CWnd;
class QLineEdit;
class QListView;

enum ChooseFontFlags : DWORD {
  CF_SCREENFONTS = 0x00000001,
  CF_INITTOLOGFONTSTRUCT = 0x00000040,  // start from *lpLogFont
  CF_USESTYLE = 0x00000080,             // lpszStyle in (the initial style) and out
  CF_NOSIMULATIONS = 0x00001000,
  CF_LIMITSIZE = 0x00002000,  // sizes within nSizeMin..nSizeMax points
  CF_FORCEFONTEXIST = 0x00010000,
};

struct CHOOSEFONT {
  LOGFONT* lpLogFont = nullptr;
  int iPointSize = 0;  // tenths of a point
  DWORD Flags = 0;
  char* lpszStyle = nullptr;  // UTF-8, LF_FACESIZE bytes
  int nSizeMin = 0;           // points
  int nSizeMax = 0;
};

class CFontDialog : public QFontDialog {
 public:
  // With `initial`, the dialog starts from it (CF_INITTOLOGFONTSTRUCT);
  // otherwise from the application's font.
  explicit CFontDialog(const LOGFONT* initial = nullptr, DWORD flags = CF_SCREENFONTS,
                       CWnd* parent = nullptr);

  // IDOK or IDCANCEL.
  virtual int DoModal();

  // The choice, after OK.
  std::string GetFaceName() const;
  std::string GetStyleName() const { return m_szStyleName; }
  // Tenths of a point.
  int GetSize() const { return m_cf.iPointSize; }
  void GetCurrentFont(LOGFONT* lf) const;
  BOOL IsBold() const { return m_lf.lfWeight >= FW_BOLD; }
  BOOL IsItalic() const { return m_lf.lfItalic != 0; }

  // Qt's lists of families, styles and sizes and its size field; null where
  // a version of Qt builds its dialog otherwise (the limits then hold on OK).
  QListView* FamilyList() const { return m_families; }
  QListView* StyleList() const { return m_styles; }
  QListView* SizeList() const { return m_sizes; }
  QLineEdit* SizeField() const { return m_sizeField; }

  CHOOSEFONT m_cf;
  LOGFONT m_lf;
  char m_szStyleName[LF_FACESIZE] = {};

 protected:
  void accept() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FindParts();
  void ShowProgramTexts();
  void StartFromInitial();
  void SelectInitialStyle();
  // The style under its shown name and the sizes limited, after each of the
  // dialog's own updates.
  void AfterDialogUpdate();
  // The size list again within the limits, the field's size selected in it.
  void LimitSizes();
  bool SizeAllowed(int points) const;
  QString ChosenFamily() const;
  QString ChosenStyle() const;  // the family's own name of it
  int ChosenPoints() const;
  void TakeChoice();

  LOGFONT m_initial;
  QListView* m_families = nullptr;
  QListView* m_styles = nullptr;
  QListView* m_sizes = nullptr;
  QLineEdit* m_sizeField = nullptr;
  QLineEdit* m_styleField = nullptr;
};

// The size of `lf` as the display shows it: its em height in whole points,
// in tenths.
int LogFontPointSize10(const LOGFONT& lf);
// The name a font's style is shown under (see above).
QString DisplayStyleName(const QString& style);
