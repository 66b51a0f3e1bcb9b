// Menu resources become the toolkit's menus with their mnemonics, sharing the
// frame's command actions; accelerators, toolbar images and cursors load.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>

#include "menu_items.h"
#include "platform/ui/cursors.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/menu.h"
#include "platform/ui/tool_bar.h"
#include "res/images.h"
#include "res/menus.h"
#include "res/resource_ids.h"
#include "test_application.h"

namespace {

// Checks the resource tables on their way into Qt objects: mnemonic texts are translated, then
// menus, accelerators and toolbar buttons are loaded against a frame. The command id ties these
// together, since the frame hands out one QAction per id and the main menu, the shortcuts and the
// toolbar all work on that action. Loading into the frame therefore comes first in these tests,
// and the results are often read back from the frame's actions instead of the menu or bar. Toolbar
// images and cursors are checked by their pixels and hot spots.
struct MnemonicCase {
  const char* name;
  std::string resource;
  QString qt;
};

// In a resource text 0x1E marks a Latin mnemonic letter and 0x1F a kana one. The Latin letter
// becomes Qt's "&F", and the kana goes together with its marker. The literals are split after each
// escape because a hex escape takes in every hex digit that follows: "\x1EF" would be read as one
// number.
const MnemonicCase kMnemonicCases[] = {
    {"latin and kana pair",
     "ﾌｧｲﾙ(\x1E"
     "F\x1F"
     "ﾌ)",
     "ﾌｧｲﾙ(&F)"},
    {"pair before dots and accelerator",
     "開く(\x1E"
     "O\x1F"
     "ﾋ)...\tCtrl+O",
     "開く(&O)...\tCtrl+O"},
    {"no mnemonic", "最新のファイル", "最新のファイル"},
    {"literal ampersand", "A&B", "A&&B"},
    {"latin letter alone",
     "x(\x1E"
     "Q)",
     "x(&Q)"},
    {"kana letter alone is dropped",
     "x(\x1F"
     "ｷ)",
     "x()"},
    {"escape at the end", "x\x1E", "x"},
};

TEST(MenuTextToQt, TurnsResourcePairsIntoToolkitMnemonics) {
  for (const MnemonicCase& c : kMnemonicCases) {
    EXPECT_EQ(MenuTextToQt(c.resource), c.qt) << c.name;
  }
}

// The table itself must still hold the raw pairs, since the conversion to Qt's form is a separate
// step.
TEST(MenuResource, TextsKeepTheResourceMnemonicPairs) {
  const MenuResource* menu = FindMenuResource(IDR_MAINFRAME);
  ASSERT_NE(menu, nullptr);
  EXPECT_STREQ(menu->items[0].text,
               "ﾌｧｲﾙ(\x1E"
               "F\x1F"
               "ﾌ)");
  EXPECT_STREQ(menu->items[1].text,
               "開く(\x1E"
               "O\x1F"
               "ﾋ)...\tCtrl+O");
  EXPECT_EQ(FindMenuResource(12345), nullptr);
}

// The members are built in this order and destroyed in reverse, so the application helper is there
// before the frame is made and outlives it.
class MenuResourceTest : public testing::Test {
 protected:
  WithTestApplication m_qt;
  DeferredDeletes m_flush;
  CFrameWnd m_frame;
};

struct PopupCase {
  const char* title;
  std::vector<UINT> ids;  // 0 = separator
};

TEST_F(MenuResourceTest, MainMenuHasThePopupsAndItemsInOrder) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_MAINFRAME, &m_frame));
  const PopupCase popups[] = {
      {"ﾌｧｲﾙ(&F)", {57601, 57604, 0, 32771, 0, 57616, 0, 57665}},
      {"編集(&E)", {57634, 32780, 57637, 0, 57642, 0, 57636}},
      {"表示(&V)", {57653, 57680, 0, 59392, 59393}},
      {"ｵﾌﾟｼｮﾝ(&O)", {32772, 32779, 32781, 32774}},
      {"ﾍﾙﾌﾟ(&H)", {57666, 57667, 0, 57664}},
  };
  // The top level must hold popups and nothing else, as many as the table has rows. GetSubMenu
  // then finds each one by its position.
  EXPECT_EQ(MenuItemIds(menu.GetQMenu()), std::vector<UINT>(std::size(popups), 0xFFFFFFFF));
  for (int i = 0; i < static_cast<int>(std::size(popups)); ++i) {
    CMenu* popup = menu.GetSubMenu(i);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetQMenu()->title(), popups[i].title);
    EXPECT_EQ(MenuItemIds(popup->GetQMenu()), popups[i].ids) << popups[i].title;
  }
  // The text is read from the frame's action, not from the menu, which shows that loading the menu
  // filled in the shared action.
  EXPECT_EQ(m_frame.GetCommandAction(ID_FILE_OPEN)->text(), "開く(&O)...\tCtrl+O");
  EXPECT_FALSE(m_frame.GetCommandAction(ID_FILE_MRU_FILE1)->isEnabled());
}

