#pragma once
// CFontDialog: the program's own font chooser (dialog 1543). Lists of the
// installed families, of the chosen family's own styles (never simulated
// ones) and of sizes in points, and a sample with kanji in the font as
// chosen. Only what the lists hold can be chosen, so the font always exists.
//
// Styles show under the names users of the program know: "標準", "斜体",
// "太字", "太字 斜体" for Regular, Italic, Bold and Bold Italic (and their
// usual synonyms); other styles under the family's own names.
//
// After OK: m_lf holds the LOGFONT of the choice (lfHeight the negative em
// height in pixels of the display, weight and italic of the style, the
// character set 128 when the family covers Japanese), m_cf.iPointSize the
// size in tenths of a point, and with CF_USESTYLE m_cf.lpszStyle the style
// name; *m_cf.lpLogFont receives m_lf when it is set. Cancel changes nothing.

#include <QFont>
#include <QString>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/log_font.h"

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

class CFontDialog : public CDialog {
 public:
  // With `initial`, the dialog starts from it (CF_INITTOLOGFONTSTRUCT);
  // otherwise from the application's font.
  explicit CFontDialog(const LOGFONT* initial = nullptr, DWORD flags = CF_SCREENFONTS,
                       CWnd* parent = nullptr);

  // The choice, after OK.
  std::string GetFaceName() const;
  std::string GetStyleName() const { return m_szStyleName; }
  // Tenths of a point.
  int GetSize() const { return m_cf.iPointSize; }
  void GetCurrentFont(LOGFONT* lf) const;
  BOOL IsBold() const { return m_lf.lfWeight >= FW_BOLD; }
  BOOL IsItalic() const { return m_lf.lfItalic != 0; }

  CHOOSEFONT m_cf;
  LOGFONT m_lf;
  char m_szStyleName[LF_FACESIZE] = {};

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void OnFamilyChanged();
  void OnStyleOrSizeChanged();
  // The styles of the selected family, selecting the one shown as
  // `styleName`, else the one nearest to `weight` and `italic`.
  void FillStyles(const QString& styleName, int weight, bool italic);
  // The sizes of the selected family and style, selecting `tenths` (added
  // when the list lacks it but the limits allow it), else the nearest.
  void FillSizes(int tenths);
  void ShowSample();
  bool HasChoice() const;
  QString SelectedFamily() const;
  QString SelectedStyle() const;  // the family's own name of it
  int SelectedTenths() const;
  // The choice at the display's resolution.
  QFont ChosenFont() const;

  LOGFONT m_initial;
  QString m_stylesFamily;         // the family whose styles are listed
  std::vector<QString> m_styles;  // its names of them, in list order
  std::vector<int> m_sizes;       // tenths, in list order
};

// The size of `lf` as the display shows it: its em height in whole points,
// in tenths.
int LogFontPointSize10(const LOGFONT& lf);
// The name a font's style is shown under (see above).
QString DisplayStyleName(const QString& style);
