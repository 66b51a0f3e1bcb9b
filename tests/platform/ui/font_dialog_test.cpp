// The font dialog, Qt's, driven with real clicks on its lists: the initial
// font and style preselected, what OK reports (LOGFONT fields, style name,
// tenths), the sizes limited in the list and on OK, Cancel, F1.

#include "platform/ui/font_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QtTest/QTest>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/recording_user_interface.h"
#include "platform/ui/dc.h"
#include "platform/ui/help.h"
#include "res/dialog_templates.h"
#include "tests/platform/ui/font_dialog_clicks.h"
#include "tests/platform/ui/modal_dialog.h"
#include "tests/platform/ui/test_application.h"

namespace {

// Drives CFontDialog modally and checks both what it shows and what it returns. The dialog tests
// build a LOGFONT with Font, most of them set the style and the limits 5 to 60 with Prepare, and
// hand WhenModal an action before calling DoModal. That order is needed because DoModal does not
// return until a click inside the action ends the dialog. The action inspects the open lists; the
// checks after DoModal read the result fields. The closing test checks the mapping of style names
// alone, with no dialog.
constexpr char kJapanese[] = "IPAGothic";
constexpr char kWestern[] = "DejaVu Sans";

// The expected heights are worked out from the screen's own resolution, not from a fixed 96, so
// the tests hold on other displays. At 96 dots per inch 12 points are 16 pixels.
int Dpi() {
  CDC ic;
  ic.CreateIC("DISPLAY");
  return ic.GetDeviceCaps(LOGPIXELSY);
}

LOGFONT Font(const char* family, int points, int16_t weight = FW_NORMAL, uint8_t italic = 0) {
  LOGFONT lf;
  // A negative lfHeight asks for a character height; a positive one would mean the cell height,
  // internal leading included.
  lf.lfHeight = static_cast<int16_t>(-PointsToPixels(points, Dpi()));
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfCharSet = FamilyCoversJapanese(family) ? SHIFTJIS_CHARSET : ANSI_CHARSET;
  SetFaceName(lf, family);
  return lf;
}

// Reads the model, not the viewport, so rows scrolled out of sight count too. Text that is not a
// number would come out as 0.
std::vector<int> Sizes(const CFontDialog& dialog) {
  std::vector<int> sizes;
  const QAbstractItemModel* model = SizeList(dialog)->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    sizes.push_back(model->index(row, 0).data().toInt());
  }
  return sizes;
}

// Select-all and Delete first remove the size already in the field, so the keys replace it instead
// of adding to it. With an empty `size` no more keys follow and the field stays empty. The ASSERT
// leaves only this function, not the calling test.
void TypeSize(CFontDialog& dialog, const char* size) {
  QLineEdit* field = SizeField(dialog);
  ASSERT_NE(field, nullptr);
  field->setFocus();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, size);
}

class FontDialogTest : public testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so a machine without one of the two fonts
  // reports skipped tests, not failures.
  void SetUp() override {
    for (const char* family : {kJapanese, kWestern}) {
      if (!QFontDatabase::families().contains(family)) GTEST_SKIP() << family << " missing";
    }
  }
  // A dialog as the display settings run it, from `lf` and `style`.
  void Prepare(CFontDialog& dialog, const char* style) {
    // The limits are in whole points, while GetSize answers in tenths: 60 here matches 600 there.
    dialog.m_cf.nSizeMin = 5;
    dialog.m_cf.nSizeMax = 60;
    // The style goes into the buffer lpszStyle already points to, the same one the tests read back
    // after DoModal.
    std::strcpy(dialog.m_cf.lpszStyle, style);
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : m_ui.Messages()) texts.push_back(m.text);
    return texts;
  }

  // The order of these members matters: m_installed refers to m_ui, so it must be declared after
  // it and is destroyed before it.
  WithTestApplication m_qt;
  DeferredDeletes m_flush;
  RecordingUserInterface m_ui;
  ScopedUserInterface m_installed{m_ui};
};

