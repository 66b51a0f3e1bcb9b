/*
 * A list box and a drop-down list on Qt's item widgets, driven by method calls or by LB_ and CB_
 * messages, which WindowProc turns into the same calls. Changes made by code run under a ByCode
 * guard; the handlers that send the selection notices look at the flag it sets and stay silent
 * while it is on. Messages not known here go on to CDialogItem.
 */
#include "platform/ui/list_controls.h"

#include "res/dialog_templates.h"

namespace {

// Where `text` goes in items kept in case-insensitive order.
template <class TextAt>
int SortedIndex(int count, const QString& text, TextAt textAt) {
  // Equal texts are passed over too, so a new string lands behind those that differ only in case:
  // with "a" and "B" present, "A" goes to index 1.
  int index = 0;
  while (index < count && QString::compare(textAt(index), text, Qt::CaseInsensitive) <= 0) ++index;
  return index;
}

const char* StringParam(LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  // An LPARAM of 0 counts as empty text, since a std::string must not be built from a null
  // pointer.
  return text ? text : "";
}

// Sets a flag for the lifetime of the scope.
class ByCode {
 public:
  // The earlier value is kept and put back, so a guard inside another does not clear the flag
  // before the outer one ends.
  explicit ByCode(bool& flag) : m_flag(flag), m_was(flag) { flag = true; }
  ~ByCode() { m_flag = m_was; }
  ByCode(const ByCode&) = delete;
  ByCode& operator=(const ByCode&) = delete;

 private:
  bool& m_flag;
  bool m_was;
};

}  // namespace

CListBox::CListBox(QWidget* parent, DWORD style) : QListWidget(parent), CDialogItem(this, style) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  if (!(style & WS_BORDER)) setFrameStyle(QFrame::NoFrame);
  // A click makes the row current before it selects it, a key the other way
  // round: only the selection's own signal comes when both are done.
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    if (!m_byCode) Notify(LBN_SELCHANGE);
  });
  connect(this, &QListWidget::itemDoubleClicked, this, [this] { Notify(LBN_DBLCLK); });
}

int CListBox::AddString(const std::string& text) {
  int index = count();
  // The search expects the items present to be in order already. InsertString puts a string where
  // it is told, even in a sorted box, and can break that order.
  if (GetStyle() & LBS_SORT) {
    index = SortedIndex(count(), QString::fromStdString(text),
                        [this](int i) { return item(i)->text(); });
  }
  return InsertString(index, text);
}

int CListBox::InsertString(int index, const std::string& text) {
  // With 3 items, both -1 and 3 append at index 3, while 4 is refused.
  if (index < -1 || index > count()) return LB_ERR;
  if (index == -1) index = count();
  const ByCode byCode(m_byCode);
  insertItem(index, QString::fromStdString(text));
  return index;
}

int CListBox::DeleteString(UINT index) {
  // The comparison is unsigned, so a -1 turned into UINT becomes a huge number and is refused by
  // this one test.
  if (index >= static_cast<UINT>(count())) return LB_ERR;
  const ByCode byCode(m_byCode);
  // takeItem hands the item over to the caller, so it has to be deleted here. Taking the selected
  // row changes the selection, which the guard keeps from being reported.
  delete takeItem(static_cast<int>(index));
  return count();
}

void CListBox::ResetContent() {
  const ByCode byCode(m_byCode);
  clear();
}

int CListBox::GetCount() const { return count(); }

int CListBox::GetCurSel() const {
  // Single selection leaves at most one entry here. The current row would not do instead: during a
  // click it has already moved while the old row is still selected.
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? LB_ERR : row(selected.front());
}

int CListBox::SetCurSel(int index) {
  const ByCode byCode(m_byCode);
  if (index < 0 || index >= count()) {
    // Qt keeps the current row and the selection apart, so both are cleared; GetCurSel reads the
    // latter. The answer is LB_ERR even when -1 asked for just this.
    setCurrentRow(-1);
    clearSelection();
    return LB_ERR;
  }
  setCurrentRow(index);
  return index;
}

int CListBox::GetText(int index, std::string& text) const {
  // On a refusal `text` keeps its former content. Otherwise the length counts UTF-8 bytes, so "é"
  // gives 2.
  if (index < 0 || index >= count()) return LB_ERR;
  text = item(index)->text().toStdString();
  return static_cast<int>(text.size());
}

