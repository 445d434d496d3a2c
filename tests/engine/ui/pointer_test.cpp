#include <gtest/gtest.h>

#include "engine/core/bind.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

TEST_F(UiTest, HitTestFindsTheTopmostWidgetThatTakesThePointer) {
  Picture("Back", {0, 0, 400, 400});
  Picture("Front", {100, 100, 100, 100});
  Picture("Glass", {150, 150, 100, 100}).raycastTarget = false;
  auto& shy = Widget("Shy", {300, 300, 50, 50});
  shy.object().Add<CanvasGroup>().blocksRaycasts = false;
  Picture("ShyChild", {0, 0, 50, 50}, &shy.object());
  Picture("Hidden", {0, 0, 50, 50}).object().SetActive(false);
  auto& window = Widget("Window", {500, 500, 100, 100});
  window.object().Add<RectMask>();
  Picture("Cut", {50, 50, 100, 100}, &window.object());  // half of it lies outside the mask
  // Out of the mask altogether, but not maskable: it and what it holds are hit all the same.
  auto& frame = Picture("Frame", {110, -40, 30, 30}, &window.object());
  frame.maskable = false;
  Picture("FrameChild", {0, 0, 10, 10}, &frame.object());
  Object& popup = engine.scene().Create("Popup");
  popup.Add<RectTransform>();
  popup.Add<Canvas>().sortOrder = 1;
  Picture("Toast", {0, 1000, 100, 100}, &popup);
  Picture("UnderToast", {0, 1000, 100, 100});
  Frame();

  const struct {
    vec2 point;
    const char* hit;  // null: nothing
  } cases[] = {
      {{120, 120}, "Front"}, {{160, 160}, "Front"},  // through the glass
      {{50, 50}, "Back"},    {{310, 310}, "Back"},   // through the group that does not block
      {{20, 20}, "Back"},    {{580, 580}, "Cut"},   {{620, 620}, nullptr},      {{50, 1050}, "Toast"},
      {{700, 100}, nullptr}, {{635, 485}, "Frame"}, {{615, 465}, "FrameChild"},
  };
  for (const auto& c : cases) {
    Object* hit = engine.ui().HitTest(c.point);
    EXPECT_EQ(hit ? hit->name() : "nothing", c.hit ? c.hit : "nothing") << c.point.x << "," << c.point.y;
  }
}

TEST_F(UiTest, WidgetsFollowTheComponentsAddedToThemTakenOffAndCopied) {
  Picture("Back", {0, 0, 400, 400});
  auto& front = Widget("Front", {100, 100, 100, 100});
  Frame();
  const auto hit = [&](vec2 at = {150, 150}) {
    Object* found = engine.ui().HitTest(at);
    return found ? found->name() : "nothing";
  };
  EXPECT_EQ(hit(), "Back");  // nothing to hit on the front yet
  auto& picture = front.object().Add<Image>();
  Frame();
  EXPECT_EQ(hit(), "Front");
  auto& group = front.object().Add<CanvasGroup>();
  group.blocksRaycasts = false;
  Frame();
  EXPECT_EQ(hit(), "Back");
  group.Destroy();
  Frame();
  Frame();
  EXPECT_EQ(hit(), "Front");
  // A copy finds its own picture, not the original's: once the original's is gone, only the copy is hit.
  Object& copy = engine.scene().Instantiate(front.object(), &canvasObject);
  copy.SetName("Copy");
  Frame();
  picture.Destroy();
  Frame();
  Frame();
  EXPECT_EQ(hit(), "Copy");
  // A widget shows its first picture only. The next one takes its place in the frame it is destroyed in, not
  // only once it is freed at the frame's end.
  auto& glass = Picture("Glass", {300, 300, 50, 50});
  glass.raycastTarget = false;
  glass.object().Add<Image>();
  Frame();
  EXPECT_EQ(hit({310, 310}), "Back");
  glass.Destroy();
  Frame();
  EXPECT_EQ(hit({310, 310}), "Glass");
}

