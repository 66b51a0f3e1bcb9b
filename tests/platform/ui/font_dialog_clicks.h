#pragma once
// Real mouse clicks in Qt's font dialog: on a row of its family, style or
// size list (press and release on the list's viewport at the row's
// rectangle, as the user's) and on its OK and Cancel buttons.
// Qt's family, style and size lists and its size field are found by their
// kind and order; null when a version of Qt builds its dialog otherwise.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest/QTest>
#include <string>

#include "platform/ui/font_dialog.h"

inline QListView* FontDialogList(const QFontDialog& dialog, int which) {
  const QList<QListView*> lists = dialog.findChildren<QListView*>(Qt::FindDirectChildrenOnly);
  return lists.size() == 3 ? lists[which] : nullptr;
}
inline QListView* FamilyList(const QFontDialog& dialog) { return FontDialogList(dialog, 0); }
inline QListView* StyleList(const QFontDialog& dialog) { return FontDialogList(dialog, 1); }
inline QListView* SizeList(const QFontDialog& dialog) { return FontDialogList(dialog, 2); }
inline QLineEdit* SizeField(const QFontDialog& dialog) {
  for (QLineEdit* field : dialog.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<const QIntValidator*>(field->validator())) return field;
  }
  return nullptr;
}

// The row shown as `text` (a style under the name users know, or Qt's).
inline QModelIndex FontDialogRow(const QListView* list, const std::string& text) {
  const QString wanted = QString::fromStdString(text);
  for (int row = 0; list && row < list->model()->rowCount(); ++row) {
    const QModelIndex index = list->model()->index(row, 0);
    const QString item = index.data().toString();
    if (item == wanted || DisplayStyleName(item) == wanted) return index;
  }
  return QModelIndex();
}

inline void ClickFontDialogRow(QListView* list, const std::string& text) {
  ASSERT_NE(list, nullptr) << "the font dialog has no such list";
  const QModelIndex index = FontDialogRow(list, text);
  ASSERT_TRUE(index.isValid()) << text << " is not listed";
  list->scrollTo(index);
  const QRect rect = list->visualRect(index);
  ASSERT_TRUE(list->viewport()->rect().contains(rect.center())) << text << " is not in view";
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// The text of the list's current row, as the model holds it.
inline std::string FontDialogCurrent(const QListView* list) {
  return list ? list->currentIndex().data().toString().toStdString() : std::string();
}

// A dialog without the button is rejected, so that the test goes on.
inline void ClickFontDialogButton(QFontDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog.findChild<QDialogButtonBox*>();
  QPushButton* button = box ? box->button(which) : nullptr;
  if (!button) {
    ADD_FAILURE() << "no button " << which;
    dialog.reject();
    return;
  }
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}
