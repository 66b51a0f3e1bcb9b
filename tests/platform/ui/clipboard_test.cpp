// CF_TEXT blocks on the system clipboard: exact round trips of our own bytes,
// Unicode with LF for other programs, Unicode from them in code page 932
// with CR LF, raw non-UTF-8 bytes passed through, and the failures.

#include "platform/ui/clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>
#include <cstring>

#include "platform/ui/sjis_text.h"
#include "platform/ui/wnd.h"
#include "test_application.h"

namespace {

constexpr size_t kMoreThan64K = 70000;

class Window : public QWidget, public CWnd {
 public:
  Window() : QWidget(nullptr), CWnd(this) {}
};

HGLOBAL MakeBlock(const std::string& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<uint32_t>(bytes.size()));
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

std::string BlockBytes(HGLOBAL block) {
  const auto* data = static_cast<const char*>(GlobalLock(block));
  std::string bytes(data, GlobalSize(block));
  GlobalUnlock(block);
  return bytes;
}

// Big text of kanji, half-width kana and CR LF lines, in code page 932.
std::string LargeText() {
  const std::string line = Utf8ToCp932("漢字とｶﾀｶﾅの行です。 line\r\n");
  std::string text;
  while (text.size() < kMoreThan64K) text += line;
  return text;
}

class ClipboardTest : public testing::Test {
 protected:
  void TearDown() override { CloseClipboard(); }

  // Puts a CF_TEXT block of `bytes` (a NUL added) on the clipboard.
  void Put(const std::string& bytes) {
    ASSERT_TRUE(OpenClipboard(&m_window));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL block = MakeBlock(bytes + '\0');
    ASSERT_EQ(SetClipboardData(CF_TEXT, block), block);
    ASSERT_TRUE(CloseClipboard());
  }
  // The clipboard's CF_TEXT block as bytes; "<none>" without one.
  std::string Get() {
    EXPECT_TRUE(OpenClipboard(&m_window));
    HGLOBAL block = GetClipboardData(CF_TEXT);
    std::string bytes = block ? BlockBytes(block) : "<none>";
    CloseClipboard();
    return bytes;
  }

  WithTestApplication m_qt;
  Window m_window;
  QClipboard* m_system = QGuiApplication::clipboard();
};

struct RoundTrip {
  const char* name;
  std::string bytes;
};

TEST_F(ClipboardTest, OurOwnBlocksComeBackByteForByte) {
  const RoundTrip cases[] = {
      {"kanji and half-width kana", Utf8ToCp932("漢字ｶﾅ")},
      {"CR LF lines and a lone CR", "one\r\ntwo\rthree\r\n"},
      {"codes without a Unicode of their own", "\xED\x40\x85\x40\x5C"},
      {"more than 64 KB", LargeText()},
      {"empty", ""},
  };
  for (const RoundTrip& c : cases) {
    Put(c.bytes);
    EXPECT_EQ(Get(), c.bytes + '\0') << c.name;
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT)) << c.name;
  }
}

TEST_F(ClipboardTest, OtherProgramsSeeUnicodeWithLf) {
  Put(Utf8ToCp932("漢字ｶﾅ\r\n二行目\r\n"));
  EXPECT_EQ(m_system->text(), "漢字ｶﾅ\n二行目\n");
  const std::string large = LargeText();
  Put(large);
  EXPECT_EQ(m_system->text(), Cp932ToQString(large).replace("\r\n", "\n"));
}

TEST_F(ClipboardTest, TextOfOtherProgramsComesInCodePage932WithCrLf) {
  m_system->setText("漢字\nｶﾅ\r\nabc");
  EXPECT_EQ(Get(), Utf8ToCp932("漢字\r\nｶﾅ\r\nabc") + '\0');
  QString large;
  while (large.size() < static_cast<qsizetype>(kMoreThan64K)) large += "全角の行\n";
  m_system->setText(large);
  EXPECT_EQ(Get(), QStringToCp932(QString(large).replace("\n", "\r\n")) + '\0');
}

TEST_F(ClipboardTest, RawBytesThatAreNotUtf8PassThroughUnchanged) {
  const char euc[] = "\xB4\xC1\xBB\xFA\x0A\xA4\xAB\xA4\xCA";  // EUC-JP, LF
  auto* mime = new QMimeData;
  mime->setData("text/plain", QByteArray(euc));
  m_system->setMimeData(mime);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(Get(), std::string(euc) + '\0');
}

TEST_F(ClipboardTest, ABlockWithoutNulCountsWhole) {
  ASSERT_TRUE(OpenClipboard(&m_window));
  HGLOBAL block = MakeBlock("abc");
  ASSERT_EQ(SetClipboardData(CF_TEXT, block), block);
  CloseClipboard();
  EXPECT_EQ(Get(), std::string("abc\0", 4));
}

TEST_F(ClipboardTest, CallsFailWhereTheClipboardIsNotOpenOrNotOurs) {
  Put("abc");
  HGLOBAL block = MakeBlock(std::string("x\0", 2));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());

  Window other;
  ASSERT_TRUE(OpenClipboard(&other));
  EXPECT_FALSE(OpenClipboard(&m_window)) << "another window has it open";
  EXPECT_TRUE(OpenClipboard(&other));
  EXPECT_EQ(SetClipboardData(2, block), nullptr) << "only CF_TEXT";
  EXPECT_EQ(GetClipboardData(2), nullptr);
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  ASSERT_TRUE(CloseClipboard());
  GlobalFree(block);  // never taken
  EXPECT_EQ(Get(), "<none>");
}

TEST_F(ClipboardTest, NoMemoryForTheBlockGivesNone) {
  Put("abc");
  ASSERT_TRUE(OpenClipboard(&m_window));
  SetGlobalAllocationBudget(0);
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  ClearGlobalAllocationBudget();
  EXPECT_NE(GetClipboardData(CF_TEXT), nullptr);
}

}  // namespace
