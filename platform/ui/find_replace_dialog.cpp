#include "platform/ui/find_replace_dialog.h"

#include <QLineEdit>
#include <QPointer>
#include <cassert>
#include <vector>

#include "codec/sjis_bytes.h"
#include "platform/core/user_interface.h"
#include "platform/ui/dialog_widgets.h"
#include "platform/ui/sjis_text.h"
#include "platform/ui/win_app.h"
#include "res/dialog_templates.h"

namespace {

constexpr DWORD kNotificationFlags = FR_FINDNEXT | FR_DIALOGTERM | FR_REPLACE | FR_REPLACEALL |
                                     FR_DOWN | FR_MATCHCASE | FR_WHOLEWORD;

// `edited` in code page 932, keeping the bytes of `original` for the
// characters at its start and end that the user left as they were: a code
// that decodes to the same character as another, or not at all, stays the
// code the text holds, so the search finds it.
std::string EncodeKeeping(const std::string& original, const QString& edited) {
  struct Char {
    char16_t unicode;
    size_t offset, length;
  };
  std::vector<Char> chars;
  const auto* bytes = reinterpret_cast<const uint8_t*>(original.data());
  for (size_t i = 0; i < original.size();) {
    const Cp932Char c = DecodeCp932Char(bytes + i, original.size() - i);
    assert(c.length > 0);
    chars.push_back({c.unicode, i, c.length});
    i += c.length;
  }
  const size_t edits = static_cast<size_t>(edited.size());
  size_t head = 0;
  while (head < chars.size() && head < edits && chars[head].unicode == edited[head].unicode()) {
    ++head;
  }
  size_t tail = 0;
  while (tail < chars.size() - head && tail < edits - head &&
         chars[chars.size() - 1 - tail].unicode == edited[edits - 1 - tail].unicode()) {
    ++tail;
  }
  const size_t headBytes = head ? chars[head - 1].offset + chars[head - 1].length : 0;
  const size_t tailStart = tail ? chars[chars.size() - tail].offset : original.size();
  return original.substr(0, headBytes) +
         FindTextToCp932(edited.mid(static_cast<qsizetype>(head),
                                    static_cast<qsizetype>(edits - head - tail))) +
         original.substr(tailStart);
}

}  // namespace

std::string FindTextToCp932(const QString& text) {
  constexpr char kNoCode[] = "?";  // what QStringToCp932 gives a character without a code
  std::string out;
  for (qsizetype i = 0; i < text.size();) {
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const QString character = text.mid(i, pair ? 2 : 1);
    i += character.size();
    const std::string code = QStringToCp932(character);
    out += code == kNoCode && character != QLatin1String(kNoCode)
               ? std::string(1, kUnmatchableFindByte)
               : code;
  }
  return out;
}

std::string TruncateCp932(const std::string& bytes, size_t maxBytes) {
  size_t end = 0;
  while (end < bytes.size()) {
    const bool pair = IsLeadByte(static_cast<uint8_t>(bytes[end])) && end + 1 < bytes.size();
    const size_t length = pair ? 2 : 1;
    if (end + length > maxBytes) break;
    end += length;
  }
  return bytes.substr(0, end);
}

CFindReplaceDialog::CFindReplaceDialog() : CDialog(IDD_FIND) {}

BOOL CFindReplaceDialog::Create(BOOL findDialogOnly, const char* findWhat, const char*, DWORD flags,
                                CWnd* parent) {
  if (!findDialogOnly || IsWindowCreated()) return FALSE;
  m_fr.Flags = flags & ~(FR_FINDNEXT | FR_DIALOGTERM | FR_REPLACE | FR_REPLACEALL);
  m_fr.strFindWhat = TruncateCp932(findWhat ? findWhat : "", kFindWhatMaxBytes);
  m_fr.hwndOwner = parent ? parent : AfxGetMainWnd();
  m_preset = m_fr.strFindWhat;
  return CDialog::Create(IDD_FIND, parent);
}

