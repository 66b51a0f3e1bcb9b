// CF_TEXT blocks on the system clipboard: exact round trips of our own bytes,
// Unicode with LF for other programs, Unicode from them in code page 932
// with CR LF (every code both ways, as the character-by-character
// conversions give it), raw non-UTF-8 bytes passed through, the wait cursor
// while a text is converted, and the failures, out of memory included.

#include "platform/ui/clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>
#include <cstring>
#include <new>

#include "address_space_limit.h"
#include "platform/core/recording_user_interface.h"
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

// The line ends put between the characters of the tables below.
const char* const kSeparators[] = {"\r\n", "\r", "\n", "", "\r\r\n"};

// What other programs got before the conversions were one pass: the text
// decoded a character at a time, then its CR LF replaced by LF.
QString UnicodeWithLf(const std::string& bytes) {
  return Cp932ToQString(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
// And what came from them: every line end made CR LF, then encoded.
std::string Cp932WithCrLf(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return QStringToCp932(text.replace(u'\n', QStringLiteral("\r\n")));
}

// Another program's clipboard data whose every read runs out of memory, as
// the toolkit's allocations do.
class ExhaustedMimeData : public QMimeData {
 public:
  bool hasFormat(const QString& type) const override { return type == "text/plain"; }
  QStringList formats() const override { return {"text/plain"}; }

 protected:
  QVariant retrieveData(const QString&, QMetaType) const override { throw std::bad_alloc(); }
};

class ClipboardTest : public testing::Test {
 protected:
  void TearDown() override {
    CloseClipboard();
    SetClipboardToolkitBudget(-1);
  }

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

TEST_F(ClipboardTest, EveryCodeReachesOtherProgramsAsTheCodePageMapsIt) {
  // Each byte before every other byte (NUL ends a block, so it has no row),
  // with line ends of every kind between them.
  for (int first = 1; first < 256; ++first) {
    std::string bytes;
    for (int second = 1; second < 256; ++second) {
      bytes += static_cast<char>(first);
      bytes += static_cast<char>(second);
      bytes += kSeparators[second % std::size(kSeparators)];
    }
    Put(bytes);
    const QString expected = UnicodeWithLf(bytes);
    ASSERT_EQ(m_system->text(), expected) << "first byte " << first;
    ASSERT_EQ(m_system->mimeData()->data("text/plain"), expected.toUtf8())
        << "first byte " << first;
  }
}

TEST_F(ClipboardTest, EveryUnicodeUnitOfOtherProgramsComesInAsTheCodePageMapsIt) {
  for (int high = 0; high < 256; ++high) {
    QString text;
    for (int low = 0; low < 256; ++low) {
      text += QChar(static_cast<char16_t>(high << 8 | low));
      text += QString::fromLatin1(kSeparators[low % std::size(kSeparators)]);
    }
    m_system->setText(text);
    ASSERT_EQ(Get(), Cp932WithCrLf(text) + '\0') << "units " << high * 256 << " on";
  }
  // Characters outside the BMP, and surrogates that pair with nothing.
  const char16_t units[] = {0xD83D, 0xDE00, '\n',   0xD800, 'a',    0xDC00,
                            '\r',   '\n',   0xD83D, 0xD83D, 0xDE00, 0xD800};
  const QString outside(reinterpret_cast<const QChar*>(units), std::size(units));
  m_system->setText(outside);
  EXPECT_EQ(Get(), Cp932WithCrLf(outside) + '\0');
  EXPECT_EQ(Get(), std::string("?\r\n?a?\r\n???") + '\0');
}

TEST_F(ClipboardTest, ReadingAConvertedTextShowsTheWaitCursor) {
  RecordingUserInterface ui;
  const ScopedUserInterface installed(ui);
  Put(LargeText());
  ui.Clear();
  EXPECT_FALSE(m_system->text().isEmpty());
  EXPECT_EQ(ui.Events(), (std::vector<std::string>{"wait on", "wait off"}));
}

TEST_F(ClipboardTest, RawBytesThatAreNotUtf8PassThroughUnchanged) {
  const char euc[] = "\xB4\xC1\xBB\xFA\x0A\xA4\xAB\xA4\xCA";  // EUC-JP, LF
  auto* mime = new QMimeData;
  mime->setData("text/plain", QByteArray(euc));
  m_system->setMimeData(mime);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(Get(), std::string(euc) + '\0');
}

struct RawCase {
  const char* name;
  std::string raw;
  std::string block;  // without the NUL
};

TEST_F(ClipboardTest, RawBytesAreUtf8TextOnlyWhenWellFormed) {
  const std::string kanji = "\xE6\xBC\xA2\xE5\xAD\x97";  // 漢字
  const std::string ascii(13, 'a');                      // past a word of eight
  const RawCase cases[] = {
      {"UTF-8 text", ascii + kanji + "\n", ascii + Utf8ToCp932("漢字") + "\r\n"},
      {"cut short at the end", ascii + kanji + "\xE5\xAD", ascii + kanji + "\xE5\xAD"},
      {"overlong slash", ascii + "\xC0\xAF" + ascii, ascii + "\xC0\xAF" + ascii},
      {"surrogate", ascii + "\xED\xA0\x80", ascii + "\xED\xA0\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80" + ascii, "\xF4\x90\x80\x80" + ascii},
      {"EUC-JP after ASCII", ascii + "\xB4\xC1\xBB\xFA", ascii + "\xB4\xC1\xBB\xFA"},
  };
  for (const RawCase& c : cases) {
    auto* mime = new QMimeData;
    mime->setData("text/plain", QByteArray::fromStdString(c.raw));
    m_system->setMimeData(mime);
    EXPECT_EQ(Get(), c.block + '\0') << c.name;
  }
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

namespace {

TEST_F(ClipboardTest, ExhaustedToolkitMemoryFailsTheCallAndNothingElse) {
  // Setting: refused, and the block stays the caller's.
  Put("before");
  ASSERT_TRUE(OpenClipboard(&m_window));
  HGLOBAL block = MakeBlock(std::string("abc\0", 4));
  SetClipboardToolkitBudget(0);
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
  SetClipboardToolkitBudget(-1);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(BlockBytes(block), std::string("abc\0", 4));
  GlobalFree(block);
  EXPECT_EQ(Get(), std::string("before\0", 7));

  // Other programs reading our text get none; the next read gets it.
  Put(Utf8ToCp932("漢字"));
  SetClipboardToolkitBudget(0);
  EXPECT_EQ(m_system->text(), "");
  EXPECT_EQ(m_system->mimeData()->data("text/plain"), "");
  SetClipboardToolkitBudget(-1);
  EXPECT_EQ(m_system->text(), "漢字");

  // Reading theirs: no block, but text on offer.
  m_system->setText("漢字");
  SetClipboardToolkitBudget(0);
  ASSERT_TRUE(OpenClipboard(&m_window));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  CloseClipboard();
}

TEST_F(ClipboardTest, AReadThatRunsOutOfMemoryInTheToolkitGivesNoBlock) {
  m_system->setMimeData(new ExhaustedMimeData);
  ASSERT_TRUE(OpenClipboard(&m_window));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

constexpr size_t kHugeUnits = size_t{32} << 20;

// With the address space nearly full, another program's huge text cannot be
// read (the toolkit's own conversions run out), and the program goes on.
TEST_F(ClipboardTest, AHugeTextOfAnotherProgramUnderALowLimitGivesNoBlock) {
  if (!kAddressSpaceLimitsWork) GTEST_SKIP() << "sanitizers reserve the address space";
  UseThreadsafeDeathTests();
  EXPECT_EXIT(
      {
        m_system->setText(QString(static_cast<qsizetype>(kHugeUnits), u'漢'));
        // Room for the block of two bytes a unit, none for the UTF-8 copy of three.
        if (!LimitAddressSpaceGrowth(kHugeUnits * 2 + (size_t{16} << 20))) std::_Exit(2);
        if (!OpenClipboard(&m_window)) std::_Exit(3);
        const bool none = GetClipboardData(CF_TEXT) == nullptr;
        CloseClipboard();
        std::_Exit(none && IsClipboardFormatAvailable(CF_TEXT) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
