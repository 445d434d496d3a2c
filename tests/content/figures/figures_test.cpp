/*
 * Builds the game's people from their templates and checks the looks, skeletons, triangle budget
 * and animator states. The model tests share a fixture that adds the figures to a fresh engine;
 * they instantiate models by name and read bones and meshes off them. Poses are judged by world
 * height, so a model is played and stepped before its bones are measured. The gallery test makes
 * engines of its own instead, one for each lineup, and counts the errors they log.
 */
#include "content/figures/figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "agents/movement/customer_anim.h"
#include "agents/passengers/carry_equipment.h"
#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/new_customer_view_mgr.h"
#include "content/figures/figure_body.h"
#include "content/figures/gallery.h"
#include "content/figures/looks.h"
#include "content/figures/moves.h"
#include "content/figures/rig.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "framework/pool/object_pool.h"

namespace content::figures {
namespace {

using engine::vec3;

// A figure's share of a full train's 40,000 triangles: some 30 people stand beside the carriages.
constexpr size_t kMostTriangles = 700;

class FiguresTest : public ::testing::Test {
 protected:
  // The members declared below are built before this body runs, so the engine is ready here. The
  // figures have to be added before Model() asks for one by its path.
  FiguresTest() { AddFigures(engine); }

  // The name is the last part of the resource path: Male_01_v1_sf comes from
  // Prefab/Customer/Male_01_v1_sf. The caller gets a reference only; the object belongs to the
  // engine.
  engine::Object& Model(std::string_view name) {
    engine::Object* model = engine.resources().Instantiate("Prefab/Customer/" + std::string(name));
    EXPECT_NE(model, nullptr) << name;
    return *model;
  }
  // The world height of a bone of a model standing at the origin, after its animator has played `state`.
  static vec3 BoneAt(engine::Object& model, std::string_view bone) { return model.Find(bone)->transform().position(); }
  static std::vector<std::string> AllModels() {
    std::vector<std::string> names;
    for (const Look& look : PassengerLooks()) names.push_back(look.name);
    names.push_back(RichLook().name);
    for (const Look& look : StaffLooks()) names.push_back(look.name);
    return names;
  }