class ButtonTest : public UiTest {
 protected:
  ButtonTest() {
    auto& image = Picture("Button", {100, 100, 200, 100});
    button = &image.object().Add<Button>();
    button->onClick.Add([this] { ++clicks; });
    Frame();
  }
  Button* button;
  int clicks = 0;
};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOnItWithoutADrag) {
  const struct {
    const char* what;
    vec2 from, to;
    int clicks;
  } cases[] = {
      {"tap", {150, 150}, {150, 150}, 1},
      {"small wobble", {150, 150}, {155, 147}, 1},
      {"drag beyond the threshold and back", {150, 150}, {150, 150}, 0},
      {"released outside", {150, 150}, {400, 400}, 0},
      {"pressed outside", {400, 400}, {150, 150}, 0},
  };
  for (const auto& c : cases) {
    clicks = 0;
    if (std::string_view(c.what).starts_with("drag")) {
      Press(c.from);
      MoveTo(c.from + vec2(40, 0));
      MoveTo(c.to);
      Release(c.to);
      Frame();
    } else {
      Drag(c.from, c.to, 1);
    }
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(ButtonTest, GivesWayWhilePressedAndLockedButtonsStayStill) {
  const auto drawnWidth = [this] {
    const auto& vertices = engine.ui().drawLists().front().vertices;
    return vertices[1].position.x - vertices[0].position.x;
  };
  const float width = drawnWidth();
  Press({102, 102});  // at the very edge
  Frame();
  EXPECT_TRUE(button->pressed());
  EXPECT_NEAR(drawnWidth(), width * Button::kPressedScale, 0.01f);
  Release({102, 102});  // still on the button, though its picture shrank away
  Frame();
  EXPECT_FLOAT_EQ(drawnWidth(), width);
  EXPECT_EQ(clicks, 1);

  button->interactable = false;
  Tap({150, 150});
  button->interactable = true;
  canvasObject.Add<CanvasGroup>().interactable = false;
  Tap({150, 150});
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AWhollyTransparentButtonIsStillTappedButDrawsNoTriangles) {
  Picture("Faint", {500, 100, 100, 100}).color = {1, 1, 1, 0.01f};
  Frame();
  const auto triangles = [this] { return engine.ui().drawLists().front().indices.size() / 3; };
  EXPECT_EQ(triangles(), 4u);

  button->object().Get<Image>()->color.a = 0;
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(triangles(), 2u) << "only the faint picture is left to draw";
}

TEST_F(ButtonTest, APressWhoseReleaseWasLostEndsAtTheNextPress) {
  Press({150, 150});
  Frame();
  Press({400, 400});  // the release went to another window
  Frame();
  EXPECT_FALSE(button->pressed());
  Release({400, 400});
  Frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ClickListenersMayChangeTheListAndDestroyTheButton) {
  button->onClick.Clear();
  const auto counting = button->onClick.Add([this] { ++clicks; });
  button->onClick.Add([this, counting] {
    button->onClick.Remove(counting);
    button->onClick.Add([this] { clicks += 100; });  // waits for the next click
  });
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  Tap({150, 150});
  EXPECT_EQ(clicks, 101);

  button->onClick.Add([this] {
    throw std::runtime_error("listener fails");  // logged; the others still run
  });
  button->onClick.Add([this] { button->object().Destroy(); });
  Tap({150, 150});
  Frame();
  EXPECT_EQ(engine.ui().HitTest({150, 150}), nullptr);
}

// A view that listens to a button it does not own, as a window listens to the top bar's buttons.
struct CountingView : Component {
  int* clicks = nullptr;
  void OnClick() { ++*clicks; }
};

TEST_F(ButtonTest, AButtonWhoseViewWasDestroyedDoesNothingWhenTappedLater) {
  Object& viewObject = engine.scene().Create("View");
  auto& view = viewObject.Add<CountingView>();
  view.clicks = &clicks;
  button->onClick.Add(Bind(view, &CountingView::OnClick));
  Tap({150, 150});
  EXPECT_EQ(clicks, 2);  // the fixture's listener and the view's

  viewObject.Destroy();
  Frame();
  Tap({150, 150});
  EXPECT_EQ(clicks, 3);  // the view's listener is still there, but reads its owner as gone
}

TEST_F(UiTest, ADragInsideAListMovesTheListAndCancelsTheButtonsClick) {
  auto& view = Widget("View", {0, 0, 400, 400});
  view.object().Add<Image>();
  view.object().Add<RectMask>();
  auto& scroll = view.object().Add<ScrollRect>();
  auto& content = Widget("Content", {0, -600, 400, 1000}, &view.object());
  scroll.content = &content;
  scroll.inertia = false;
  Picture("Row", {0, 800, 400, 100}, &content.object());  // at 200 to 300 on the canvas
  auto& row = content.object().Find("Row")->Add<Button>();
  int clicks = 0;
  row.onClick.Add([&] { ++clicks; });
  Frame();
  Drag({200, 250}, {200, 350}, 4);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(row.pressed());
  EXPECT_NEAR(content.anchoredPosition.y, -500, 0.01f);
  Tap({200, 250});
  EXPECT_EQ(clicks, 0);  // the row moved up and away from the tap
  Tap({200, 350});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
