// Long work of the document reports its progress: a load, a re-layout, a
// save, a copy to file and a paste show rising whole percents up to 100, then
// the end, on one thread and on several.

#include <algorithm>
#include <chrono>
#include <cstring>

#include "document/parallel_ranges.h"
#include "tests/document/doc_fixture.h"

namespace {

constexpr int kEnd = RecordingUserInterface::kProgressEnd;

// 5 MB in a million short lines, with double-byte characters.
std::string BigText() {
  std::string text;
  for (int i = 0; i < (1 << 20); ++i) text += "ab\x82\xA0\n";
  return text;
}

void ExpectRisingTo100(const std::vector<int>& progress, const char* work) {
  ASSERT_GE(progress.size(), 3u) << work << ": some steps, 100 and the end";
  EXPECT_EQ(progress.back(), kEnd) << work;
  EXPECT_EQ(progress[progress.size() - 2], 100) << work;
  EXPECT_EQ(std::count(progress.begin(), progress.end(), kEnd), 1) << work;
  EXPECT_TRUE(std::adjacent_find(progress.begin(), progress.end() - 1, std::greater_equal<>()) ==
              progress.end() - 1)
      << work << ": strictly rising";
}

class WorkProgressTest : public DocTest, public testing::WithParamInterface<unsigned> {
 protected:
  WorkProgressTest() {
    ui.SetProgressDelay(std::chrono::seconds(0));
    SetParallelismForTesting(GetParam(), 0);
  }
  ~WorkProgressTest() override { SetParallelismForTesting(0, 0); }
};

TEST_P(WorkProgressTest, RisesTo100AndEnds) {
  ASSERT_TRUE(Open(BigText()));
  ExpectRisingTo100(ui.Progress(), "load");
  ui.Clear();
  ASSERT_TRUE(doc.LayoutText(40, 8));
  ExpectRisingTo100(ui.Progress(), "re-layout");
  const struct {
    const char* name;
    SaveOptions options;
  } saves[] = {
      {"save as Shift_JIS CR LF", {kLineEndCrLf, kShiftJis, 0, 0}},
      {"save as JIS", {kLineEndLf, kJis, 0, 0}},
      {"save as UTF-8", {kLineEndLf, kUtf8, 0, 0}},
  };
  for (const auto& save : saves) {
    ui.Clear();
    host.saveName = dir.File("out.txt");
    host.saveOptions = save.options;
    doc.OnFileSaveAs();
    ExpectRisingTo100(ui.Progress(), save.name);
  }
  ui.Clear();
  host.selection = {{0, 10}, {0, 900000}};
  host.saveName = dir.File("part.txt");
  host.saveOptions = {kLineEndCrLf, kEucJp, 0, 1};
  doc.OnCopyToFile();
  ExpectRisingTo100(ui.Progress(), "copy to file");
  // A paste loads the clipboard's copy as the view hands it over.
  ui.Clear();
  doc.DeleteContents();
  const std::string pasted = BigText();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, uint32_t(pasted.size()));
  ASSERT_NE(block, nullptr);
  std::memcpy(GlobalLock(block), pasted.data(), pasted.size());
  GlobalUnlock(block);
  host.openRequest.origin = kOriginPaste;
  ASSERT_TRUE(doc.LoadText(block, uint32_t(pasted.size())));
  ExpectRisingTo100(ui.Progress(), "paste");
}

// The read takes a little more than half of a load, the decoding most of the
// rest: each shows its progress while it runs, not only at its end. Only the
// calling thread shows it, between the pieces it takes itself: with several
// threads, a busy machine may leave it few of them in one of the passes.
TEST_P(WorkProgressTest, TheLoadMovesDuringTheReadAndTheDecoding) {
  SetParallelismForTesting(GetParam(), 1u << 12);
  ASSERT_TRUE(Open(BigText()));
  const std::vector<int>& shown = ui.Progress();
  const auto within = [&](int low, int high) {
    return std::count_if(shown.begin(), shown.end(), [&](int p) { return p > low && p < high; });
  };
  if (GetParam() == 1) {
    EXPECT_GE(within(0, 50), 3) << "during the read";
    EXPECT_GE(within(60, 100), 3) << "during the decoding and the layout";
  } else {
    EXPECT_GE(within(0, 100), 6) << "during the read and the decoding";
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, WorkProgressTest, testing::Values(1u, 4u),
                         [](const testing::TestParamInfo<unsigned>& info) {
                           return std::to_string(info.param) + "Threads";
                         });

}  // namespace
