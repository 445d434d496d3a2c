#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/effects.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// The area covered by a mesh's triangles.
float Area(const WidgetMesh& mesh) {
  float area = 0;
  for (const auto& part : mesh.parts())
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
      const vec2 a = part.vertices[part.indices[i]].position, b = part.vertices[part.indices[i + 1]].position,
                 c = part.vertices[part.indices[i + 2]].position;
      area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
  return area;
}

TEST_F(UiTest, FilledImagesCoverTheirShareOfTheRectangle) {
  const Rect rect{0, 0, 200, 100};
  const struct {
    Image::FillMethod method;
    Image::FillOrigin origin;
    float amount;
  } cases[] = {
      {Image::FillMethod::Horizontal, Image::FillOrigin::Left, 0.3f},
      {Image::FillMethod::Horizontal, Image::FillOrigin::Right, 0.75f},
      {Image::FillMethod::Vertical, Image::FillOrigin::Bottom, 0.5f},
      {Image::FillMethod::Radial360, Image::FillOrigin::Top, 0.25f},
      {Image::FillMethod::Radial360, Image::FillOrigin::Top, 0.6f},
      {Image::FillMethod::Radial360, Image::FillOrigin::Bottom, 1},
      {Image::FillMethod::Radial360, Image::FillOrigin::Left, 0},
      {Image::FillMethod::Horizontal, Image::FillOrigin::Left, 1.5f},  // held at full
  };
  for (const auto& c : cases) {
    Image image;
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    WidgetMesh mesh;
    image.Populate(mesh, rect);
    // A sweep of 0.6 from the top, clockwise, covers the right half and a triangle from the bottom's middle to
    // where the ray 36 degrees past straight down meets the bottom edge.
    float expected = std::clamp(c.amount, 0.0f, 1.0f) * rect.width * rect.height;
    if (c.method == Image::FillMethod::Radial360 && c.amount == 0.6f)
      expected = rect.width * rect.height / 2 + 50 * std::tan(glm::radians(36.0f)) * 50 / 2;
    EXPECT_NEAR(Area(mesh), expected, 1) << static_cast<int>(c.method) << " " << c.amount;
  }
}

TEST_F(UiTest, SlicedCornersKeepTheirSizeAndShrinkTogether) {
  auto texture = Texture::Make(30, 30, std::vector<uint8_t>(30 * 30 * 4, 255));
  Image image;
  image.type = Image::Type::Sliced;
  image.sprite = {texture, {}, vec4(10)};
  WidgetMesh mesh;
  image.Populate(mesh, {0, 0, 300, 100});
  ASSERT_EQ(mesh.parts().size(), 1u);
  const auto& vertices = mesh.parts()[0].vertices;
  ASSERT_EQ(vertices.size(), 9u * 4);
  EXPECT_EQ(vertices[2].position, vec2(10, 10));  // lower-left corner: 10 pixels whatever the size
  EXPECT_NEAR(vertices[2].uv.x, 10.0f / 30, 1e-5f);
  mesh.Clear();
  image.Populate(mesh, {0, 0, 10, 100});  // narrower than both corners: they share the width
  EXPECT_EQ(mesh.parts()[0].vertices[2].position, vec2(5, 5));
}

TEST_F(UiTest, PreserveAspectCentresTheSpriteAtItsOwnShape) {
  Image image;
  image.sprite.texture = Texture::Make(100, 50, std::vector<uint8_t>(100 * 50 * 4, 255));
  image.preserveAspect = true;
  WidgetMesh mesh;
  image.Populate(mesh, {0, 0, 100, 100});
  const auto& vertices = mesh.parts()[0].vertices;
  EXPECT_EQ(vertices[0].position, vec2(0, 25));
  EXPECT_EQ(vertices[2].position, vec2(100, 75));
}

TEST_F(UiTest, RoundedSpriteIsOpaqueInsideAndClearBeyondItsCorners) {
  const Sprite rounded = Sprite::Rounded(8);
  ASSERT_EQ(rounded.texture->width, 17);
  const auto alpha = [&](int x, int y) { return rounded.texture->pixels[(static_cast<size_t>(y) * 17 + x) * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 0);    // the corner itself is cut away
  EXPECT_EQ(alpha(8, 8), 255);  // the middle
  EXPECT_EQ(alpha(0, 8), 255);  // the middle of an edge
  EXPECT_GT(alpha(2, 2), 0);    // the rim is smoothed, not stepped
  EXPECT_LT(alpha(2, 2), 255);
  EXPECT_EQ(rounded.border, vec4(8));
}

TEST_F(UiTest, ShadowAndOutlineDrawShiftedCopiesBehindTheGraphic) {
  auto& image = Picture("Card", {100, 100, 50, 50});
  image.color = Color(1, 1, 1, 0.5f);
  auto& shadow = image.object().Add<ShadowEffect>();
  shadow.effectDistance = {4, -4};
  Frame();
  const auto& list = engine.ui().drawLists().front();
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[0].position, vec2(104, 96));  // the shadow comes first
  EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.25f);     // faded with the graphic
  EXPECT_EQ(list.vertices[4].position, vec2(100, 100));

  shadow.SetEnabled(false);
  image.object().Add<OutlineEffect>();
  Frame();
  EXPECT_EQ(engine.ui().drawLists().front().vertices.size(), 4u * 5);  // four copies and the graphic
  std::vector<ShadowEffect*> shadows;
  engine.scene().FindAll(shadows);
  EXPECT_EQ(shadows.size(), 2u);  // an outline is a kind of shadow, so switching shadows off finds it too
}

TEST_F(UiTest, CanvasesBecomeDrawListsInSortOrderWithBatchesByTextureAndAlpha) {
  auto texture = Texture::Make(2, 2, std::vector<uint8_t>(16, 255));
  Picture("A", {0, 0, 10, 10});
  Picture("B", {20, 0, 10, 10});
  Picture("C", {40, 0, 10, 10}).sprite.texture = texture;
  auto& faded = Widget("Faded", {0, 100, 10, 10});
  faded.object().Add<CanvasGroup>().alpha = 0.5f;
  Picture("D", {0, 0, 10, 10}, &faded.object());
  Object& top = engine.scene().Create("Top");
  top.Add<Canvas>().sortOrder = 5;
  Object& inside = engine.scene().Create("Inside", &top);  // keeps its parent's place
  inside.Add<RectTransform>();
  inside.Add<Canvas>().sortOrder = -7;
  Object& raised = engine.scene().Create("Raised", &canvasObject);
  raised.Add<RectTransform>();
  auto& over = raised.Add<Canvas>();
  over.sortOrder = 9;
  over.overrideSorting = true;
  Object& bottom = engine.scene().Create("Bottom");
  bottom.Add<Canvas>().sortOrder = -1;
  Frame();
  const auto& lists = engine.ui().drawLists();
  std::vector<int> orders;
  for (const UiDrawList& list : lists) orders.push_back(list.sortOrder);
  EXPECT_EQ(orders, (std::vector<int>{-1, 0, 5, 5, 9}));
  const auto& batches = lists[1].batches;
  ASSERT_EQ(batches.size(), 3u);  // A and B share white; C its texture; D white again
  EXPECT_EQ(batches[0].indexCount, 12u);
  EXPECT_EQ(batches[1].texture, texture);
  EXPECT_FLOAT_EQ(lists[1].vertices.back().color.a, 0.5f);
}

}  // namespace
}  // namespace engine::testing
