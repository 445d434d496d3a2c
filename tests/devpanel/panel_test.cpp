/*
 * Drives the developer panel over a small scene by pressing its buttons, then reads back which
 * renderers are enabled and what the lists, labels and colours show. A refresh fills the shader
 * list; pressing a shader takes its renderers out and fills the material and object lists, whose
 * buttons bring parts of them back. Buttons keep the renderers they switched off, even across a
 * refresh, so the order of presses matters. Name clipping and the quality readout are tested
 * directly, without a panel, and a second fixture starts at low quality.
 */
#include "devpanel/performance_testing.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "devpanel/dev_widgets.h"
#include "devpanel_test.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_kit.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace devpanel {
namespace {

using engine::Object;

// The parents of the list buttons. Buttons no longer needed remain here as inactive children, so
// the helpers count only the active ones.
constexpr std::string_view kShaders = "PerformanceTesting/Root/Shader/Viewport/Content";
constexpr std::string_view kMaterials = "PerformanceTesting/Root/Mat/Viewport/Content";
constexpr std::string_view kObjects = "PerformanceTesting/Root/SeeGameobject/Viewport/Content";

// Seven renderers, indexed in the order of the table: 0, 2 and 4 use Bark, 1, 3 and 5 use Stone,
// and 6 is the glass. Bark and Stone share one shader, so taking out Toon/Lit disables six and
// leaves one. The tests rely on these indices and counts.
class PanelTest : public testing::DevpanelTest {
 protected:
  PanelTest() {
    Object& eye = engine.scene().Create("Camera");
    eye.transform().SetLocalPosition({0, 5, -20});
    eye.Add<engine::Camera>();
    auto mesh = std::make_shared<engine::Mesh>(engine::kit::RoundedBox({1, 1, 1}, 0.1f, 1, engine::Color{1}));
    auto bark = engine::Material::Make("Bark", "Toon/Lit");
    auto stone = engine::Material::Make("Stone", "Toon/Lit");
    auto glass = engine::Material::Make("Glass", "Toon/Glass");
    // The names exercise the grouping: two trees that differ only in their number, a space inside
    // a name, a lower-case initial, and a name with nothing left after clipping.
    const struct {
      const char* name;
      std::shared_ptr<engine::Material> material;
    } things[] = {{"Tree (1)", bark}, {"Big Rock", stone}, {"Tree (2)", bark}, {"Box", stone},
                  {"apple", bark},    {" (3) ", stone},    {"Window", glass}};
    // The step is added before use, so the row runs from -4.5 to 4.5, centred in front of the
    // camera.
    float x = -6;
    for (const auto& [name, material] : things) {
      Object& thing = engine.scene().Create(name);
      thing.transform().SetLocalPosition({x += 1.5f, 0, 0});
      renderers.push_back(&thing.Add<engine::MeshRenderer>(mesh, material));
    }
    BuildPerformanceTesting();
    Frames(1);
    window = engine.scene().Find("PerformanceTesting")->Get<PerformanceTestingWindow>();
  }

  // Texts of the shown buttons in child order. A missing list gives an empty result, but every
  // shown child must contain a text.
  [[nodiscard]] std::vector<std::string> Captions(std::string_view content) {
    std::vector<std::string> captions;
    Object* list = engine.scene().Find(content);
    for (size_t i = 0; list && i < list->childCount(); ++i)
      if (list->child(i).activeSelf()) captions.push_back(list->child(i).GetInChildren<engine::Text>(true)->text);
    return captions;
  }
  // Counts the enabled flags of the fixture's seven renderers. A renderer on a hidden object still
  // counts, and one a test adds itself does not.
  [[nodiscard]] int Enabled() const {
    int count = 0;
    for (auto* renderer : renderers) count += renderer->enabled() ? 1 : 0;
    return count;
  }
  [[nodiscard]] std::string AllLabel() {
    return engine.scene().Find("PerformanceTesting/Root/Shader/AllHiddenOrAllOpen/Text")->Get<engine::Text>()->text;
  }

