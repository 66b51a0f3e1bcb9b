#pragma once
// CFontDialog: Qt's own font dialog (never a native one) with a LOGFONT in
// and out. Styles show under the names users know ("標準", "斜体", "太字",
// "太字 斜体"; others under the family's own); sizes are whole points.
//
// The size list offers only nSizeMin..nSizeMax, and OK refuses a typed size
// outside them (61714, the size field focused, the dialog stays). lpszStyle
// names the initial style (else the nearest to the LOGFONT's weight and
// italic) and receives the chosen one. The system dialog's flags have no
// counterpart: sizes are always limited and the style always used, and Qt's
// dialog lists only fonts that exist and are not simulated.
//
// After OK: m_lf holds the choice (lfHeight the negative em height in display
// pixels, charset 128 when the family covers Japanese), GetSize its tenths of
// a point, lpszStyle its style. Cancel changes nothing. F1 asks for help.

#include <QFontDialog>

#include "platform/ui/log_font.h"
#include "platform/ui/win_types.h"

class CWnd;
class QLineEdit;
class QListView;

struct CHOOSEFONT {
  int iPointSize = 0;         // tenths of a point
  char* lpszStyle = nullptr;  // UTF-8, LF_FACESIZE bytes
  int nSizeMin = 0;           // points
  int nSizeMax = 0;
};

class CFontDialog : public QFontDialog {
 public:
  // Starts from `initial`, else from the application's font.
  explicit CFontDialog(const LOGFONT* initial = nullptr, CWnd* parent = nullptr);

  int DoModal();  // IDOK or IDCANCEL
  int GetSize() const { return m_cf.iPointSize; }

  CHOOSEFONT m_cf;
  LOGFONT m_lf;
  char m_szStyleName[LF_FACESIZE] = {};

 protected:
  void accept() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // After each of the dialog's own refills of styles and sizes.
  void AfterDialogUpdate();
  bool SizeAllowed(int points) const;

  QListView* m_lists[3] = {};  // families, styles, sizes
  QLineEdit* m_sizeField = nullptr;
  QLineEdit* m_styleField = nullptr;
};

// The size of `lf` as the display shows it: its em height in whole points,
// in tenths.
int LogFontPointSize10(const LOGFONT& lf);
// The name a font's style is shown under.
QString DisplayStyleName(const QString& style);
