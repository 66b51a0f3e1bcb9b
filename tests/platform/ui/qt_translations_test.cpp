// Qt's own chooser speaks Japanese once its translations are installed.

#include "platform/ui/qt_translations.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include "tests/platform/ui/test_application.h"

namespace {
// Looks for a character from 0x3040 to 0x9FFF, a range that holds kana and the common kanji, in
// two texts of Qt's file chooser. The translations must be installed before the chooser is built,
// since its widgets take their texts as they are made.
bool HasJapanese(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x3040 && c.unicode() <= 0x9FFF) return true;
  }
  return false;
}

TEST(QtTranslationsTest, TheFileChooserShowsJapaneseTexts) {
  QApplication& app = TestApplication();
  ASSERT_TRUE(InstallQtTranslations(app)) << "qt6-translations-l10n is not installed";
  QFileDialog chooser(nullptr, QString(), QDir::tempPath());
  // A native dialog would not have Qt's child widgets, and the lookups by object name below would
  // find nothing.
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  const auto* lookIn = chooser.findChild<QLabel*>("lookInLabel");
  ASSERT_NE(lookIn, nullptr);
  EXPECT_TRUE(HasJapanese(lookIn->text())) << lookIn->text().toStdString();
  const auto* buttons = chooser.findChild<QDialogButtonBox*>("buttonBox");
  ASSERT_NE(buttons, nullptr);
  const QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(HasJapanese(cancel->text())) << cancel->text().toStdString();
}
}  // namespace
