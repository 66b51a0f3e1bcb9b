// The view's commands as the user reaches them in the running application:
// a drag with the mouse and Ctrl+C putting the text on the clipboard for
// other programs, and the context menu of the right button with its items,
// their states and their commands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "app_fixture.h"
#include "platform/ui/clipboard.h"
#include "res/resource_ids.h"
#include "view/nomika_view.h"

namespace {

// Start creates the application that View, Cell and the tests use; TearDown ends it, and passes
// over a test in which none was created.
class ViewCommandsTest : public AppTest {
 protected:
  void Start(const std::string& text) {
    app = std::make_unique<TestNomikaApp>(Profile(), MakeFile("shown.txt", text));
    ASSERT_TRUE(app->InitInstance());
    app->Frame()->resize(500, 400);
    app->Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app->Frame()));
  }
  void TearDown() override {
    if (app) app->End();
  }
  CNomikaView* View() const { return dynamic_cast<CNomikaView*>(app->Frame()->GetActiveView()); }
  // The middle of display column `column` of window row `row`.
  QPoint Cell(double column, int row) const {
    const CNomikaView* view = View();
    return QPoint(CTextView::TextMargin + static_cast<int>(column * view->GetCharWidth()),
                  row * view->GetLineHeight() + view->GetLineHeight() / 2);
  }

  std::unique_ptr<TestNomikaApp> app;
};

// "日本語のテキスト" and "abc" on two lines, Shift_JIS.
const std::string kTwoLines =
    "\x93\xfa\x96{\x8c\xea\x82\xcc\x83"
    "e\x83L\x83X\x83g\nabc\n";

TEST_F(ViewCommandsTest, DragAndCtrlCGiveOtherProgramsTheText) {
  Start(kTwoLines);
  QWidget* client = View()->viewport();
  // Column 2.2 falls just after the first character, which is two columns wide, and 1.3 just after
  // the "a" of the second line.
  QTest::mousePress(client, Qt::LeftButton, {}, Cell(2.2, 0));
  QTest::mouseMove(client, Cell(1.3, 1));
  QTest::mouseRelease(client, Qt::LeftButton, {}, Cell(1.3, 1));
  // Replaced text proves the copy: without it, a key that did nothing could pass on an earlier
  // clipboard.
  QGuiApplication::clipboard()->setText("old");
  QTest::keyClick(client, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "本語のテキスト\na");
  ASSERT_TRUE(OpenClipboard(nullptr));
  HGLOBAL block = GetClipboardData(CF_TEXT);
  ASSERT_NE(block, nullptr);
  // CF_TEXT holds Shift_JIS with CR LF: skipping the 2 bytes of the first character leaves seven
  // characters of 2 bytes, hence substr(2, 14).
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(block))),
            kTwoLines.substr(2, 14) + "\r\na");
  GlobalUnlock(block);
  CloseClipboard();
}

// Runs `inspect` on the popup menu that the next blocking call opens; closes
// it if `inspect` did not.
void WhenPopupOpens(std::function<void(QMenu*)> inspect) {
  // Has to be called before the click: the menu blocks inside the mouse press, and this timer
  // fires in the menu's own event loop. `inspect` is captured by value because it runs after this
  // function has returned.
  QTimer::singleShot(0, [inspect] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    inspect(menu);
    if (menu->isVisible()) menu->close();
  });
}

struct Item {
  std::string text;
  bool enabled;
  bool operator==(const Item&) const = default;
};
// Found by the test library through the type, so a failed comparison lists menu items as text with
// "on" or "off".
void PrintTo(const Item& i, std::ostream* os) { *os << i.text << (i.enabled ? " on" : " off"); }

std::vector<Item> Items(QMenu* menu) {
  std::vector<Item> items;
  for (QAction* a : menu->actions())
    items.push_back({a->isSeparator() ? "-" : a->text().toStdString(), a->isEnabled()});
  return items;
}

TEST_F(ViewCommandsTest, TheRightButtonPopsUpTheContextMenuAtThePointer) {
  struct Row {
    const char* name;
    DisplayPos anchor, end;
    std::vector<Item> items;
  };
  // An empty selection turns off the two copy items and leaves the others on.
  const Row rows[] = {
      {"nothing selected",
       {0, 0},
       {0, 0},
       {{"コピー", false},
        {"ファイルにコピー...", false},
        {"-", true},
        {"全体を選択", true},
        {"-", true},
        {"文字列の検索...", true}}},
      {"a selection",
       {0, 1},
       {2, 1},
       {{"コピー", true},
        {"ファイルにコピー...", true},
        {"-", true},
        {"全体を選択", true},
        {"-", true},
        {"文字列の検索...", true}}},
  };
  Start(kTwoLines);
  for (const Row& r : rows) {
    View()->SetSelection(r.anchor, r.end);
    const QPoint at = Cell(3, 1);
    std::vector<Item> shown;
    QPoint shownAt;
    WhenPopupOpens([&](QMenu* menu) {
      shown = Items(menu);
      shownAt = menu->pos();
    });
    // Returns only once the menu has closed, so `shown` and `shownAt` are filled before the checks
    // below.
    QTest::mousePress(View()->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(View()->viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(shown, r.items) << r.name;
    EXPECT_EQ(shownAt, View()->viewport()->mapToGlobal(at)) << r.name;
    // The click at column 3 lies past the selection's end at column 2 and still must not move it.
    EXPECT_EQ(View()->GetAnchor(), r.anchor) << r.name << ": the selection stays";
    EXPECT_EQ(View()->GetEnd(), r.end) << r.name;
  }
}

TEST_F(ViewCommandsTest, TheContextMenusCommandsReachTheView) {
  Start(kTwoLines);
  // Opens the menu with the right button and clicks the item whose text matches exactly; the
  // command's effect can be checked as soon as this returns.
  const auto choose = [this](const QString& text) {
    WhenPopupOpens([text](QMenu* menu) {
      for (QAction* a : menu->actions()) {
        if (a->text() == text)
          QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
      }
    });
    QTest::mousePress(View()->viewport(), Qt::RightButton, {}, Cell(1, 0));
  };
  choose("全体を選択");
  EXPECT_EQ(View()->GetAnchor(), (DisplayPos{0, 0}));
  // The text ends with a line feed, so the end is column 0 of row 2, below the two lines.
  EXPECT_EQ(View()->GetEnd(), (DisplayPos{0, 2}));
  QGuiApplication::clipboard()->setText("old");
  choose("コピー");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "日本語のテキスト\nabc\n");
  choose("文字列の検索...");
  EXPECT_NE(app->Frame()->GetFindDialog(), nullptr);
}

}  // namespace
