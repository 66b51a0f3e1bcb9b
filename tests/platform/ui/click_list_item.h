#pragma once
// A real mouse click on a list box item of a dialog: the press and release
// go to the list's viewport at the item's rectangle, as the user's do.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QtTest/QTest>
#include <string>

#include "platform/ui/dialog.h"

inline void ClickListItem(const CDialog& dialog, UINT id, const std::string& text) {
  auto* list = dialog.DlgItem<QListWidget>(static_cast<int>(id));
  ASSERT_NE(list, nullptr) << "no list " << id;
  const QList<QListWidgetItem*> found =
      list->findItems(QString::fromStdString(text), Qt::MatchExactly);
  ASSERT_FALSE(found.isEmpty()) << "no item " << text << " in list " << id;
  list->scrollToItem(found.front());
  const QRect rect = list->visualItemRect(found.front());
  ASSERT_TRUE(list->viewport()->rect().contains(rect.center())) << text << " is not in view";
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}
