// The font chooser: starting from a LOGFONT and a style name, the limited
// sizes, what OK reports (LOGFONT fields, style name, tenths) and the sample,
// a change of family carrying the style over as far as it can, the lists
// answering real clicks, Cancel.

#include "platform/ui/font_dialog.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QListWidget>
#include <QtTest/QTest>
#include <cstring>

#include "platform/core/recording_user_interface.h"
#include "platform/ui/dc.h"
#include "res/dialog_templates.h"
#include "tests/platform/ui/click_list_item.h"
#include "tests/platform/ui/modal_dialog.h"
#include "tests/platform/ui/test_application.h"

namespace {

constexpr DWORD kFlags =
    CF_SCREENFONTS | CF_USESTYLE | CF_NOSIMULATIONS | CF_LIMITSIZE | CF_FORCEFONTEXIST;
constexpr char kJapanese[] = "IPAGothic";
constexpr char kWestern[] = "DejaVu Sans";

std::vector<std::string> Items(const CDialog& dialog, UINT id) {
  const auto* list = dialog.DlgItem<QListWidget>(static_cast<int>(id));
  std::vector<std::string> items;
  for (int i = 0; list && i < list->count(); ++i)
    items.push_back(list->item(i)->text().toStdString());
  return items;
}

std::string Selected(const CDialog& dialog, UINT id) {
  const auto* list = dialog.DlgItem<QListWidget>(static_cast<int>(id));
  const QList<QListWidgetItem*> selected = list ? list->selectedItems() : QList<QListWidgetItem*>();
  return selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
}

int Dpi() {
  CDC ic;
  ic.CreateIC("DISPLAY");
  return ic.GetDeviceCaps(LOGPIXELSY);
}

LOGFONT Japanese12() {
  LOGFONT lf;
  lf.lfHeight = static_cast<int16_t>(-(12 * Dpi() + 36) / 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  SetFaceName(lf, kJapanese);
  return lf;
}

class FontDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* family : {kJapanese, kWestern}) {
      if (!QFontDatabase::families().contains(family)) GTEST_SKIP() << family << " missing";
    }
  }
  // A chooser as the display settings run it, from `lf` and `style`.
  void Prepare(CFontDialog& dialog, const char* style) {
    dialog.m_cf.nSizeMin = 5;
    dialog.m_cf.nSizeMax = 60;
    std::strcpy(dialog.m_cf.lpszStyle, style);
  }

  WithTestApplication m_qt;
  DeferredDeletes m_flush;
  RecordingUserInterface m_ui;
  ScopedUserInterface m_installed{m_ui};
};

TEST_F(FontDialogTest, StartsFromTheLogFontAndStyleAndReportsThemBackOnOk) {
  const LOGFONT initial = Japanese12();
  CFontDialog dialog(&initial, kFlags);
  Prepare(dialog, "標準");
  WhenModal<CFontDialog>([](CFontDialog& d) {
    EXPECT_EQ(Selected(d, IDC_FONT_FAMILIES), kJapanese);
    EXPECT_EQ(Selected(d, IDC_FONT_STYLES), "標準");
    EXPECT_EQ(Selected(d, IDC_FONT_SIZES), "12");
    const std::vector<std::string> sizes = Items(d, IDC_FONT_SIZES);
    EXPECT_EQ(sizes.front(), "5");
    EXPECT_EQ(sizes.back(), "60");
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), "10.5"), sizes.end());
    EXPECT_EQ(d.GetDlgItem(IDC_FONT_SAMPLE)->font().family(), kJapanese);
    EXPECT_NE(d.GetDlgItemText(IDC_FONT_SAMPLE).find("亜"), std::string::npos);
    ClickButton(d, IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetFaceName(), kJapanese);
  EXPECT_EQ(dialog.GetStyleName(), "標準");
  EXPECT_STREQ(dialog.m_cf.lpszStyle, "標準");
  EXPECT_EQ(dialog.GetSize(), 120);
  EXPECT_EQ(dialog.m_lf.lfHeight, initial.lfHeight);
  EXPECT_EQ(dialog.m_lf.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(dialog.m_lf.lfWeight, FW_NORMAL);
  EXPECT_EQ(dialog.m_lf.lfItalic, 0);
}

