// The main view's search and copy over a 256 MB document of Japanese prose
// (offscreen platform), beside a plain memcpy of the text:
//
//   FindAbsent      one Find Next through the view's DoFind for a pattern that
//                   does not occur, from the top down or from the end up: the
//                   start rules, the whole text searched, the not-found
//                   outcome (its message answered headlessly)
//   ClipboardText   the CF_TEXT block of the whole text (CR LF, NUL), without
//                   the system clipboard

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/japanese_text.h"
#include "bench/shown_view.h"
#include "platform/core/global_memory.h"
#include "platform/core/user_interface.h"
#include "res/resource_ids.h"
#include "view/clipboard_text.h"

namespace {

constexpr size_t kTextBytes = size_t{256} << 20;
constexpr int kWidth = 800, kHeight = 600;

// Made once: a 256 MB text takes a while to load.
ShownView& ShownDocument() {
  OffscreenApp("view_find_bench");
  static ShownView shown(MakeJapaneseProse(kTextBytes), kWidth, kHeight);
  return shown;
}

// "のみかの検索" and an ASCII word; neither occurs in the generated prose.
const char* const kPatterns[] = {"\x82\xCC\x82\xDD\x82\xA9\x82\xCC\x8C\x9F\x8D\xF5", "Nomika"};

void FindAbsent(benchmark::State& state) {
  ShownView& s = ShownDocument();
  HeadlessUserInterface ui(IDOK);
  ui.SetPrintMessages(false);
  const ScopedUserInterface installed(ui);
  const BOOL down = state.range(1) != 0;
  const FindRequest request{kPatterns[state.range(0)], down, state.range(2) != 0, FALSE};
  s.view->ScrollToPosition(down ? GridPoint{0, 0} : GridPoint{0, s.view->GetTextExtent().y});
  for (auto _ : state) s.view->DoFind(request);
  if (s.view->HasSelection()) state.SkipWithError("the pattern occurs in the text");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.doc.GetTextLength()));
  state.SetLabel(std::string(state.range(0) == 0 ? "japanese" : "ascii") +
                 (request.matchCase ? " exact" : " folded") + (down ? " down" : " up"));
}

void ClipboardText(benchmark::State& state) {
  ShownView& s = ShownDocument();
  for (auto _ : state) {
    HGLOBAL block = MakeClipboardText(s.doc.Laid(), 0, s.doc.GetTextLength());
    if (!block) state.SkipWithError("out of memory");
    GlobalFree(block);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.doc.GetTextLength()));
}

void Memcpy(benchmark::State& state) {
  ShownView& s = ShownDocument();
  std::vector<uint8_t> work(s.doc.GetTextLength());
  for (auto _ : state) {
    std::memcpy(work.data(), s.doc.m_text.data, work.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(work.size()));
}

}  // namespace

BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(FindAbsent)->ArgsProduct({{0, 1}, {1, 0}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(ClipboardText)->Unit(benchmark::kMillisecond);