  // The engine is built on the host, so the host is declared first; destruction runs the other way
  // round and takes the engine down before it.
  engine::FixedHost host{std::filesystem::temp_directory_path() / "figures-test"};
  engine::Engine engine{host};
};

TEST_F(FiguresTest, TheSeventyTwoSkinsHaveTheirNamesAndNoTwoLookAlike) {
  const std::vector<Look> looks = PassengerLooks();
  ASSERT_EQ(looks.size(), 72u);
  std::set<std::string> names;
  // Colours are folded into sums and compared exactly, which is stricter than comparing channel by
  // channel: a top of (1, 0, 0) and one of (0, 0.5, 0) both give 1 and count as the same. A new
  // skin that collides here needs another difference, such as a hat or glasses, even if the eye
  // can tell it apart.
  std::set<std::tuple<bool, int, int, float, float, float, float, bool, bool, bool>> appearances;
  for (const Look& look : looks) {
    names.insert(look.name);
    appearances.insert({look.female, static_cast<int>(look.hairStyle), static_cast<int>(look.hat), look.hair.r,
                        look.top.r + 2 * look.top.g + 4 * look.top.b, look.skin.r + look.skin.g,
                        look.bottom.r + 2 * look.bottom.b, look.skirt, look.glasses, look.beard});
  }
  EXPECT_EQ(names.size(), 72u);
  EXPECT_EQ(appearances.size(), 72u);
  EXPECT_TRUE(names.contains("Female_05_v1_sf"));
  EXPECT_TRUE(names.contains("Male_09_v4_sf"));
  // The draw is random, so many are tried; each name drawn has to be one of the looks listed
  // above.
  for (int i = 0; i < 200; ++i)
    EXPECT_TRUE(names.contains(game::NewCustomerViewMgr::RandomCustomerInfo().SkinName)) << "a drawn skin exists";
}

TEST(StaffLooks, EveryRoleWearsAHatOfItsOwn) {
  // Shape and colour form one key, so two roles may share a shape of hat as long as its colour
  // differs.
  std::set<std::tuple<int, float, float, float>> hats;
  for (const Look& look : StaffLooks()) {
    EXPECT_NE(look.hat, Hat::None) << look.name;
    hats.insert({static_cast<int>(look.hat), look.hatColor.r, look.hatColor.g, look.hatColor.b});
  }
  EXPECT_EQ(hats.size(), StaffLooks().size()) << "two roles share a hat";
}

TEST_F(FiguresTest, EveryModelCarriesTheSkeletonItsHandItemsAndLuggageCheaply) {
  for (const std::string& name : AllModels()) {
    engine::Object& model = Model(name);
    // Walks the whole enum, so a newly added item is checked without a change here. An entry with
    // an empty path has no object to look for and is passed over.
    for (const auto& entry : EnumEntries(game::CarryEquipment{})) {
      const std::string_view path = game::HandItemPath(entry.value);
      if (!path.empty()) {
        EXPECT_NE(model.Find(path), nullptr) << name << " " << path;
      }
    }
    for (const char* luggage : {"Luggage_1", "Luggage_2", "Luggage_3", "Luggage_Rich"})
      EXPECT_NE(model.Find(fmt::format("{}/{}", game::kRightPalm, luggage)), nullptr) << name << " " << luggage;
    const engine::MeshRenderer* body = model.Find("Body")->Get<engine::MeshRenderer>();
    ASSERT_TRUE(body && body->mesh) << name;
    // At the limit, thirty people come to 21,000 triangles, a little over half of the full train's
    // 40,000.
    EXPECT_LE(body->mesh->triangleCount(), kMostTriangles) << name;
    EXPECT_NE(model.Get<engine::Animator>(), nullptr) << name;
  }
}

TEST_F(FiguresTest, EveryTriggerHasAStateOfItsOwn) {
  const auto controller = FigureController();
  const engine::AnimatorLayer& base = controller->layers.front();
  std::set<std::vector<float>> poses;
  for (const auto& entry : EnumEntries(game::CustomerAnim{})) {
    if (entry.value == game::CustomerAnim::None) continue;
    // States are matched by the enum entry's own name, so renaming one side alone fails here. The
    // fatal checks below keep the iterator and the clip from being read when they are missing.
    const auto state = std::ranges::find(base.states, std::string(entry.name), &engine::AnimatorState::name);
    ASSERT_NE(state, base.states.end()) << entry.name;
    ASSERT_TRUE(state->clip) << entry.name;
    // The motion becomes one flat row, four numbers a key. Bone names and position tracks stay out
    // of it, so two states that differ only in those count as alike.
    std::vector<float> keys;
    for (const engine::BoneTrack& track : state->clip->tracks)
      for (const auto& key : track.rotation) keys.insert(keys.end(), {key.time, key.value.x, key.value.y, key.value.z});
    poses.insert(keys);
  }
  // One fewer than the enum's entries, since None was skipped above.
  EXPECT_EQ(poses.size(), EnumEntries(game::CustomerAnim{}).size() - 1) << "no two states move alike";
  EXPECT_GT(controller->layers.size(), static_cast<size_t>(kDrinkLayer)) << "carrying and drinking layers";
}

// Sitters sit on their origin with their feet in front and below; sleepers lie on it; walkers stand on it.
TEST_F(FiguresTest, PeopleSitOnTheirSeatsLieOnTheirBedsAndStandOnTheFloor) {
  // The hips' band is in world units above the model's origin. SThinking has the hips of a sitter
  // but is not asked to hang its feet.
  const struct {
    std::string_view state;
    float hipsLow, hipsHigh;
    bool feetBelow;
  } cases[] = {{"Idle", 0.5f, 0.62f, false},        {"BarSit", 0.05f, 0.16f, true}, {"PC_Play", 0.05f, 0.16f, true},
               {"Sit_JustSit", 0.05f, 0.16f, true}, {"Sleep", 0.08f, 0.18f, false}, {"SThinking", 0.05f, 0.16f, false}};
  for (const auto& [state, hipsLow, hipsHigh, feetBelow] : cases) {
    engine::Object& model = Model("Male_01_v1_sf");
    // The bands hold for the size the game shows people at, so the scale is set before anything is
    // measured.
    model.transform().SetLocalScale(vec3(game::NewCustomerView::CUSTOMER_MODEL_SCALE));
    auto* animator = model.Get<engine::Animator>();
    animator->Play(state);
    // A step of no time poses the bones without moving the clip on, so the heights are those of
    // the state's start.
    animator->Step(0);
    const float hips = BoneAt(model, bone::kHips).y;
    EXPECT_GE(hips, hipsLow) << state;
    EXPECT_LE(hips, hipsHigh) << state;
    const float feet = BoneAt(model, bone::kLFoot).y;
    if (feetBelow) {
      EXPECT_LT(feet, -0.1f) << state << ": the feet hang below the seat";
    }
    // Checked for every state; together with the test above it keeps a seated figure's feet
    // between -0.4 and -0.1.
    EXPECT_GT(feet, -0.4f) << state << ": nobody's feet go through the floor under a seat";
  }
}

// The lineups are built and run as a developer sees them; the widget lineup's sleeper shows its "Z z z".
TEST(FigureGalleries, BuildAndRunWithoutAnError) {
  const struct {
    std::string_view name;
    void (*build)(engine::Engine&);
  } galleries[] = {{"skins", &BuildSkinsGallery}, {"poses", &BuildPosesGallery}, {"widgets", &BuildOverheadGallery}};
  for (const auto& [name, build] : galleries) {
    engine::FixedHost host{std::filesystem::temp_directory_path() / "figures-test"};
    engine::Engine engine{host};
    int errors = 0;
    // Attached before the build, so errors logged while the lineup is put together count as well
    // as those from its frames.
    engine.log().AddSink([&](engine::LogLevel level, std::string_view) { errors += level == engine::LogLevel::Error; });
    build(engine);
    for (int frame = 0; frame < 30; ++frame) engine.Frame(false);
    EXPECT_EQ(errors, 0) << name;
    if (name == "widgets") {
      std::vector<engine::Text*> shown;
      engine.scene().FindAll(shown);
      // Exactly one: the count fails both when the sleeper's text is missing and when a second
      // widget shows it.
      EXPECT_EQ(std::ranges::count(shown, "Z z z", &engine::Text::text), 1);
    }
  }
}

}  // namespace
}  // namespace content::figures