TEST_F(FontDialogTest, AnotherFamilyStyleAndSizeAreWhatOkReports) {
  const LOGFONT initial = Japanese12();
  CFontDialog dialog(&initial, kFlags);
  Prepare(dialog, "標準");
  WhenModal<CFontDialog>([](CFontDialog& d) {
    ClickListItem(d, IDC_FONT_FAMILIES, kWestern);
    EXPECT_EQ(Selected(d, IDC_FONT_STYLES), "標準") << "the style carries over";
    EXPECT_EQ(Selected(d, IDC_FONT_SIZES), "12") << "and so does the size";
    ClickListItem(d, IDC_FONT_STYLES, "太字 斜体");
    ClickListItem(d, IDC_FONT_SIZES, "10.5");
    const QFont sample = d.GetDlgItem(IDC_FONT_SAMPLE)->font();
    EXPECT_EQ(sample.family(), kWestern);
    EXPECT_TRUE(sample.bold() && sample.italic());
    ClickButton(d, IDOK);
    if (d.isVisible()) ClickButton(d, IDCANCEL);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetFaceName(), kWestern);
  EXPECT_EQ(dialog.GetStyleName(), "太字 斜体");
  EXPECT_EQ(dialog.GetSize(), 105);
  EXPECT_EQ(dialog.m_lf.lfHeight, -((105 * Dpi() + 360) / 720));
  EXPECT_EQ(dialog.m_lf.lfCharSet, ANSI_CHARSET) << "no kanji";
  EXPECT_EQ(dialog.m_lf.lfWeight, FW_BOLD);
  EXPECT_EQ(dialog.m_lf.lfItalic, 1);
  EXPECT_TRUE(dialog.IsBold() && dialog.IsItalic());
}

TEST_F(FontDialogTest, ClicksOnAFamilyAndAStyleListTheStylesAndOkTakesThem) {
  const LOGFONT initial = Japanese12();
  CFontDialog dialog(&initial, kFlags);
  Prepare(dialog, "標準");
  std::vector<std::string> styles;
  WhenModal<CFontDialog>([&](CFontDialog& d) {
    ClickListItem(d, IDC_FONT_FAMILIES, kWestern);
    styles = Items(d, IDC_FONT_STYLES);
    ClickListItem(d, IDC_FONT_STYLES, "太字");
    QTest::mouseClick(d.GetDlgItem(IDOK), Qt::LeftButton);
    if (d.isVisible()) ClickButton(d, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_NE(std::find(styles.begin(), styles.end(), "太字 斜体"), styles.end())
      << "the styles of the family clicked";
  EXPECT_EQ(dialog.GetFaceName(), kWestern);
  EXPECT_EQ(dialog.GetStyleName(), "太字");
  EXPECT_EQ(dialog.GetSize(), 120);
  EXPECT_TRUE(m_ui.Beeps().empty());
}

TEST_F(FontDialogTest, CancelReportsNothing) {
  const LOGFONT initial = Japanese12();
  LOGFONT target = initial;
  CFontDialog dialog(&initial, kFlags);
  Prepare(dialog, "標準");
  dialog.m_cf.lpLogFont = &target;
  WhenModal<CFontDialog>([](CFontDialog& d) {
    ClickListItem(d, IDC_FONT_FAMILIES, kWestern);
    ClickListItem(d, IDC_FONT_STYLES, "太字");
    ClickListItem(d, IDC_FONT_FAMILIES, kJapanese);
    EXPECT_EQ(Items(d, IDC_FONT_STYLES), std::vector<std::string>{"標準"})
        << "a family without bold falls back to its nearest style";
    ClickButton(d, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(GetFaceName(target), kJapanese);
  EXPECT_EQ(dialog.GetFaceName(), kJapanese);
  EXPECT_EQ(dialog.GetSize(), 0);
}

TEST(DisplayStyleNameTest, TheUsualStylesShowUnderTheirJapaneseNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"Regular", "標準"},          {"Book", "標準"},
      {"oblique", "斜体"},          {"Bold", "太字"},
      {"Bold Italic", "太字 斜体"}, {"Bold Oblique", "太字 斜体"},
      {"ExtraLight", "ExtraLight"},
  };
  for (const auto& [style, shown] : cases) {
    EXPECT_EQ(DisplayStyleName(style).toStdString(), shown) << style;
  }
}

}  // namespace
