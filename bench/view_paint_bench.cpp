// Cost of painting and scrolling the main view on documents of ten thousand
// to ten million display lines (offscreen platform). A screen costs its
// visible lines only, so the times should not grow with the document.
//
//   PaintScreen   the view's page at a random top line drawn by the renderer
//                 into an 800 x 600 image, lines straight from the document
//   ThumbJump     a thumb drag to a random position: mapping, a jump that
//                 repaints the whole window, the status report
//   LineDown      one line step: pixels moved, one row painted

#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "bench/japanese_text.h"
#include "bench/shown_view.h"
#include "view/text_renderer.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr size_t kLineBytes = 24;  // a short line of prose and its LF

// `lines` display lines of Japanese prose, each kLineBytes long.
std::vector<uint8_t> ShortLines(int lines) {
  const std::vector<uint8_t> prose = MakeJapaneseProse(1 << 20);
  std::vector<uint8_t> text;
  text.reserve(size_t(lines) * kLineBytes);
  size_t at = 0;
  for (int i = 0; i < lines; ++i) {
    size_t n = 0;
    while (n < kLineBytes - 1) {
      if (at + 2 > prose.size()) at = 0;
      const uint8_t b = prose[at];
      if (b == '\n') {
        ++at;
        continue;
      }
      const size_t length = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC) ? 2 : 1;
      if (n + length > kLineBytes - 1) break;
      text.insert(text.end(), prose.begin() + long(at), prose.begin() + long(at + length));
      at += length;
      n += length;
    }
    text.push_back('\n');
  }
  return text;
}

ShownView& ShownDocument(int lines) {
  OffscreenApp("view_paint_bench");
  static std::map<int, std::unique_ptr<ShownView>> shown;
  auto& entry = shown[lines];
  if (!entry) {
    entry = std::make_unique<ShownView>(ShortLines(lines), kWidth, kHeight);
    if (entry->view->GetTextExtent().y != lines) std::abort();
  }
  return *entry;
}

void PaintScreen(benchmark::State& state) {
  ShownView& s = ShownDocument(int(state.range(0)));
  const CNomikaDoc& doc = s.doc;
  TextPage page = s.view->GetTextPage();
  QImage image(page.client.cx, page.client.cy, QImage::Format_RGB32);
  const CBrush outside(GetSysColor(COLOR_APPWORKSPACE));
  std::mt19937 random(1);
  std::uniform_int_distribution<int> top(0, int(state.range(0)) - 1);
  for (auto _ : state) {
    page.scroll.y = top(random);
    const TextRenderer renderer(s.view->GetTextFont(), page,
                                [&doc](int32_t line) { return doc.GetDisplayLineText(line); });
    if (!renderer.Paint(&image, outside)) std::abort();
  }
}

void ThumbJump(benchmark::State& state) {
  ShownView& s = ShownDocument(int(state.range(0)));
  std::mt19937 random(2);
  std::uniform_int_distribution<int> thumb(0, ScrollBarMax);
  for (auto _ : state) s.view->OnVScroll(SB_THUMBTRACK, UINT(thumb(random)), nullptr);
}

void LineDown(benchmark::State& state) {
  ShownView& s = ShownDocument(int(state.range(0)));
  s.view->ScrollToPosition({0, 0});
  int steps = 0;
  for (auto _ : state) {
    if (++steps == 1000) {
      state.PauseTiming();
      s.view->ScrollToPosition({0, 0});
      steps = 0;
      state.ResumeTiming();
    }
    s.view->OnVScroll(SB_LINEDOWN, 0, nullptr);
  }
}

}  // namespace

BENCHMARK(PaintScreen)->Arg(10'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ThumbJump)->Arg(10'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineDown)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);