LRESULT CListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case LB_ADDSTRING: return AddString(StringParam(lParam));
    // Casting back to int lets a -1 sent as WPARAM arrive as -1, which means the end of the list.
    case LB_INSERTSTRING: return InsertString(static_cast<int>(wParam), StringParam(lParam));
    case LB_DELETESTRING: return DeleteString(static_cast<UINT>(wParam));
    case LB_RESETCONTENT: ResetContent(); return 0;
    case LB_SETCURSEL: return SetCurSel(static_cast<int>(wParam));
    case LB_GETCURSEL: return GetCurSel();
    case LB_GETCOUNT: return GetCount();
    default: return CDialogItem::WindowProc(message, wParam, lParam);
  }
}

CComboBox::CComboBox(QWidget* parent, DWORD style)
    : QComboBox(parent), CDialogItem(this, style), m_sorted(style & CBS_SORT) {
  setEditable(false);
  // Qt emits activated for a choice by the user, also when the chosen item was selected already,
  // so CBN_SELCHANGE can come without a change.
  connect(this, &QComboBox::activated, this, [this] {
    if (!m_byCode) Notify(CBN_SELCHANGE);
  });
  connect(this, &QComboBox::currentTextChanged, this,
          [this](const QString& text) { UserChangedText(text); });
}

int CComboBox::AddString(const std::string& text) {
  int index = count();
  if (m_sorted) {
    index =
        SortedIndex(count(), QString::fromStdString(text), [this](int i) { return itemText(i); });
  }
  return InsertString(index, text);
}

int CComboBox::InsertString(int index, const std::string& text) {
  if (index < -1 || index > count()) return CB_ERR;
  if (index == -1) index = count();
  const ByCode byCode(m_byCode);
  // Read before the insertion, which can change it. An existing selection needs no repair: with
  // item 2 selected, an insertion at 0 makes Qt move the index to 3, the same item.
  const int selected = currentIndex();
  insertItem(index, QString::fromStdString(text));
  // The toolkit selects the first item added to an empty box; a list box
  // of the system does not.
  if (selected == -1) setCurrentIndex(-1);
  return index;
}

int CComboBox::DeleteString(UINT index) {
  if (index >= static_cast<UINT>(count())) return CB_ERR;
  const ByCode byCode(m_byCode);
  // Qt updates the current index by itself when the selected item is removed, so another item may
  // be selected afterwards.
  removeItem(static_cast<int>(index));
  return count();
}

void CComboBox::ResetContent() {
  const ByCode byCode(m_byCode);
  clear();
}

int CComboBox::GetCount() const { return count(); }

// Qt's -1 for no current item already equals CB_ERR.
int CComboBox::GetCurSel() const { return currentIndex(); }

int CComboBox::SetCurSel(int index) {
  const ByCode byCode(m_byCode);
  // As in the list box, -1 clears the selection and still answers CB_ERR.
  if (index < 0 || index >= count()) {
    setCurrentIndex(-1);
    return CB_ERR;
  }
  setCurrentIndex(index);
  return index;
}

int CComboBox::GetLBText(int index, std::string& text) const {
  if (index < 0 || index >= count()) return CB_ERR;
  text = itemText(index).toStdString();
  return static_cast<int>(text.size());
}

LRESULT CComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CB_ADDSTRING: return AddString(StringParam(lParam));
    case CB_INSERTSTRING: return InsertString(static_cast<int>(wParam), StringParam(lParam));
    case CB_DELETESTRING: return DeleteString(static_cast<UINT>(wParam));
    case CB_RESETCONTENT: ResetContent(); return 0;
    case CB_SETCURSEL: return SetCurSel(static_cast<int>(wParam));
    case CB_GETCURSEL: return GetCurSel();
    case CB_GETCOUNT: return GetCount();
    default: return CDialogItem::WindowProc(message, wParam, lParam);
  }
}

void CComboBox::ShowText(const QString& text) {
  // Without a match the selection stays as it was. Going through SetCurSel sets the guard, so no
  // CBN_SELCHANGE is sent.
  const int index = findText(text, Qt::MatchExactly);
  if (index >= 0) SetCurSel(index);
}

// The new control is a Qt child of `parent`, which deletes it.
CWnd* CreateListBox(QWidget* parent, DWORD style) { return new CListBox(parent, style); }
CWnd* CreateComboBox(QWidget* parent, DWORD style) { return new CComboBox(parent, style); }
