#include "platform/ui/dialog_widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <cassert>

#include "platform/ui/menu.h"
#include "platform/ui/sjis_text.h"
#include "res/dialog_templates.h"
#include "res/images.h"

namespace {

using Notify = std::function<void(WORD)>;

QString FromCrLf(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
QString ToCrLf(QString text) { return text.replace(u'\n', QStringLiteral("\r\n")); }

size_t Cp932Length(const QString& text) { return QStringToCp932(text).size(); }

DWORD StyleOf(const QWidget* widget) { return widget->property(kStyleProperty).toUInt(); }

// Cuts what the user typed or pasted, not what was there before. The line
// edit asks it also when code sets the text; that edit is not the user's
// (not "modified") and stays whole.
class ByteLimit : public QValidator {
 public:
  ByteLimit(QLineEdit* edit, size_t limit)
      : QValidator(edit), m_edit(edit), m_limit(limit), m_last(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_last = text; });
  }
  void SetLimit(size_t limit) { m_limit = limit; }

  State validate(QString& input, int& pos) const override {
    if (m_edit->isModified() && Cp932Length(input) > m_limit) input = Cut(input, pos);
    return Acceptable;
  }

 private:
  QString Cut(const QString& proposed, int& cursor) const {
    const QString& old = m_last;
    qsizetype head = 0;
    while (head < old.size() && head < proposed.size() && old[head] == proposed[head]) ++head;
    qsizetype tail = 0;
    while (tail < old.size() - head && tail < proposed.size() - head &&
           old[old.size() - 1 - tail] == proposed[proposed.size() - 1 - tail]) {
      ++tail;
    }
    const QString inserted = proposed.mid(head, proposed.size() - head - tail);
    // Only deletions: a text set by code may be longer than the limit.
    if (inserted.isEmpty()) return proposed;
    QString result = proposed.left(head) + proposed.right(tail);
    size_t length = Cp932Length(result);
    qsizetype kept = 0;
    // By code points, so that a surrogate pair is never cut; a lone
    // surrogate becomes U+FFFD, as long and as codeless.
    for (const char32_t code : inserted.toUcs4()) {
      const QString point = QString::fromUcs4(&code, 1);
      const size_t more = Cp932Length(point);
      if (length + more > m_limit) break;
      length += more;
      kept += point.size();
    }
    result.insert(head, inserted.left(kept));
    cursor = static_cast<int>(head + kept);
    return result;
  }

  QLineEdit* m_edit;
  size_t m_limit;
  QString m_last;  // before the change being checked
};

QWidget* MakeButton(const DialogItemTemplate& item, QWidget* parent, const Notify& notify) {
  QAbstractButton* button = nullptr;
  if (item.control == DialogControl::CheckBox) {
    button = new QCheckBox(parent);
  } else if (item.control == DialogControl::RadioButton) {
    button = new QRadioButton(parent);
    // The dialog groups its radio buttons; siblings are not one group here.
    button->setAutoExclusive(false);
  } else {
    auto* push = new QPushButton(parent);
    push->setDefault(item.control == DialogControl::DefPushButton);
    button = push;
  }
  QObject::connect(button, &QAbstractButton::clicked, button, [notify] { notify(BN_CLICKED); });
  return button;
}

QWidget* MakeLabel(const DialogItemTemplate& item, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  if (item.control == DialogControl::Icon) {
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (const ImageResource* icon = FindIconResource(item.iconId)) {
      label->setPixmap(QPixmap(icon->xpm));
    }
    return label;
  }
  const DWORD type = item.style & SS_TYPEMASK;
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (type == SS_CENTER) horizontal = Qt::AlignHCenter;
  label->setAlignment(horizontal | Qt::AlignTop);
  label->setWordWrap(type != SS_LEFTNOWORDWRAP);
  return label;
}

QWidget* MakeEdit(const DialogItemTemplate& item, QWidget* parent, const Notify& notify) {
  const DWORD style = item.style;
  if (!(style & ES_MULTILINE)) {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(style & WS_BORDER);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [notify] { notify(EN_CHANGE); });
    return edit;
  }
  auto* edit = new QPlainTextEdit(parent);
  edit->setReadOnly(style & ES_READONLY);
  edit->setTabChangesFocus(true);
  edit->setVerticalScrollBarPolicy(style & WS_VSCROLL ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAlwaysOff);
  edit->setHorizontalScrollBarPolicy(style & WS_HSCROLL ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
  edit->setLineWrapMode(style & (WS_HSCROLL | ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap
                                                              : QPlainTextEdit::WidgetWidth);
  if (!(style & WS_BORDER)) edit->setFrameStyle(QFrame::NoFrame);
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [notify] { notify(EN_CHANGE); });
  return edit;
}

