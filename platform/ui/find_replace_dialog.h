#pragma once
// CFindReplaceDialog: the modeless find dialog (finding only). It keeps the
// text to find as code page 932 bytes, at most kFindWhatMaxBytes of them
// (the edit refuses more as it is typed; a longer preset is cut at a
// character boundary), whole-word and match-case check boxes, the direction
// Up / Down, Find Next (the default button, disabled while the text is empty)
// and Cancel.
//
// Each press of Find Next emits findNext with the text and the options as the
// controls hold them. Cancel, Esc and the close box end the dialog: it emits
// terminated, hides, and deletes itself once control is back in the event
// loop; the owner only forgets it.

#include <QObject>
#include <string>

#include "platform/ui/dialog.h"

constexpr size_t kFindWhatMaxBytes = 127;

// A character of the typed text that code page 932 cannot hold stands in the
// find string as this byte. No text matches it (the comparisons never match
// a NUL of the text), so such a text is never found, where the code page's
// "?" would find question marks.
constexpr char kUnmatchableFindByte = '\0';

struct FindOptions {
  std::string what;  // code page 932
  bool down = true;  // towards the end of the text
  bool matchCase = false;
  bool wholeWord = false;
  bool operator==(const FindOptions&) const = default;
};

class CFindReplaceDialog : public CDialog {
  Q_OBJECT

 public:
  CFindReplaceDialog();

  // Makes and shows the window with `preset` in its controls, owned by
  // `parent`, else the main window. FALSE when the window could not be made
  // or exists already; the caller then deletes an object it could not show.
  BOOL Create(const FindOptions& preset, CWnd* parent = nullptr);

 Q_SIGNALS:
  void findNext(const FindOptions& options);
  void terminated();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // Find Next.
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  // Find Next enabled while there is a text; the help button hidden.
  void UpdateControls();

  std::string m_preset;  // code page 932, the text the dialog was created with
  // The data exchange's fields: the edit's text (UTF-8), the check boxes,
  // the direction (0 up, 1 down).
  std::string m_text;
  int m_wholeWord = 0, m_matchCase = 0, m_direction = 1;
};
