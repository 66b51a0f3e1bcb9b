/*
 * Implements the two edit controls on Qt's line edit and plain text edit, with shared behaviour in
 * CEdit and widget access behind its virtual functions. Text set by code goes through ShowText,
 * which raises m_settingText so that the change signal and the limiter stand aside; the user's
 * changes arrive through ShownChanged. Both keep m_lastShown current, since Limit compares against
 * it to find what an edit adds.
 */
#include "platform/ui/edit_control.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QValidator>
#include <algorithm>
#include <functional>

#include "platform/ui/sjis_text.h"
#include "res/dialog_templates.h"

namespace {

QString FromCrLf(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
// Expects LF alone: a CR LF already in the text would gain a second CR.
QString ToCrLf(QString text) { return text.replace(u'\n', QStringLiteral("\r\n")); }

// Cuts what the user typed or pasted, not what was there before.
class LimitValidator : public QValidator {
 public:
  using Limiter = std::function<QString(const QString&, int&)>;
  LimitValidator(QObject* parent, Limiter limiter) : QValidator(parent), m_limiter(limiter) {}
  // Rewrites the input in place and accepts it, so a paste that is too long is shortened instead
  // of refused whole.
  State validate(QString& input, int& pos) const override {
    input = m_limiter(input, pos);
    return Acceptable;
  }

 private:
  Limiter m_limiter;
};

// The Qt base comes first, so the widget is already built when CEdit receives it.
class LineEdit : public QLineEdit, public CEdit {
 public:
  LineEdit(QWidget* parent, DWORD style) : QLineEdit(parent), CEdit(this, style, false) {
    setFrame(style & WS_BORDER);
    setReadOnly(style & ES_READONLY);
    // The edit owns the validator as its parent. Validation runs before the new text is shown,
    // while m_lastShown still holds the old one.
    setValidator(new LimitValidator(
        this, [this](const QString& proposed, int& cursor) { return Limit(proposed, cursor); }));
    connect(this, &QLineEdit::textChanged, this, [this] { ShownChanged(); });
  }

 protected:
  QString Shown() const override { return text(); }
  void SetShown(const QString& shown) override { setText(shown); }
  void SetSelection(int start, int end) override {
    if (start < 0) {
      deselect();
      return;
    }
    const int length = static_cast<int>(text().size());
    // With "hello", (0, -1) selects all 5 characters and (2, 99) the last 3.
    if (end < 0 || end > length) end = length;
    setSelection(start, end - start);
  }
  void Selection(int& start, int& end) const override {
    start = hasSelectedText() ? selectionStart() : cursorPosition();
    end = hasSelectedText() ? selectionEnd() : start;
  }
  void SetCursor(int position) override { setCursorPosition(position); }
};

// Installs no validator, so typing here does not pass through Limit.
class TextEdit : public QPlainTextEdit, public CEdit {
 public:
  TextEdit(QWidget* parent, DWORD style) : QPlainTextEdit(parent), CEdit(this, style, true) {
    setReadOnly(style & ES_READONLY);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(style & WS_VSCROLL ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(style & WS_HSCROLL ? Qt::ScrollBarAlwaysOn
                                                    : Qt::ScrollBarAlwaysOff);
    setLineWrapMode(style & (WS_HSCROLL | ES_AUTOHSCROLL) ? NoWrap : WidgetWidth);
    if (!(style & WS_BORDER)) setFrameStyle(QFrame::NoFrame);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { ShownChanged(); });
  }

 protected:
  QString Shown() const override { return toPlainText(); }
  void SetShown(const QString& shown) override { setPlainText(shown); }
  void SetSelection(int start, int end) override {
    QTextCursor cursor = textCursor();
    const int length = static_cast<int>(toPlainText().size());
    if (start < 0) {
      cursor.clearSelection();
    } else {
      if (end < 0 || end > length) end = length;
      // Clamped because QTextCursor does not accept a position past the end. This call sets the
      // anchor; the next one extends the selection from it.
      cursor.setPosition(std::min(start, length));
      cursor.setPosition(end, QTextCursor::KeepAnchor);
    }
    // textCursor() gave a copy, so the change takes effect only when it is set back.
    setTextCursor(cursor);
  }
  void Selection(int& start, int& end) const override {
    start = textCursor().selectionStart();
    end = textCursor().selectionEnd();
  }
  void SetCursor(int position) override {
    QTextCursor cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
  }
};

// The code points of `text`, so that a surrogate pair is never cut.
QStringList CodePoints(const QString& text) {
  QStringList points;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A surrogate without its partner becomes an entry of its own.
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    points << text.mid(i, pair ? 2 : 1);
    if (pair) ++i;
  }
  return points;
}

}  // namespace

