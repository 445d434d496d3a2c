/*
 * Presses the cheat buttons of the developer panel and checks their effect on a small UI. The
 * fixture builds two canvases, registers them with the UI root and builds the panel over them.
 * Each test first opens the cheat row, because a press has to hit a button that is on screen.
 * Results are read from the effects, the canvases and the button colours, where red means that a
 * switch is holding something off.
 */
#include "devpanel/plus_button.h"

#include "devpanel/dev_widgets.h"
#include "devpanel/performance_testing.h"
#include "devpanel_test.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/window/ui_root.h"

namespace devpanel {
namespace {

using engine::Object;

// The panel over a UI whose normal canvas holds a shadowed label and an outlined card.
class CheatsTest : public testing::DevpanelTest {
 protected:
  CheatsTest() {
    auto& ui = framework::UIRootTwoD::Instance();
    Object& normal = MakeCanvas("NormalPanel", 0);
    // The UI root is reached through a global instance, so each fixture has to point it at the
    // canvases of its own engine.
    ui.normalCanvas = &normal;
    ui.tipCanvas = &MakeCanvas("TipsPanel", 1);
    Object& label = MakeRect("Label", normal, {0.5f, 0.5f}, {0, 0}, {100, 40});
    shadow = &label.Add<engine::ShadowEffect>();
    Object& card = MakeRect("Card", normal, {0.5f, 0.5f}, {0, 0}, {100, 40});
    outline = &card.Add<engine::OutlineEffect>();
    Object& hidden = MakeRect("Hidden", normal, {0.5f, 0.5f}, {0, 0}, {100, 40});
    hiddenShadow = &hidden.Add<engine::ShadowEffect>();
    // Its shadow stays enabled on an inactive object, which is the case the shadow switch has to
    // skip.
    hidden.SetActive(false);
    BuildPerformanceTesting();
    Frames(1);
  }
  // Returns the colour of a button in the cheat row. Neither lookup is checked, so the name must
  // be that of an existing button with an image.
  [[nodiscard]] engine::Color Mark(std::string_view button) {
    return engine.scene().Find(std::string(kLayer) + std::string(button))->Get<engine::Image>()->color;
  }

  static constexpr std::string_view kLayer = "PerformanceTesting/Root/Right/Layer/";
  engine::ShadowEffect* shadow;
  // Holds an OutlineEffect through its base class, which is why the shadow switch catches it too.
  engine::ShadowEffect* outline;
  engine::ShadowEffect* hiddenShadow;
};

// The row starts hidden, and the same button both opens and closes it.
TEST_F(CheatsTest, OpenButtonShowsAndHidesTheCheatRow) {
  Object* layer = engine.scene().Find("PerformanceTesting/Root/Right/Layer");
  EXPECT_FALSE(layer->activeSelf());
  Click("PerformanceTesting/Root/Right/btnOpen");
  EXPECT_TRUE(layer->activeSelf());
  Click("PerformanceTesting/Root/Right/btnOpen");
  EXPECT_FALSE(layer->activeSelf());
}

TEST_F(CheatsTest, ShadowAndOutlineSwitchesEachRestoreExactlyWhatTheyHold) {
  Click("PerformanceTesting/Root/Right/btnOpen");
  Click(fmt::format("{}btnCheating4", kLayer));  // shadows: outlines are shadows too
  EXPECT_FALSE(shadow->enabled());
  EXPECT_FALSE(outline->enabled());
  EXPECT_TRUE(hiddenShadow->enabled());  // inactive objects are left alone
  EXPECT_EQ(Mark("btnCheating4"), kRed);

  Click(fmt::format("{}btnCheating6", kLayer));  // outlines: collects the one already off
  Click(fmt::format("{}btnCheating4", kLayer));  // shadows back on, the outline with them
  EXPECT_TRUE(shadow->enabled());
  EXPECT_TRUE(outline->enabled());
  // The colours follow what each switch holds, not the state of the effects: the outline is
  // visible again, yet its own switch stays red because it still holds it.
  EXPECT_EQ(Mark("btnCheating4"), kGreen);
  EXPECT_EQ(Mark("btnCheating6"), kRed);
}

TEST_F(CheatsTest, UiSwitchHidesTheCanvasesAndTurnsRed) {
  Click("PerformanceTesting/Root/Right/btnOpen");
  Click(fmt::format("{}btnCheating3", kLayer));
  EXPECT_FALSE(engine.scene().Find("NormalPanel")->activeSelf());
  EXPECT_EQ(Mark("btnCheating3"), kRed);
  // The panel is not under either canvas, so its button can still be pressed while they are
  // hidden.
  Click(fmt::format("{}btnCheating3", kLayer));
  EXPECT_TRUE(engine.scene().Find("TipsPanel")->activeSelf());
  EXPECT_EQ(Mark("btnCheating3"), kGreen);
}

}  // namespace
}  // namespace devpanel