TEST_F(MenuResourceTest, ContextMenuKeepsItsOwnTextsAndIssuesTheSameCommands) {
  CMenu main, context;
  ASSERT_TRUE(main.LoadMenu(IDR_MAINFRAME, &m_frame));
  ASSERT_TRUE(context.LoadMenu(IDR_CONTEXT_MENU, &m_frame));
  CMenu* popup = context.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  const std::vector<UINT> expected = {57634, 32780, 0, 57642, 0, 57636};
  EXPECT_EQ(MenuItemIds(popup->GetQMenu()), expected);
  QAction* copy = popup->GetQMenu()->actions()[0];
  EXPECT_EQ(copy->text(), "コピー");
  // The context menu's item carries the same id, 57634, but is an action of its own. Were it
  // shared, its shorter text would replace the main menu's "コピー(&C)\tCtrl+C".
  EXPECT_NE(copy, m_frame.GetCommandAction(ID_EDIT_COPY));
  EXPECT_EQ(m_frame.GetCommandAction(ID_EDIT_COPY)->text(), "コピー(&C)\tCtrl+C");
}

TEST_F(MenuResourceTest, AcceleratorsBecomeShortcutsOfTheCommandActions) {
  ASSERT_TRUE(m_frame.LoadFrame(IDR_MAINFRAME));
  struct {
    UINT id;
    QList<QKeySequence> keys;
  } cases[] = {
      {ID_EDIT_COPY, {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")}},
      {ID_FILE_OPEN, {QKeySequence("Ctrl+O")}},
      {ID_EDIT_PASTE, {QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")}},
      {ID_HELP, {QKeySequence("F1")}},
      {ID_CONTEXT_HELP, {QKeySequence("Shift+F1")}},
      {ID_NEXT_PANE, {QKeySequence("F6")}},
      {ID_PREV_PANE, {QKeySequence("Shift+F6")}},
  };
  // The lists are compared in order, so the first key counts as such: it is the one that Qt shows
  // beside a menu item.
  for (const auto& c : cases) {
    EXPECT_EQ(m_frame.GetCommandAction(c.id)->shortcuts(), c.keys) << c.id;
  }
}

TEST_F(MenuResourceTest, ToolbarStripHasEightDistinctImages) {
  const QImage strip = LoadToolbarBitmap(IDR_MAINFRAME);
  ASSERT_EQ(strip.size(), QSize(128, 15));
  std::vector<QImage> images;
  for (int i = 0; i < kToolbarImageCount; ++i) {
    // Each image is a cell 16 pixels wide, so image 7 covers x = 112 to 127 of the 128.
    images.push_back(strip.copy(i * 16, 0, 16, 15));
    int drawn = 0;
    for (int y = 0; y < 15; ++y) {
      for (int x = 0; x < 16; ++x) drawn += qAlpha(images.back().pixel(x, y)) != 0;
    }
    // Counts the pixels that are not fully transparent, out of 240 in a cell, so that a blank or
    // nearly blank image fails.
    EXPECT_GT(drawn, 40) << "image " << i;
  }
  // Compares each pair once, which for eight images makes 28 comparisons.
  for (size_t i = 0; i < images.size(); ++i) {
    for (size_t k = i + 1; k < images.size(); ++k) EXPECT_NE(images[i], images[k]) << i << " " << k;
  }
}

TEST_F(MenuResourceTest, ToolbarButtonsShareTheCommandActions) {
  CToolBar* bar = new CToolBar();
  ASSERT_TRUE(bar->Create(&m_frame));
  ASSERT_TRUE(bar->LoadBitmap(IDR_MAINFRAME));
  // An id of 0 is a separator and takes up a position too: the 13 entries are eight buttons and
  // five separators, so index 2 is a separator and the last button is at 12.
  const UINT buttons[] = {57601, 57604, 0, 57634, 57637, 0, 57642, 0, 57636, 0, 32771, 0, 57668};
  ASSERT_TRUE(bar->SetButtons(buttons, 13));
  EXPECT_EQ(bar->actions()[0], m_frame.GetCommandAction(57601));
  EXPECT_TRUE(bar->actions()[2]->isSeparator());
  // The icon is set on the shared action, and the last button having one shows that the images
  // reach the end of the row.
  EXPECT_FALSE(m_frame.GetCommandAction(57668)->icon().isNull());
  EXPECT_EQ(bar->actions()[12], m_frame.GetCommandAction(57668));
  EXPECT_EQ(m_frame.GetControlBar(AFX_IDW_TOOLBAR), bar);
}

TEST_F(MenuResourceTest, CursorsLoadWithTheirHotSpots) {
  struct {
    UINT id;
    QPoint hot;
  } cases[] = {{IDC_MARGIN, {12, 0}},
               {AFX_IDC_SMALLARROWS, {15, 15}},
               {AFX_IDC_HSPLITBAR, {15, 15}},
               {AFX_IDC_VSPLITBAR, {15, 15}}};
  for (const auto& c : cases) {
    HCURSOR cursor = LoadCursorResource(c.id);
    ASSERT_NE(cursor, nullptr) << c.id;
    EXPECT_EQ(cursor->hotSpot(), c.hot) << c.id;
    EXPECT_EQ(cursor->pixmap().size(), QSize(32, 32)) << c.id;
    // Loading the same id again must give the same handle, not a second copy.
    EXPECT_EQ(LoadCursorResource(c.id), cursor);
  }
  EXPECT_EQ(LoadCursorResource(12345), nullptr);
  // The margin cursor's tip is its hot spot.
  const QImage margin = LoadCursorResource(IDC_MARGIN)->pixmap().toImage();
  // With the pixel to its right clear, the tip is pinned to x = 12, so an image shifted to the
  // right by one pixel would fail here.
  EXPECT_NE(qAlpha(margin.pixel(12, 0)), 0);
  EXPECT_EQ(qAlpha(margin.pixel(13, 0)), 0);
}

}  // namespace