  std::vector<engine::MeshRenderer*> renderers;
  PerformanceTestingWindow* window = nullptr;
};

TEST_F(PanelTest, CloseHidesTheRootAndShowsItAgain) {
  Object* root = engine.scene().Find("PerformanceTesting/Root");
  // The close button sits beside the root, not under it, so it remains pressable after the root is
  // hidden.
  Click("PerformanceTesting/Close");
  EXPECT_FALSE(root->activeSelf());
  Click("PerformanceTesting/Close");
  EXPECT_TRUE(root->activeSelf());
}

TEST_F(PanelTest, ShaderButtonTakesItsRenderersOutAndGroupsThemByMaterialAndName) {
  Click("PerformanceTesting/Root/Shader/RefreshShader");
  EXPECT_EQ(Captions(kShaders), (std::vector<std::string>{"Toon/Lit", "Toon/Glass"}));
  // The refresh alone does not open the material list; that takes a press on a shader that has
  // renderers to take out.
  EXPECT_FALSE(engine.scene().Find("PerformanceTesting/Root/Mat")->activeSelf());

  ClickItem(kShaders, 0);
  EXPECT_EQ(Enabled(), 1);  // only the glass is left
  EXPECT_EQ(Captions(kMaterials), (std::vector<std::string>{"Bark", "Stone"}));
  // Clone numbers and spaces are cut; an empty name sorts first, then by first letter in upper case.
  EXPECT_EQ(Captions(kObjects), (std::vector<std::string>{"", "apple", "BigRock", "Box", "Tree"}));
  // The label names what the next press will do, not the present state.
  EXPECT_EQ(AllLabel(), "OpenAll");

  // A material button brings back only its own material.
  ClickItem(kMaterials, 1);
  // Item 1 is Stone, so renderers 1, 3 and 5 return while the three with Bark stay off.
  EXPECT_TRUE(renderers[1]->enabled());
  EXPECT_FALSE(renderers[0]->enabled());

  // Starts from a mixed state, three of the six on and three off. The press turns all six on, and
  // the next one turns all six off again.
  Click("PerformanceTesting/Root/Shader/AllHiddenOrAllOpen");
  EXPECT_EQ(Enabled(), 7);
  EXPECT_EQ(AllLabel(), "HiddenAll");
  Click("PerformanceTesting/Root/Shader/AllHiddenOrAllOpen");
  EXPECT_EQ(Enabled(), 1);
  EXPECT_EQ(AllLabel(), "OpenAll");

  // The shader button still holds its renderers: its next press restores them and lists nothing off.
  ClickItem(kShaders, 0);
  EXPECT_EQ(Enabled(), 7);
}

// The list is built from enabled renderers, so a shader whose only renderer was taken out drops
// off it, and the refresh does not restore that renderer.
TEST_F(PanelTest, RefreshingBringsNothingBackAndListsOnlyShadersStillDrawn) {
  Click("PerformanceTesting/Root/Shader/RefreshShader");
  ClickItem(kShaders, 1);  // the glass off
  Click("PerformanceTesting/Root/Shader/RefreshShader");
  EXPECT_FALSE(renderers[6]->enabled());
  EXPECT_EQ(Captions(kShaders), (std::vector<std::string>{"Toon/Lit"}));
}

TEST_F(PanelTest, RenderersWithoutAMaterialAreListedButNeverSelected) {
  renderers[0]->material = nullptr;
  Click("PerformanceTesting/Root/Shader/RefreshShader");
  const auto captions = Captions(kShaders);
  // The entry without a material, Toon/Lit from the other five lit renderers, and Toon/Glass.
  ASSERT_EQ(captions.size(), 3u);
  EXPECT_EQ(captions[0], PerformanceTesting_Shader::RenderNoMat);
  ClickItem(kShaders, 0);
  // The press changes nothing: all seven stay enabled and the material list does not open.
  EXPECT_EQ(Enabled(), 7);
  EXPECT_FALSE(engine.scene().Find("PerformanceTesting/Root/Mat")->activeSelf());
}

TEST_F(PanelTest, ObjectButtonBringsBackItsNameGroupAndTurnsGreen) {
  Click("PerformanceTesting/Root/Shader/RefreshShader");
  ClickItem(kShaders, 0);
  // The sorted groups are the empty name, apple, BigRock, Box and Tree, so index 4 is Tree. Its
  // two renderers join the glass, which makes three enabled.
  ClickItem(kObjects, 4);  // Tree (1) and Tree (2)
  EXPECT_TRUE(renderers[0]->enabled());
  EXPECT_TRUE(renderers[2]->enabled());
  EXPECT_EQ(Enabled(), 3);
  EXPECT_EQ(Item(kObjects, 4).Get<engine::Image>()->color, kGreen);
  EXPECT_EQ(Item(kObjects, 3).Get<engine::Image>()->color, kRed);
  // A second press takes the same group out again and turns its button back to red.
  ClickItem(kObjects, 4);
  EXPECT_EQ(Enabled(), 1);
  EXPECT_EQ(Item(kObjects, 4).Get<engine::Image>()->color, kRed);
}

TEST_F(PanelTest, TogglerDecidesWhetherRenderersOnHiddenObjectsAreListed) {
  // Hides the object but leaves the renderer's own enabled flag set, so the toggle alone decides
  // whether the glass is listed.
  renderers[6]->object().SetActive(false);  // the window, the only glass
  Object* togger = engine.scene().Find("PerformanceTesting/Root/Shader/Togger");
  EXPECT_EQ(togger->Get<engine::Image>()->color, kGreen);
  Click("PerformanceTesting/Root/Shader/RefreshShader");
  EXPECT_EQ(Captions(kShaders), (std::vector<std::string>{"Toon/Lit", "Toon/Glass"}));

  Click("PerformanceTesting/Root/Shader/Togger");
  EXPECT_EQ(togger->Get<engine::Image>()->color, kRed);
  // The toggle is tested through a new refresh, which rebuilds the list under the changed setting.
  Click("PerformanceTesting/Root/Shader/RefreshShader");
  EXPECT_EQ(Captions(kShaders), (std::vector<std::string>{"Toon/Lit"}));

  Click("PerformanceTesting/Root/Shader/Togger");
  EXPECT_EQ(togger->Get<engine::Image>()->color, kGreen);
}

// Buttons a refresh no longer needs are stacked in list order and the last of them is reused first, renderers
// held and all: the button that took the glass off stays below the one for the glow.
TEST_F(PanelTest, ReusedShaderButtonsComeOffTheStackLastPutFirstTaken) {
  Object& lamp = engine.scene().Create("Lamp");
  // Not added to the fixture's renderers, so it is followed through its own pointer.
  auto* glow = &lamp.Add<engine::MeshRenderer>(renderers[0]->mesh, engine::Material::Make("Bulb", "Toon/Glow"));
  Click("PerformanceTesting/Root/Shader/RefreshShader");
  ASSERT_EQ(Captions(kShaders), (std::vector<std::string>{"Toon/Lit", "Toon/Glass", "Toon/Glow"}));
  ClickItem(kShaders, 1);  // the glass off, held by the second button
  // Switched off directly rather than through the panel, so no button holds it. With the glass off
  // as well, the next refresh needs one button instead of three.
  glow->SetEnabled(false);
  Click("PerformanceTesting/Root/Shader/RefreshShader");  // the second and third buttons go on the stack
  ASSERT_EQ(Captions(kShaders), (std::vector<std::string>{"Toon/Lit"}));
  glow->SetEnabled(true);
  Click("PerformanceTesting/Root/Shader/RefreshShader");
  ASSERT_EQ(Captions(kShaders), (std::vector<std::string>{"Toon/Lit", "Toon/Glow"}));

  // The glow's button is the third one, which holds nothing: green, and its press takes the glow off.
  Object& glowButton = Item(kShaders, 1);
  EXPECT_EQ(glowButton.Get<engine::Image>()->color, kGreen);
  Click(glowButton);
  // Had the second button been reused, this press would have brought the glass back and left the
  // glow on. Both being off proves that the third was taken.
  EXPECT_FALSE(glow->enabled());
  EXPECT_FALSE(renderers[6]->enabled());
}

// Each parenthesised part goes, not just a trailing one: "Seat (a) (b) x" loses both parts and
// then its spaces, giving "Seatx". A name made up of one such part becomes empty.
TEST(ClipName, CutsParenthesisedPartsAndSpaces) {
  const struct {
    std::string_view name, clipped;
  } cases[] = {{"Tree (1)", "Tree"}, {"Big Rock", "BigRock"}, {"(2)", ""}, {"Seat (a) (b) x", "Seatx"}};
  for (const auto& [name, clipped] : cases) EXPECT_EQ(clipName(name), clipped) << name;
}

TEST(QualityReadout, ShowsTheRenderersSettingsAndMarksTheCostlyOnes) {
  // Every setting named here is at a low or disabled value, so no line may be marked as costly.
  // Fields not named keep their defaults.
  engine::QualitySettings off{.antiAliasing = 0, .blobShadows = false, .renderScale = 0.1f, .maxLights = 0};
  auto lines = PerformanceTesting_Quility::Lines(off);
  // The tests address lines by position: 0 is anti-aliasing, 1 shadows, 3 the number of pixel
  // lights and 4 texture resolution. Reordering them breaks these checks.
  EXPECT_EQ(lines[0].text, "抗锯齿：0");
  EXPECT_EQ(lines[1].text, "阴影：Disable");
  EXPECT_EQ(lines[4].text, "贴图分辨率：So Low");
  for (const auto& line : lines) EXPECT_FALSE(line.on) << line.text;

  lines = PerformanceTesting_Quility::Lines(engine::kQualityLevels[2].settings);
  EXPECT_EQ(lines[0].text, "抗锯齿：4");
  EXPECT_TRUE(lines[0].on);
  EXPECT_EQ(lines[4].text, "贴图分辨率：Full");
}

// The sun is lit at the vertices at every level, so no level reads as drawing a pixel light; only the levels'
// samples and blob shadows cost.
TEST(QualityReadout, EachLevelReadsAsTheRendererDrawsIt) {
  const struct {
    std::string_view level;
    bool costly;
  } cases[] = {{"Low", false}, {"Medium", true}, {"High", true}};
  for (const auto& [level, costly] : cases) {
    // Looks the level up by name rather than by index. The result is dereferenced unchecked, so
    // each name in the table must exist.
    const auto* found = std::ranges::find(engine::kQualityLevels, level, &engine::QualityLevel::name);
    const auto lines = PerformanceTesting_Quility::Lines(found->settings);
    EXPECT_EQ(lines[3].text, "像素光数量：0") << level;
    EXPECT_FALSE(lines[3].on) << level;
    // A level counts as costly as soon as one of its lines is on.
    EXPECT_EQ(std::ranges::any_of(lines, &PerformanceTesting_Quility::Line::on), costly) << level;
  }
}

TEST_F(PanelTest, QualityButtonIsRedWhileACostlySettingIsOn) {
  Object* open = engine.scene().Find("PerformanceTesting/Root/Quality/OpenSetting");
  EXPECT_EQ(open->Get<engine::Image>()->color, kRed);  // the default level multisamples
  Object* layer = engine.scene().Find("PerformanceTesting/Root/Quality/Layer");
  EXPECT_FALSE(layer->activeSelf());
  Click("PerformanceTesting/Root/Quality/OpenSetting");
  EXPECT_TRUE(layer->activeSelf());
  // A single line can be green while the button is red, since the button sums up all the costly
  // settings.
  EXPECT_EQ(layer->Find("Lable_3")->Get<engine::Image>()->color, kGreen);
}

// Sets the level before the panel is built, so the colours come from the build itself and not from
// a later change. The scene needs no other objects, as only the settings are read.
class LowQualityPanelTest : public testing::DevpanelTest {
 protected:
  LowQualityPanelTest() {
    engine.quality().SetLevel("Low");
    BuildPerformanceTesting();
    Frames(1);
  }
};

TEST_F(LowQualityPanelTest, EveryLineAndTheQualityButtonAreGreen) {
  Object* quality = engine.scene().Find("PerformanceTesting/Root/Quality");
  EXPECT_EQ(quality->Find("OpenSetting")->Get<engine::Image>()->color, kGreen);
  // The labels are numbered from 1. The layer is not opened here, so they must have their colours
  // without being shown first.
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(quality->Find(fmt::format("Layer/Lable_{}", i))->Get<engine::Image>()->color, kGreen) << i;
}

}  // namespace
}  // namespace devpanel