CFindReplaceDialog* CFindReplaceDialog::GetNotifier(LPARAM lParam) {
  return reinterpret_cast<CFindReplaceDialog*>(lParam);
}

BOOL CFindReplaceDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (auto* edit = DlgItem<QLineEdit>(IDC_FIND_WHAT)) LimitEditBytes(edit, kFindWhatMaxBytes);
  SetDlgItemText(IDC_FIND_WHAT, Cp932ToUtf8(m_preset));
  const DWORD flags = m_fr.Flags;
  CheckDlgButton(IDC_FIND_WHOLE_WORD, (flags & FR_WHOLEWORD) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_FIND_MATCH_CASE, (flags & FR_MATCHCASE) ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(IDC_FIND_UP, IDC_FIND_DOWN, (flags & FR_DOWN) ? IDC_FIND_DOWN : IDC_FIND_UP);
  struct Option {
    DWORD disable, hide;
    std::vector<UINT> ids;
  };
  const Option options[] = {
      {FR_NOWHOLEWORD, FR_HIDEWHOLEWORD, {IDC_FIND_WHOLE_WORD}},
      {FR_NOMATCHCASE, FR_HIDEMATCHCASE, {IDC_FIND_MATCH_CASE}},
      {FR_NOUPDOWN, FR_HIDEUPDOWN, {IDC_FIND_DIRECTION, IDC_FIND_UP, IDC_FIND_DOWN}},
  };
  for (const Option& option : options) {
    for (UINT id : option.ids) {
      QWidget* control = GetDlgItem(id);
      if (!control) continue;
      if (flags & option.disable) control->setEnabled(false);
      if (flags & option.hide) control->hide();
    }
  }
  if (QWidget* help = GetDlgItem(IDC_FIND_HELP)) help->setVisible(flags & FR_SHOWHELP);
  m_owner = m_fr.hwndOwner ? m_fr.hwndOwner->GetWidget() : nullptr;
  UpdateFindNextButton();
  return TRUE;
}

void CFindReplaceDialog::OnOK() {
  if (GetDlgItemText(IDC_FIND_WHAT).empty()) return;
  Notify(FR_FINDNEXT);
}

void CFindReplaceDialog::OnCancel() {
  Notify(FR_DIALOGTERM);
  DestroyWindow();
}

BOOL CFindReplaceDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(static_cast<DWORD>(wParam)) == IDC_FIND_WHAT &&
      HIWORD(static_cast<DWORD>(wParam)) == EN_CHANGE) {
    UpdateFindNextButton();
    return TRUE;
  }
  if (LOWORD(static_cast<DWORD>(wParam)) == IDC_FIND_HELP &&
      HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED) {
    OnHelp();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CFindReplaceDialog::PostNcDestroy() { deleteLater(); }

void CFindReplaceDialog::Notify(DWORD what) {
  const QString edited = QString::fromStdString(GetDlgItemText(IDC_FIND_WHAT));
  m_fr.strFindWhat = TruncateCp932(EncodeKeeping(m_preset, edited), kFindWhatMaxBytes);
  DWORD flags = (m_fr.Flags & ~kNotificationFlags) | what;
  if (IsDlgButtonChecked(IDC_FIND_DOWN) == BST_CHECKED) flags |= FR_DOWN;
  if (IsDlgButtonChecked(IDC_FIND_MATCH_CASE) == BST_CHECKED) flags |= FR_MATCHCASE;
  if (IsDlgButtonChecked(IDC_FIND_WHOLE_WORD) == BST_CHECKED) flags |= FR_WHOLEWORD;
  m_fr.Flags = flags;
  if (!m_owner || !m_fr.hwndOwner) return;
  m_fr.hwndOwner->SendMessage(RegisterWindowMessage(FINDMSGSTRING), 0,
                              reinterpret_cast<LPARAM>(this));
}

void CFindReplaceDialog::UpdateFindNextButton() {
  if (QWidget* findNext = GetDlgItem(IDOK)) {
    findNext->setEnabled(!GetDlgItemText(IDC_FIND_WHAT).empty());
  }
}
