/*
 * Checks the path from markup to drawable text: parseRichText splits a string into styled spans,
 * measureText and bestFitSize work out extents and font sizes from those spans, and Label combines
 * the markup with its own colour and size into runs. The first two tests call the free functions
 * directly and need no scene; the last uses the UI fixture, because auto size depends on the
 * label's rect.
 */
#include "engine/ui/label.h"

#include "engine/ui/rich_text.h"
#include "engine/ui/text_metrics.h"
#include "tests/engine/ui/ui_fixture.h"

namespace zk::ui {
namespace {

TEST(RichText, TagsBecomeRuns) {
  const Color red{1, 0, 0, 1};
  // Unknown, malformed or stray tags stay in the text as typed, while a valid tag left open is
  // still consumed. A tag at the very start yields no empty span before it.
  struct Case {
    const char* markup;
    std::vector<std::string> texts;
  } cases[] = {
      {"plain", {"plain"}},
      {"3<color=#ff0000>/5</color>", {"3", "/5"}},
      {"a<size=20>b<size=50%>c</size>d</size>e", {"a", "b", "c", "d", "e"}},
      {"<b>bold <i>both</i></b>", {"bold ", "both"}},
      {"x < y and <unknown> stay", {"x < y and <unknown> stay"}},
      {"</color>stray close", {"</color>stray close"}},
      {"<color=#zz0000>bad</color>", {"<color=#zz0000>bad</color>"}},
      {"<color=#ff0000>unclosed", {"unclosed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    auto spans = parseRichText(c.markup);
    std::vector<std::string> texts;
    for (auto& s : spans) texts.push_back(s.text);
    EXPECT_EQ(texts, c.texts);
  }
  auto spans = parseRichText("3<color=#ff0000>/5</color>");
  EXPECT_FALSE(spans[0].color);
  EXPECT_EQ(*spans[1].color, red);
  spans = parseRichText("a<size=20>b<size=50%>c</size>d</size>e");
  EXPECT_EQ(spans[1].sizeFor(40), 20);
  EXPECT_EQ(spans[2].sizeFor(40), 10);  // half of the size in force
  // Both size tags are closed by now, so the last span falls back to the base size passed in.
  EXPECT_EQ(spans[4].sizeFor(40), 40);
  EXPECT_EQ(*parseHexColor("#00FF0080"), (Color{0, 1, 0, 128.0f / 255.0f}));
  EXPECT_EQ(stripRichText("<b>3</b>/<color=#ffffff>5</color>"), "3/5");
  EXPECT_EQ(parseRichText("<b>x</b>", false)[0].text, "<b>x</b>");
}

TEST(TextMetrics, WrapsAtWordsAndFitsSizes) {
  auto spans = parseRichText("one two three");
  TextExtent line = measureText(spans, 40, 0);
  EXPECT_EQ(line.lines, 1);
  EXPECT_NEAR(line.height, 48, 1e-3f);
  TextExtent wrapped = measureText(spans, 40, line.width * 0.7f);
  EXPECT_EQ(wrapped.lines, 2);
  EXPECT_LE(wrapped.width, line.width * 0.7f);
  // The trailing newline counts as opening a third, empty line.
  EXPECT_EQ(measureText(parseRichText("a\nb\n"), 10, 0).lines, 3);

  // Best fit: the largest size whose text fits, else the minimum.
  float fit = bestFitSize(spans, {300, 60}, 10, 100, false);
  EXPECT_LE(measureText(spans, fit, 0).width, 300);
  // One unit more must overflow, which pins the result to within a unit of the largest fitting
  // size; width is the limit here.
  EXPECT_GT(measureText(spans, fit + 1, 0).width, 300);
  // With room to spare the maximum caps the result; in the 5 x 5 box below nothing fits, so the
  // minimum comes back although the text overflows.
  EXPECT_EQ(bestFitSize(spans, {300, 500}, 10, 30, false), 30);
  EXPECT_EQ(bestFitSize(spans, {5, 5}, 10, 30, true), 10);
}

using LabelTest = UiFixture;

TEST_F(LabelTest, RunsCarryColourSizeAndAutoSize) {
  RectTransform& rt = element("gear", {540, 960}, {300, 80});
  auto* label = rt.gameObject()->addComponent<Label>();
  label->setText("2<color=#ff000080>/5</color>");
  label->setColor({0, 0, 1, 0.5f});
  label->setFontSize(40);
  auto& runs = label->runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].color, (Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(runs[1].color.r, 1);
  EXPECT_NEAR(runs[1].color.a, 0.5f * 128.0f / 255.0f, 1e-6f);  // the tag's alpha times the label's
  EXPECT_EQ(runs[1].fontSize, 40);
  EXPECT_EQ(label->plainText(), "2/5");

  // A fade of the label changes the runs' alpha; the tag keeps its colour.
  label->setAlpha(1);
  EXPECT_NEAR(label->runs()[1].color.a, 128.0f / 255.0f, 1e-6f);

  label->setText("A rather long caption for a small box");
  label->setAutoSize(true, 12, 72);
  float big = label->resolvedFontSize();
  EXPECT_GE(big, 12);
  EXPECT_LT(big, 72);
  rt.setSizeDelta({600, 160});
  // No step() runs after the resize, so this read must already reflect the new rect.
  EXPECT_GT(label->resolvedFontSize(), big);
  EXPECT_EQ(label->runs()[0].fontSize, label->resolvedFontSize());
}

}  // namespace
}  // namespace zk::ui
