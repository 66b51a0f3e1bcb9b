// The renderer draws into an image what the view shows in its window, pixel
// for pixel; without any window it draws a page of lines from any source,
// fetching only the rows the clip touches.

#include "view/text_renderer.h"

#include <QImage>
#include <map>
#include <string>
#include <vector>

#include "tests/view/page_cases.h"
#include "tests/view/view_fixture.h"

namespace {

// Each page case is drawn twice, once by the widget and once by the renderer taken from that same
// widget, so wrapping, selection and scrolling are equal on both sides and only the drawing is
// compared.
class RendererMatchesTheWidgetTest : public ViewTest,
                                     public testing::WithParamInterface<PageCase> {};

TEST_P(RendererMatchesTheWidgetTest, SamePixelsAsTheWindowsPaint) {
  const PageCase& c = GetParam();
  host.settings.WrapColumns.value = c.wrap;
  host.settings.Tabstops.value = c.tabs;
  host.settings.PaintBkgnd.value = c.paintBkgnd ? 1 : 0;
  // The document copies the settings here, so the call has to come after they are changed and
  // before Load lays out the text with them.
  doc.LoadLayoutSettings();
  Load(doc, c.text);
  auto view = MakeView(doc, c.width, c.height);
  view->SetSelection(c.anchor, c.end);
  // The scroll position is reached in single steps, as a user would, columns first and then lines.
  for (int i = 0; i < c.scrollColumns; ++i) view->OnHScroll(SB_LINERIGHT, 0, nullptr);
  for (int i = 0; i < c.scrollLines; ++i) view->OnVScroll(SB_LINEDOWN, 0, nullptr);
  // A step that was clamped or ignored would leave both pictures equal but test another page than
  // the case describes, so the position is checked before painting.
  ASSERT_EQ(view->GetScrollPosition(), (GridPoint{c.scrollColumns, c.scrollLines}));

  const QImage window = FreshPaint(*view);
  QImage image(window.size(), QImage::Format_RGB32);
  // A pixel the renderer forgets keeps this colour, which the view never paints with, and so
  // differs from the window's painted pixel.
  image.fill(kUnpainted);
  // What lies beyond the page has the workspace colour only when the background setting is on;
  // otherwise it looks like the page itself.
  const CBrush outside(GetSysColor(c.paintBkgnd ? COLOR_APPWORKSPACE : COLOR_WINDOW));
  ASSERT_TRUE(view->MakeRenderer().Paint(&image, outside));
  EXPECT_EQ(image, window);
}

INSTANTIATE_TEST_SUITE_P(Pages, RendererMatchesTheWidgetTest, testing::ValuesIn(PageCases()),
                         [](const auto& info) { return info.param.name; });

// A page of lines held by the test, drawn with the stock fixed font.
class RendererWithoutWindowTest : public testing::Test, public WithTestApplication {
 protected:
  // Builds the page description by hand, which a view would otherwise supply. Ten rows for five
  // lines leave space below the text, and the extent of 11 is a page of 10 columns plus one.
  RendererWithoutWindowTest() {
    UseTestPalette();
    LOGFONT lf;
    GetStockFont(SYSTEM_FIXED_FONT)->GetLogFont(&lf);
    m_font.CreateFontIndirect(&lf);
    const TEXTMETRIC& tm = m_font.GetTextMetrics();
    m_page.charWidth = tm.tmAveCharWidth;
    m_page.lineHeight = tm.tmHeight;
    m_page.client = CSize(300, 10 * m_page.lineHeight);
    m_page.extent = GridPoint{11, static_cast<int32_t>(m_lines.size())};
  }
  // Made anew for each drawing, so changes a test makes to `m_page` take effect. The callback
  // counts each fetch and returns a pointer into `m_lines`, which must not change while the
  // renderer paints.
  TextRenderer Renderer() {
    return TextRenderer(m_font, m_page, [this](int32_t line) {
      ++m_fetches[line];
      return m_lines[static_cast<size_t>(line)].c_str();
    });
  }
  // The default, an empty region, means no clip: the whole page is drawn.
  QImage Draw(const QRegion& clip = QRegion()) {
    QImage image(m_page.client.cx, m_page.client.cy, QImage::Format_RGB32);
    image.fill(kUnpainted);
    EXPECT_TRUE(Renderer().Paint(&image, CBrush(GetSysColor(COLOR_APPWORKSPACE)), clip));
    return image;
  }
  // The background of cell `column` of `row`: the colour of its first pixel
  // row, above any glyph.
  QRgb CellBack(const QImage& image, int row, int column) const {
    // Row and column count from the top left of the window, not of the text, so after scrolling
    // column 0 is the first one visible.
    return image.pixel(TextRenderer::Margin + column * m_page.charWidth, row * m_page.lineHeight);
  }