TEST_F(FontDialogTest, StartsFromTheLogFontAndStyleAndReportsThemBackOnOk) {
  const LOGFONT initial = Font(kJapanese, 12);
  CFontDialog dialog(&initial);
  Prepare(dialog, "標準");
  WhenModal<CFontDialog>([](CFontDialog& d) {
    ASSERT_NE(FamilyList(d), nullptr) << "Qt's lists are not found";
    EXPECT_EQ(d.windowTitle(), "フォント");
    EXPECT_EQ(FontDialogCurrent(FamilyList(d)), kJapanese);
    // The list holds Qt's own style name, which differs from font to font, so it is compared only
    // after mapping to the name users see.
    EXPECT_EQ(DisplayStyleName(QString::fromStdString(FontDialogCurrent(StyleList(d)))), "標準");
    EXPECT_EQ(FontDialogCurrent(SizeList(d)), "12");
    EXPECT_EQ(SizeField(d)->text(), "12");
    for (const QLineEdit* field : d.findChildren<QLineEdit*>()) {
      // The style field is recognised by its focus proxy, which is the style list.
      if (field->focusProxy() == StyleList(d)) {
        EXPECT_EQ(field->text(), "標準") << "the style field";
      }
    }
    const auto* sample = d.findChild<QLineEdit*>("qt_fontDialog_sampleEdit");
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(sample->text().contains(QString::fromUtf8("亜"))) << "a sample with kanji";
    EXPECT_EQ(sample->font().family(), kJapanese);
    ClickFontDialogButton(d, QDialogButtonBox::Ok);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(GetFaceName(dialog.m_lf), kJapanese);
  EXPECT_EQ(std::string(dialog.m_szStyleName), "標準");
  EXPECT_STREQ(dialog.m_cf.lpszStyle, "標準");
  EXPECT_EQ(dialog.GetSize(), 120);
  // The size goes from pixels to points and back without drifting, so an untouched dialog returns
  // the height it was given.
  EXPECT_EQ(dialog.m_lf.lfHeight, initial.lfHeight);
  EXPECT_EQ(dialog.m_lf.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(dialog.m_lf.lfWeight, FW_NORMAL);
  EXPECT_EQ(dialog.m_lf.lfItalic, 0);
}

TEST_F(FontDialogTest, TheInitialStyleIsSelected) {
  struct Case {
    const char* name;
    const char* style;  // the caller's
    int16_t weight;
    uint8_t italic;
    const char* selected;  // Qt's name
  };
  // A name that can be matched wins over the weight and italic: 斜体 with FW_BOLD still selects
  // Oblique, not Bold Oblique. Only an empty or unknown name falls back to them, so FW_BOLD with
  // italic 1 gives Bold Oblique and 極太 with FW_BOLD gives Bold.
  const Case cases[] = {
      {"named as users know it", "太字", FW_NORMAL, 0, "Bold"},
      {"named so, italic", "斜体", FW_BOLD, 0, "Oblique"},
      {"the family's own name", "Bold Oblique", FW_NORMAL, 0, "Bold Oblique"},
      {"unnamed: nearest to the weight and italic", "", FW_BOLD, 1, "Bold Oblique"},
      {"an unknown name: nearest too", "極太", FW_BOLD, 0, "Bold"},
  };
  for (const Case& c : cases) {
    const LOGFONT initial = Font(kWestern, 14, c.weight, c.italic);
    CFontDialog dialog(&initial);
    Prepare(dialog, c.style);
    std::string selected;
    WhenModal<CFontDialog>([&](CFontDialog& d) {
      selected = FontDialogCurrent(StyleList(d));
      ClickFontDialogButton(d, QDialogButtonBox::Ok);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK) << c.name;
    EXPECT_EQ(selected, c.selected) << c.name;
    // The selection is Qt's name but the report is the mapped one: Bold Oblique is reported as 太字
    // 斜体.
    EXPECT_EQ(std::string(dialog.m_szStyleName), DisplayStyleName(c.selected).toStdString())
        << c.name;
    EXPECT_EQ(dialog.GetSize(), 140) << c.name;
  }
}

TEST_F(FontDialogTest, ClicksOnAFamilyAStyleAndASizeAreWhatOkReports) {
  const LOGFONT initial = Font(kJapanese, 12);
  CFontDialog dialog(&initial);
  Prepare(dialog, "標準");
  std::vector<std::string> styles;
  WhenModal<CFontDialog>([&](CFontDialog& d) {
    ClickFontDialogRow(FamilyList(d), kWestern);
    // Read after the family click, so these rows must be the new family's. The model keeps Qt's
    // names, while the click below finds its row by the Japanese name.
    for (int row = 0; row < StyleList(d)->model()->rowCount(); ++row) {
      styles.push_back(StyleList(d)->model()->index(row, 0).data().toString().toStdString());
    }
    ClickFontDialogRow(StyleList(d), "太字 斜体");
    ClickFontDialogRow(SizeList(d), "14");
    EXPECT_EQ(SizeField(d)->text(), "14");
    const QFont sample = d.currentFont();
    EXPECT_EQ(sample.family(), kWestern);
    EXPECT_TRUE(sample.bold() && sample.italic());
    ClickFontDialogButton(d, QDialogButtonBox::Ok);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_NE(std::find(styles.begin(), styles.end(), "Bold Oblique"), styles.end())
      << "the styles of the family clicked";
  EXPECT_EQ(GetFaceName(dialog.m_lf), kWestern);
  EXPECT_EQ(std::string(dialog.m_szStyleName), "太字 斜体");
  EXPECT_EQ(dialog.GetSize(), 140);
  EXPECT_EQ(dialog.m_lf.lfHeight, -PointsToPixels(14, Dpi()));
  EXPECT_EQ(dialog.m_lf.lfCharSet, ANSI_CHARSET) << "no kanji";
  EXPECT_EQ(dialog.m_lf.lfWeight, FW_BOLD);
  EXPECT_EQ(dialog.m_lf.lfItalic, 1);
  EXPECT_TRUE(m_ui.Beeps().empty());
}

TEST_F(FontDialogTest, TheSizeListOffersOnlyTheLimitsAfterEachChange) {
  const LOGFONT initial = Font(kJapanese, 12);
  CFontDialog dialog(&initial);
  Prepare(dialog, "標準");
  // Four snapshots: at the start, after a family, after a style and after a writing system. Each
  // of these changes can make Qt refill the size list, which would bring back sizes outside the
  // limits.
  std::vector<std::vector<int>> seen;
  WhenModal<CFontDialog>([&](CFontDialog& d) {
    seen.push_back(Sizes(d));
    ClickFontDialogRow(FamilyList(d), kWestern);
    seen.push_back(Sizes(d));
    ClickFontDialogRow(StyleList(d), "太字");
    seen.push_back(Sizes(d));
    EXPECT_EQ(FontDialogCurrent(SizeList(d)), "12") << "the size carries over";
    // The writing system chosen with the keys lists its families afresh.
    auto* systems = d.findChild<QComboBox*>();
    ASSERT_NE(systems, nullptr);
    systems->setFocus();
    // Bounded by the number of entries, so the loop ends even where Japanese is not listed; the
    // check after it then fails.
    for (int i = 0; i < systems->count() && systems->currentText() != "Japanese"; ++i) {
      QTest::keyClick(systems, Qt::Key_Down);
    }
    EXPECT_EQ(systems->currentText(), "Japanese");
    seen.push_back(Sizes(d));
    ClickFontDialogButton(d, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_EQ(seen.size(), 4u);
  for (const std::vector<int>& sizes : seen) {
    ASSERT_FALSE(sizes.empty());
    // Both limits must be rows themselves, though neither 5 nor 60 is among Qt's standard sizes.
    EXPECT_EQ(sizes.front(), 5);
    EXPECT_EQ(sizes.back(), 60);
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), 12), sizes.end());
  }
}

TEST_F(FontDialogTest, ATypedSizeOutsideTheLimitsIsRefusedAndTheDialogStays) {
  struct Case {
    const char* typed;
    bool taken;
  };
  // Both limits are inclusive: 4 and 61 fall just outside, 5 and 60 just pass. 13 is not one of
  // Qt's standard sizes, so a typed size need not be in the list.
  const Case cases[] = {{"4", false}, {"61", false}, {"", false},
                        {"5", true},  {"60", true},  {"13", true}};
  for (const Case& c : cases) {
    // The recorder outlives the loop's dialogs; without this the messages of a refused case would
    // count against the next one.
    m_ui.Clear();
    const LOGFONT initial = Font(kJapanese, 12);
    CFontDialog dialog(&initial);
    Prepare(dialog, "標準");
    bool stayed = false, fieldFocused = false;
    WhenModal<CFontDialog>([&](CFontDialog& d) {
      TypeSize(d, c.typed);
      ClickFontDialogButton(d, QDialogButtonBox::Ok);
      stayed = d.isVisible();
      fieldFocused = d.focusWidget() == SizeField(d);
      // A refused OK leaves the dialog open, so the action must cancel it or DoModal would not
      // return. Visibility and focus are read before that.
      if (stayed) ClickFontDialogButton(d, QDialogButtonBox::Cancel);
    });
    const int result = dialog.DoModal();
    if (c.taken) {
      EXPECT_EQ(result, IDOK) << c.typed;
      EXPECT_TRUE(Messages().empty()) << c.typed;
      EXPECT_EQ(dialog.GetSize(), std::atoi(c.typed) * 10) << c.typed;
    } else {
      EXPECT_EQ(result, IDCANCEL) << c.typed;
      EXPECT_TRUE(stayed) << c.typed;
      EXPECT_TRUE(fieldFocused) << c.typed;
      EXPECT_EQ(Messages(), std::vector<std::string>{"5 から 60 迄の整数を入力してください。"})
          << c.typed;
      EXPECT_EQ(dialog.GetSize(), 0) << c.typed;
    }
  }
}

TEST_F(FontDialogTest, AnInitialSizeOutsideTheLimitsStartsAtTheNearestLimit) {
  // Points in, tenths out: 3 is raised to 5 and reported as 50, 72 is lowered to 60 and reported
  // as 600.
  for (const auto& [points, expected] : {std::pair{3, 50}, std::pair{72, 600}}) {
    const LOGFONT initial = Font(kJapanese, points);
    CFontDialog dialog(&initial);
    Prepare(dialog, "標準");
    WhenModal<CFontDialog>([](CFontDialog& d) { ClickFontDialogButton(d, QDialogButtonBox::Ok); });
    ASSERT_EQ(dialog.DoModal(), IDOK) << points;
    EXPECT_EQ(dialog.GetSize(), expected) << points;
  }
}

TEST_F(FontDialogTest, CancelReportsNothing) {
  const LOGFONT initial = Font(kJapanese, 12);
  CFontDialog dialog(&initial);
  Prepare(dialog, "標準");
  WhenModal<CFontDialog>([](CFontDialog& d) {
    // All three lists are changed first, so the checks show that selections reach m_lf and the
    // style buffer on OK and not while clicking.
    ClickFontDialogRow(FamilyList(d), kWestern);
    ClickFontDialogRow(StyleList(d), "太字");
    ClickFontDialogRow(SizeList(d), "20");
    ClickFontDialogButton(d, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(GetFaceName(dialog.m_lf), kJapanese);
  EXPECT_EQ(dialog.m_lf.lfHeight, initial.lfHeight);
  EXPECT_STREQ(dialog.m_cf.lpszStyle, "標準");
  EXPECT_EQ(dialog.GetSize(), 0);
}

TEST_F(FontDialogTest, F1AsksForTheFontDialogsTopic) {
  std::vector<DWORD> asked;
  // The hook captures `asked` by reference, so the previous one is put back before `asked` goes
  // out of scope.
  const HelpHook previous = AfxSetHelpHook([&](DWORD data, UINT) {
    asked.push_back(data);
    return TRUE;
  });
  const LOGFONT initial = Font(kJapanese, 12);
  CFontDialog dialog(&initial);
  WhenModal<CFontDialog>([](CFontDialog& d) {
    // The key goes to a list inside the dialog, where the focus would be, and must still lead to
    // exactly one request for the dialog's topic.
    QTest::keyClick(FamilyList(d), Qt::Key_F1);
    ClickFontDialogButton(d, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  AfxSetHelpHook(previous);
  EXPECT_EQ(asked, std::vector<DWORD>{static_cast<DWORD>(HID_BASE_RESOURCE + IDD_FONT)});
}

TEST(DisplayStyleNameTest, TheUsualStylesShowUnderTheirJapaneseNames) {
  // Lower-case "oblique" shows that case is ignored, and a style without a Japanese name, such as
  // ExtraLight, comes back unchanged.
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
