/*
 * Lays out and draws labels through whole engine frames: a test builds widgets on the fixture's
 * canvas, runs Frame, then reads the layout, the draw list or a hit test. Settings are changed
 * between frames and checked after the next one. Covered are the reports of visible, clipped and
 * glyphless texts, batching and colours, best-fit sizes shared in a TextSizeGroup, fitting inside
 * a column, and a label that follows an object in the world.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/text/fonts.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/overlay_label.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// Returns the new label so that a test can set colour, wrapping or sizing before it runs a frame.
Text& Label(RectTransform& widget, std::string text) {
  auto& label = widget.object().Add<Text>();
  label.text = std::move(text);
  return label;
}

TEST_F(UiTest, LabelsOnScreenReportTextsThatOverflowAndGlyphsNoFontHas) {
  Label(Widget("Fits", {0, 0, 400, 100}), "Hello");
  Label(Widget("TooLong", {0, 200, 80, 40}), "A sentence far too long for this little box");
  Label(Widget("Tibetan", {0, 400, 400, 100}), "om \u0F00");
  auto& masked = Widget("Masked", {0, 600, 100, 100});
  masked.object().Add<RectMask>();
  // The rectangle is relative to Masked, so the label spans 800 to 850 on the canvas while the
  // mask ends at 700: no part of it shows.
  Label(Widget("OutOfSight", {0, 200, 100, 50}, &masked.object()), "hidden by the mask");
  Frame();

  std::vector<std::string> visible, clipped, missing;
  for (Text* text : engine.ui().VisibleTexts()) {
    visible.push_back(text->object().name());
    if (!text->fits()) clipped.push_back(text->object().name());
    if (!text->missingGlyphs().empty()) missing.push_back(text->object().name());
  }
  // Labels are expected in the order they were created, and the masked one must be left out
  // altogether, not listed as clipped.
  EXPECT_EQ(visible, (std::vector<std::string>{"Fits", "TooLong", "Tibetan"}));
  EXPECT_EQ(clipped, std::vector<std::string>{"TooLong"});
  EXPECT_EQ(missing, std::vector<std::string>{"Tibetan"});
}

TEST_F(UiTest, TextDrawsFromAtlasesWithColourGlyphsApartAndIsRedoneOnlyOnChange) {
  auto& label = Label(Widget("Label", {100, 100, 500, 100}), "Go <color=#ff0000>now</color> 😀");
  label.color = Color(0, 0, 1, 0.5f);
  Frame();
  const UiDrawList& list = engine.ui().drawLists().front();
  // One batch for the letters and one for the emoji, told apart by colorGlyphs.
  ASSERT_EQ(list.batches.size(), 2u);
  EXPECT_FALSE(list.batches[0].colorGlyphs);
  EXPECT_TRUE(list.batches[1].colorGlyphs);
  EXPECT_EQ(list.vertices.size(), 4u * 6);  // G o n o w and the emoji; spaces draw nothing
  EXPECT_EQ(list.vertices[0].color, Color(0, 0, 1, 0.5f));
  // With four vertices to a glyph, G holds 0 to 3 and o holds 4 to 7, so 8 is the first vertex of
  // the n inside the tag. The tag gives the red, the label the alpha of 0.5.
  EXPECT_EQ(list.vertices[8].color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(list.vertices.back().color, Color(1, 1, 1, 0.5f));  // an emoji keeps its colours and fades
  for (const UiVertex& vertex : list.vertices) EXPECT_TRUE((Rect{100, 100, 500, 100}.Contains(vertex.position)));

  const TextLayout* laid = &label.layout();
  // Copied as a number, because the comparison after the text changes needs the old width.
  const float width = laid->extent.x;
  Frame();
  EXPECT_EQ(label.layout().extent.x, width);
  label.text = "Go";
  Frame();
  EXPECT_LT(label.layout().extent.x, width);
}

TEST_F(UiTest, ALabelGrowingFromNothingIsDrawnAtAFewSizesOnly) {
  auto& label = Label(Widget("Pop", {100, 100, 300, 80}), "Hello");
  const GlyphAtlas& atlas = engine.ui().fonts().atlas();
  // The scale climbs from 1/30 to 1 in 30 frames. Glyphs stored anew for every scale could reach
  // 30 times the four different letters of Hello, or 120; the bound below is 16.
  for (int frame = 1; frame <= 30; ++frame) {
    label.object().transform().SetLocalScale(vec3(frame / 30.0f));
    Frame();
  }
  EXPECT_LE(atlas.glyphCount(), 4u * 4);  // four letters, at no more than four sizes
}

TEST_F(UiTest, LabelsOfOneSizeInASizeGroupShrinkAsFarAsTheTightestOfThem) {
  // Makes a single-line best-fit label whose size and maxSize are both `largest`, so labels with
  // the same limit can share a size. The text doubles as the widget's name.
  const auto fitted = [&](Rect rect, std::string text, Object* parent, float largest = 40) -> Text& {
    Text& label = Label(Widget(text, rect, parent), text);
    label.wrap = false;
    label.bestFit = true;
    label.maxSize = label.size = largest;
    return label;
  };
  Object& window = Widget("Window", {0, 0, 750, 1334}).object();
  window.Add<TextSizeGroup>();
  Text& roomy = fitted({0, 0, 600, 60}, "Bed", &window);
  Text& tight = fitted({0, 100, 300, 60}, "A much bigger platform", &window);
  // Its limit of 36 instead of 40 is what keeps it from shrinking with the tight label.
  Text& caption = fitted({0, 200, 600, 60}, "Buy", &window, 36);
  Text& paragraph = fitted({0, 300, 200, 60}, "A paragraph that wraps over many more lines than fit", &window);
  paragraph.wrap = true;
  Object& inner = Widget("Inner", {0, 400, 750, 400}, &window).object();
  // A group nested in the window's group: Sofa must follow this nearer one and so stay at 40,
  // untouched by the tight label further out.
  inner.Add<TextSizeGroup>();
  Text& nearerGroup = fitted({0, 0, 600, 60}, "Sofa", &inner);
  Text& outside = fitted({0, 900, 600, 60}, "Sink", nullptr);
  Frame();

  const float tightSize = tight.layout().size;
  // The tight label must really have shrunk from 40, or the equal sizes below would prove nothing.
  ASSERT_LT(tightSize, 30);
  EXPECT_EQ(roomy.layout().size, tightSize);
  EXPECT_EQ(caption.layout().size, 36);  // another family
  // The paragraph has to end up smaller than the tight label. If it counted in the same family, it
  // would pull the roomy label below tightSize, which the next check would catch.
  ASSERT_LT(paragraph.layout().size, tightSize);
  EXPECT_EQ(roomy.layout().size, tightSize);  // wrapped lines are a family of their own
  EXPECT_EQ(nearerGroup.layout().size, 40);
  EXPECT_EQ(outside.layout().size, 40);

  // A shorter text needs less shrinking, so the shared size has to be worked out again and not
  // kept at its earlier minimum.
  tight.text = "Bigger";
  Frame();
  EXPECT_GT(roomy.layout().size, tightSize);  // the family grows back with its tightest member
  EXPECT_EQ(roomy.layout().size, tight.layout().size);
}

TEST_F(UiTest, ALabelItsSizeGroupLeavesAloneIsLaidOutAsOneOutsideAnyGroup) {
  // Both labels get the same rectangle, text and limits; they differ in that Member sits in a size
  // group, where it has no other label to share a size with.
  const auto fitted = [&](std::string name, Object* parent) -> Text& {
    Text& label = Label(Widget(std::move(name), {0, 0, 300, 60}, parent), "Sofa");
    label.bestFit = true;
    label.maxSize = label.size = 40;
    return label;
  };
  Object& group = Widget("Group", {0, 0, 750, 200}).object();
  group.Add<TextSizeGroup>();
  Text& member = fitted("Member", &group);
  Text& loner = fitted("Loner", nullptr);
  // Compares size, lines and then glyph by glyph with exact equality, so even a tiny shift in one
  // origin counts as a difference.
  const auto laidAlike = [&] {
    const TextLayout &a = member.layout(), &b = loner.layout();
    return a.size == b.size && a.lines == b.lines && a.glyphs.size() == b.glyphs.size() &&
           std::ranges::equal(a.glyphs, b.glyphs, [](const PlacedGlyph& x, const PlacedGlyph& y) {
             return x.glyph == y.glyph && x.origin == y.origin;
           });
  };
  // The texts go from fitting to too long and back, and the repeated Bed covers a frame in which
  // the text stays the same.
  for (const char* text : {"Sofa", "A much longer sofa than fits", "Bed", "Bed"}) {
    member.text = loner.text = text;
    Frame();
    EXPECT_TRUE(laidAlike()) << text;
  }
}

TEST_F(UiTest, FitterSizesALabelToItsTextInAColumn) {
  auto& column = Widget("Column", {0, 0, 300, 800});
  column.object().Add<VerticalLayoutGroup>().controlCrossSize = true;
  // Starts 10 high, too low for the wrapped text, so the label fits at the end because the fitter
  // has raised the height.
  auto& first = Widget("First", {0, 0, 300, 10}, &column.object());
  auto& label = Label(first, "one two three four five six seven eight nine ten");
  first.object().Add<ContentSizeFitter>();
  Frame();
  EXPECT_GT(first.size().y, label.size * 1.5f);  // wrapped onto several lines
  EXPECT_TRUE(label.fits());
}

TEST_F(UiTest, OverlayLabelFollowsItsTargetOnScreenAndHidesBehindTheCamera) {
  Object& walker = engine.scene().Create("Walker");
  auto& bubble = Widget("Bubble", {0, 0, 40, 20});
  bubble.object().Add<Image>();
  auto& overlay = bubble.object().Add<OverlayLabel>();
  overlay.target = &walker;
  overlay.worldOffset = {0, 2, 0};
  // A simple projection of 100 pixels to a world unit around the screen's centre, with negative z
  // counted as behind the camera. The walker at (1, 0, 5) plus the offset (0, 2, 0) gives x 1 *
  // 100 + 375 = 475 and y 2 * 100 + 667 = 867, the point tested below.
  engine.ui().worldToScreen = [](vec3 world) -> std::optional<vec2> {
    if (world.z < 0) return std::nullopt;
    return vec2(world.x * 100 + 375, world.y * 100 + 667);
  };
  walker.transform().SetPosition({1, 0, 5});
  Frame();
  EXPECT_TRUE(overlay.visible());
  EXPECT_EQ(engine.ui().HitTest({475, 867}), &bubble.object());
  // Just z changes, so the bubble would still be hit at the same point if it were not hidden.
  walker.transform().SetPosition({1, 0, -5});
  Frame();
  EXPECT_FALSE(overlay.visible());
  EXPECT_EQ(engine.ui().HitTest({475, 867}), nullptr);
  // The bubble's image is the one graphic on the canvas, so hiding it must leave no vertices at
  // all.
  EXPECT_TRUE(engine.ui().drawLists().front().vertices.empty());
}

}  // namespace
}  // namespace engine::testing
