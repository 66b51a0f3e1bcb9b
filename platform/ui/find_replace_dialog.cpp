#include "platform/ui/find_replace_dialog.h"

#include <cassert>
#include <vector>

#include "codec/sjis_bytes.h"
#include "platform/core/user_interface.h"
#include "platform/ui/control_constants.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/sjis_text.h"
#include "res/dialog_templates.h"

namespace {

// `text` in code page 932 for a search: a character without a code becomes
// kUnmatchableFindByte.
std::string FindTextToCp932(const QString& text) {
  constexpr char kNoCode[] = "?";  // what QStringToCp932 gives a character without a code
  std::string out;
  // A lone surrogate becomes U+FFFD, which has no code either.
  for (const char32_t unicode : text.toUcs4()) {
    const QString character = QString::fromUcs4(&unicode, 1);
    const std::string code = QStringToCp932(character);
    out += code == kNoCode && character != QLatin1String(kNoCode)
               ? std::string(1, kUnmatchableFindByte)
               : code;
  }
  return out;
}

// `bytes` cut to at most `maxBytes` without splitting a double-byte character.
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

CFindReplaceDialog::CFindReplaceDialog() : CDialog(IDD_FIND) {}

BOOL CFindReplaceDialog::Create(const FindOptions& preset, CWnd* parent) {
  if (IsWindowCreated()) return FALSE;
  m_preset = TruncateCp932(preset.what, kFindWhatMaxBytes);
  m_text = Cp932ToUtf8(m_preset);
  m_wholeWord = preset.wholeWord ? BST_CHECKED : BST_UNCHECKED;
  m_matchCase = preset.matchCase ? BST_CHECKED : BST_UNCHECKED;
  m_direction = preset.down ? 1 : 0;
  return CreateIndirect(FindDialogTemplate(IDD_FIND), parent);
}

void CFindReplaceDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_FIND_WHAT, m_text);
  DDV_MaxChars(dx, m_text, static_cast<int>(kFindWhatMaxBytes));
  DDX_Check(dx, IDC_FIND_WHOLE_WORD, m_wholeWord);
  DDX_Check(dx, IDC_FIND_MATCH_CASE, m_matchCase);
  DDX_Radio(dx, IDC_FIND_UP, m_direction);
}

BOOL CFindReplaceDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  UpdateControls();
  return TRUE;
}

void CFindReplaceDialog::OnOK() {
  if (GetDlgItemText(IDC_FIND_WHAT).empty() || !UpdateData(TRUE)) return;
  const std::string what = EncodeKeeping(m_preset, QString::fromStdString(m_text));
  Q_EMIT findNext({TruncateCp932(what, kFindWhatMaxBytes), m_direction == 1,
                   m_matchCase == BST_CHECKED, m_wholeWord == BST_CHECKED});
}

void CFindReplaceDialog::OnCancel() {
  Q_EMIT terminated();
  DestroyWindow();
}

BOOL CFindReplaceDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(static_cast<DWORD>(wParam)) == IDC_FIND_WHAT &&
      HIWORD(static_cast<DWORD>(wParam)) == EN_CHANGE) {
    UpdateControls();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CFindReplaceDialog::PostNcDestroy() { deleteLater(); }

void CFindReplaceDialog::UpdateControls() {
  if (QWidget* findNext = GetDlgItem(IDOK)) {
    findNext->setEnabled(!GetDlgItemText(IDC_FIND_WHAT).empty());
  }
  if (QWidget* help = GetDlgItem(IDC_FIND_HELP)) help->hide();
}
