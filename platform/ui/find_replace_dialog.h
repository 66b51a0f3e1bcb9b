#pragma once
// CFindReplaceDialog: the modeless find dialog (finding only). It keeps the
// text to find as code page 932 bytes, at most kFindWhatMaxBytes of them
// (the edit refuses more as it is typed; a longer preset is cut at a
// character boundary), whole-word and match-case check boxes, the direction
// Up / Down, Find Next (the default button, disabled while the text is empty)
// and Cancel.
//
// Each press of Find Next, and the end of the dialog (Cancel, Esc, the close
// box), sends the owner the registered message FINDMSGSTRING with lParam the
// dialog (GetNotifier); m_fr.Flags then holds FR_FINDNEXT or FR_DIALOGTERM
// and the options. After the FR_DIALOGTERM notification the dialog deletes
// itself once control is back in the event loop; the owner only forgets it.

#include <QPointer>
#include <QWidget>
#include <string>

#include "platform/ui/dialog.h"

enum FindReplaceFlags : DWORD {
  FR_DOWN = 0x00000001,
  FR_WHOLEWORD = 0x00000002,
  FR_MATCHCASE = 0x00000004,
  FR_FINDNEXT = 0x00000008,
  FR_REPLACE = 0x00000010,
  FR_REPLACEALL = 0x00000020,
  FR_DIALOGTERM = 0x00000040,
  FR_SHOWHELP = 0x00000080,
  FR_NOUPDOWN = 0x00000400,
  FR_NOMATCHCASE = 0x00000800,
  FR_NOWHOLEWORD = 0x00001000,
  FR_HIDEUPDOWN = 0x00004000,
  FR_HIDEMATCHCASE = 0x00008000,
  FR_HIDEWHOLEWORD = 0x00010000,
};

// The name of the notification message (RegisterWindowMessage).
inline constexpr const char* FINDMSGSTRING = "commdlg_FindReplace";

constexpr size_t kFindWhatMaxBytes = 127;

// A character of the typed text that code page 932 cannot hold stands in the
// find string as this byte. No text matches it (the comparisons never match
// a NUL of the text), so such a text is never found, where the code page's
// "?" would find question marks.
constexpr char kUnmatchableFindByte = '\0';

struct FINDREPLACE {
  DWORD Flags = FR_DOWN;
  std::string strFindWhat;  // code page 932
  CWnd* hwndOwner = nullptr;
};

class CFindReplaceDialog : public CDialog {
 public:
  CFindReplaceDialog();

  // `findWhat` (code page 932, may be null) and the FR_ flags preset the
  // dialog: FR_DOWN the direction, FR_WHOLEWORD and FR_MATCHCASE the check
  // boxes, FR_NO... disable and FR_HIDE... hide those controls, FR_SHOWHELP
  // shows the help button. The owner is `parent`, else the main window.
  // FALSE when the window could not be made (or `findDialogOnly` is FALSE:
  // there is no replacing); the caller then deletes the object.
  BOOL Create(BOOL findDialogOnly, const char* findWhat, const char* replaceWith = nullptr,
              DWORD flags = FR_DOWN, CWnd* parent = nullptr);

  // The dialog that sent a FINDMSGSTRING notification.
  static CFindReplaceDialog* GetNotifier(LPARAM lParam);
  // As of the last notification (before any, the preset).
  std::string GetFindString() const { return m_fr.strFindWhat; }
  BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
  BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
  BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
  BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
  BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

  FINDREPLACE m_fr;

 protected:
  BOOL OnInitDialog() override;
  // Find Next.
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  // The controls into m_fr, the notification to the owner.
  void Notify(DWORD what);
  void UpdateFindNextButton();

  std::string m_preset;       // the text the dialog was created with
  QPointer<QWidget> m_owner;  // gone with the owner
};

// `text` in code page 932 for a search: as QStringToCp932, but a character
// without a code becomes kUnmatchableFindByte.
std::string FindTextToCp932(const QString& text);

// `bytes` (code page 932) cut to at most `maxBytes` without splitting a
// double-byte character.
std::string TruncateCp932(const std::string& bytes, size_t maxBytes);