  CFont m_font;
  // The final space of a line is its end cell. "abc " has its end at column 3, which is selected
  // when the selection runs on to the next line.
  std::vector<std::string> m_lines = {"abc ", "defgh ", "", "ij ", "klmno "};
  TextPage m_page;
  std::map<int32_t, int> m_fetches;
};

TEST_F(RendererWithoutWindowTest, DrawsThePageTheSelectionAndTheOutside) {
  m_page.anchor = {2, 0};
  m_page.end = {1, 1};
  const QImage image = Draw();
  const QRgb window = SysRgb(COLOR_WINDOW), highlight = SysRgb(COLOR_HIGHLIGHT);
  const QRgb workspace = SysRgb(COLOR_APPWORKSPACE);
  EXPECT_EQ(CellBack(image, 0, 1), window);
  EXPECT_EQ(CellBack(image, 0, 2), highlight);
  EXPECT_EQ(CellBack(image, 0, 3), highlight) << "the line's end cell";
  EXPECT_EQ(CellBack(image, 0, 4), window) << "the empty page after it";
  EXPECT_EQ(CellBack(image, 1, 0), highlight);
  EXPECT_EQ(CellBack(image, 1, 1), window);
  EXPECT_EQ(CellBack(image, 2, 9), window) << "the page's last column";
  EXPECT_EQ(CellBack(image, 2, 10), workspace) << "right of the page";
  EXPECT_EQ(CellBack(image, 5, 0), workspace) << "below the text";
  EXPECT_EQ(image.pixel(0, 0), window) << "the margin beside the text";
  EXPECT_EQ(image.pixel(0, 5 * m_page.lineHeight), workspace) << "the margin below it";
  // No line may be fetched twice in one painting. With five entries in total, the empty rows below
  // the text were not asked for either.
  for (const auto& [line, n] : m_fetches) EXPECT_EQ(n, 1) << "line " << line;
  EXPECT_EQ(m_fetches.size(), m_lines.size());
}

TEST_F(RendererWithoutWindowTest, FetchesOnlyTheRowsTheClipTouches) {
  const int line = m_page.lineHeight;
  // The clip runs from the second pixel row of text row 3 to its last but one, so a rounding error
  // of one pixel at either edge would fetch row 2 or 4 as well.
  const QImage image = Draw(QRegion(0, 3 * line + 1, 300, line - 2));
  EXPECT_EQ(m_fetches, (std::map<int32_t, int>{{3, 1}}));
  EXPECT_EQ(image.pixel(TextRenderer::Margin, 0), kUnpainted.rgb());  // outside the clip
  EXPECT_EQ(CellBack(image, 3, 9), kUnpainted.rgb());  // the clip starts one pixel lower
  // Column 9 is beyond the short text "ij ", so no glyph can cover the background looked at.
  EXPECT_EQ(image.pixel(TextRenderer::Margin + 9 * m_page.charWidth, 3 * line + 1),
            SysRgb(COLOR_WINDOW));
}

TEST_F(RendererWithoutWindowTest, ScrolledTheFirstColumnsAndRowsAreHidden) {
  m_lines = {"0123456789", "abcdefghij"};
  // The extent was taken from the five former lines in the constructor and has to follow the
  // replaced ones.
  m_page.extent = GridPoint{11, 2};
  const QImage whole = Draw();
  m_page.scroll = GridPoint{3, 1};
  const QImage scrolled = Draw();
  const int cell = m_page.charWidth, line = m_page.lineHeight;
  const QRect shown(TextRenderer::Margin, 0, 4 * cell, line);
  // Scrolled by {3, 1}, the first four cells must show "defg", the same pixels that the unscrolled
  // page has three cells to the right and one row down.
  EXPECT_EQ(scrolled.copy(shown), whole.copy(shown.translated(3 * cell, line)));
  // The hidden columns must not show through in the margin to the left of the text.
  EXPECT_EQ(scrolled.pixel(0, 0), SysRgb(COLOR_WINDOW));
  EXPECT_EQ(CellBack(scrolled, 0, 7), SysRgb(COLOR_APPWORKSPACE));  // the page ends 3 earlier
}

}  // namespace