size_t Cp932Length(const QString& text, bool crLf) {
  // "あ\nb" is 4 bytes, or 5 with crLf.
  return QStringToCp932(text).size() + (crLf ? static_cast<size_t>(text.count(u'\n')) : 0);
}

CEdit::CEdit(QWidget* self, DWORD style, bool multiLine)
    : CDialogItem(self, style), m_multiLine(multiLine) {}

void CEdit::LimitText(UINT bytes) { m_limit = bytes; }

void CEdit::SetSel(int start, int end) { SetSelection(start, end); }

void CEdit::GetSel(int& start, int& end) const { Selection(start, end); }

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case EM_LIMITTEXT: LimitText(static_cast<UINT>(wParam)); return 0;
    case EM_SETSEL: SetSel(static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case EM_GETSEL: {
      int start = 0, end = 0;
      GetSel(start, end);
      return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    default: return CDialogItem::WindowProc(message, wParam, lParam);
  }
}

void CEdit::ShowText(const QString& text) {
  // Keeps ShownChanged quiet during the set; EN_CHANGE is sent once below, even if the text is the
  // same as before.
  m_settingText = true;
  SetShown(m_multiLine ? FromCrLf(text) : text);
  m_settingText = false;
  // Read back from the widget, so that later comparisons use what it really shows.
  m_lastShown = Shown();
  Notify(EN_CHANGE);
}

void CEdit::ShownChanged() {
  if (m_settingText) return;
  const QString shown = Shown();
  // QPlainTextEdit also signals when only formatting changed; that is not reported.
  if (shown == m_lastShown) return;
  m_lastShown = shown;
  // Done before Notify, so that a handler of EN_CHANGE finds the new window text.
  UserChangedText(m_multiLine ? ToCrLf(shown) : shown);
  Notify(EN_CHANGE);
}

// Strips the head and tail that old and new text share, then puts back as many whole characters of
// the middle as fit. With limit 5, pasting "あい" after the b of "abc" proposes "abあいc": head 2,
// tail 1, and "abc" takes 3 bytes. "あ" brings it to 5 and "い" no longer fits, so "abあc" remains
// with the cursor at 3.
QString CEdit::Limit(const QString& proposed, int& cursor) const {
  if (m_limit == 0 || m_settingText || Cp932Length(proposed, m_multiLine) <= m_limit) {
    return proposed;
  }
  const QString& old = m_lastShown;
  qsizetype head = 0;
  while (head < old.size() && head < proposed.size() && old[head] == proposed[head]) ++head;
  // The tail must not overlap the head, or repeated letters would count twice: from "aa" to "aaa"
  // the head is 2, the tail 0 and one "a" was inserted.
  qsizetype tail = 0;
  while (tail < old.size() - head && tail < proposed.size() - head &&
         old[old.size() - 1 - tail] == proposed[proposed.size() - 1 - tail]) {
    ++tail;
  }
  const QString inserted = proposed.mid(head, proposed.size() - head - tail);
  // Only deletions: a text set by code may be longer than the limit.
  if (inserted.isEmpty()) return proposed;
  // Characters the user replaced are already gone here, so their bytes are free for the insertion.
  QString result = proposed.left(head) + proposed.right(tail);
  size_t length = Cp932Length(result, m_multiLine);
  qsizetype kept = 0;
  for (const QString& point : CodePoints(inserted)) {
    const size_t more = Cp932Length(point, m_multiLine);
    // Stops at the first character that does not fit, even if a later one would, so what is kept
    // is an unbroken start of the insertion. If the rest is already over the limit, nothing is
    // added.
    if (length + more > m_limit) break;
    length += more;
    kept += point.size();
  }
  result.insert(head, inserted.left(kept));
  cursor = static_cast<int>(head + kept);
  return result;
}

CWnd* CreateEditControl(QWidget* parent, DWORD style) {
  if (style & ES_MULTILINE) return new TextEdit(parent, style);
  return new LineEdit(parent, style);
}