QWidget* MakeWidget(const DialogItemTemplate& item, QWidget* parent, const Notify& notify) {
  switch (item.control) {
    case DialogControl::PushButton:
    case DialogControl::DefPushButton:
    case DialogControl::CheckBox:
    case DialogControl::RadioButton: return MakeButton(item, parent, notify);
    case DialogControl::Edit: return MakeEdit(item, parent, notify);
    case DialogControl::Static:
    case DialogControl::Icon: return MakeLabel(item, parent);
    case DialogControl::GroupBox: {
      // A frame drawn around other controls, which stay its siblings: it
      // lies beneath them and lets the mouse through.
      auto* box = new QGroupBox(parent);
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      box->setFocusPolicy(Qt::NoFocus);
      return box;
    }
    case DialogControl::ComboBox: {
      auto* combo = new QComboBox(parent);
      QObject::connect(combo, &QComboBox::activated, combo, [notify] { notify(CBN_SELCHANGE); });
      return combo;
    }
    case DialogControl::HorizontalLine: {
      auto* line = new QFrame(parent);
      line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
      return line;
    }
  }
  return nullptr;
}

// A toolkit text without its mnemonic marks, for a label that would show
// them as they are.
QString StripMnemonic(const QString& qtText) {
  QString out;
  out.reserve(qtText.size());
  for (qsizetype i = 0; i < qtText.size(); ++i) {
    if (qtText[i] == u'&' && i + 1 < qtText.size()) ++i;  // "&&" keeps one, "&x" keeps x
    out += qtText[i];
  }
  return out;
}

void ShowLabelText(QLabel* label, const QString& text) {
  if (!label->pixmap().isNull()) return;
  if (StyleOf(label) & SS_NOPREFIX) {
    label->setText(text);
    return;
  }
  // Without a buddy the toolkit would show the marks themselves.
  const QString shown = MenuTextToQt(text.toStdString());
  label->setText(label->buddy() ? shown : StripMnemonic(shown));
}

}  // namespace

QWidget* CreateDialogWidget(const DialogItemTemplate& item, QWidget* parent, Notify notify) {
  QWidget* widget = MakeWidget(item, parent, notify);
  assert(widget);
  widget->setObjectName(QString::number(item.id));
  widget->setProperty(kStyleProperty, static_cast<uint>(item.style));
  // The dialog decides where Tab goes; a click or a mnemonic may focus any.
  if (widget->focusPolicy() != Qt::NoFocus) widget->setFocusPolicy(Qt::StrongFocus);
  SetDialogWidgetText(widget, item.text ? item.text : "");
  return widget;
}

std::string DialogWidgetText(const QWidget* widget) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text().toStdString();
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) {
    return ToCrLf(edit->toPlainText()).toStdString();
  }
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
    return combo->currentText().toStdString();
  }
  // The resource text, which the widget shows in its own way.
  return widget->windowTitle().toStdString();
}

void SetDialogWidgetText(QWidget* widget, const std::string& text) {
  const QString qtText = QString::fromStdString(text);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(qtText);
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
    const QString shown = FromCrLf(qtText);
    if (edit->toPlainText() != shown) edit->setPlainText(shown);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    const int index = combo->findText(qtText, Qt::MatchExactly);
    if (index >= 0) combo->setCurrentIndex(index);
  } else {
    // A child's window title is never shown: it keeps the resource text.
    widget->setWindowTitle(qtText);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      button->setText(MenuTextToQt(text));
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
      box->setTitle(MenuTextToQt(text));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      ShowLabelText(label, qtText);
    }
  }
}

int GetButtonCheck(const QAbstractButton* button) {
  return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void SetButtonCheck(QAbstractButton* button, int check) {
  QButtonGroup* group = button->group();
  // An exclusive group would keep its checked button checked.
  const bool exclusive = group && group->exclusive();
  if (exclusive && !check) group->setExclusive(false);
  button->setChecked(check != BST_UNCHECKED);
  if (exclusive && !check) group->setExclusive(true);
}

void LimitEditBytes(QLineEdit* edit, size_t bytes) {
  if (auto* limit = dynamic_cast<ByteLimit*>(const_cast<QValidator*>(edit->validator()))) {
    limit->SetLimit(bytes);
  } else {
    edit->setValidator(new ByteLimit(edit, bytes));
  }
}

void SelectAllText(QWidget* widget) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
  if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) edit->selectAll();
}
