/*
 * Loads a small dining carriage from tables, builds a matching object tree by hand, and checks
 * what its models show at different levels. The data line holds the level, and the view turns it
 * into active parts, materials, highlights, camera messages and particles. A test therefore
 * changes the line first and then refreshes its model or reports the upgrade to the carriage view.
 * Equipment has one part per level, while staff have a single model with a particle effect. The
 * tables and the tree have to agree on types, line counts and levels.
 */
#include <memory>
#include <string>
#include <vector>

#include "../train_test.h"
#include "engine/anim/particles.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_kit.h"
#include "engine/render/mesh_renderer.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/upgrade/carriage_upgrade_view.h"
#include "train/upgrade/new_carriage_upgrade_view.h"

namespace game {
namespace {

using framework::CarriageType;
using framework::CarriageUpgradeType;
using framework::SendType;
using testing::kCarriageHeader;
using testing::kEmployeeHeader;
using testing::kUpgradeHeader;

// Equals the fifth column of the three dining equipment rows. It sets how many parts AddLines
// builds and how long the expected flag lists are, so these change together.
constexpr int kTopLevel = 5;

// A dining carriage with a table and a kitchen of one cost, whose parts stand alone, drinks whose parts add up and
// cost more, and two chefs.
std::map<std::string, std::string> ModelTables() {
  // DiningTable and Food must both stay at 50 and below Drink at 200 and Chef at 400, because the
  // preview test needs a tie for the cheapest line and then a clear successor.
  return {
      {"carriage", std::string(kCarriageHeader) + "1\tReception\t1\t0\t1\tReception\t0\n"
                                                  "2\tDining\t1\t0\t1\tDining\t1\n"},
      {"carriageupgrade", std::string(kUpgradeHeader) +
                              "1\tTable\tReception\tFalse\t5\t1\t1\t1\t100\t1.5\t\t\t1\tFalse\t\t0\n"
                              "10\tDiningTable\tDining\tFalse\t5\t1\t0\t1\t50\t1.5\t\t\t1\tFalse\t\t0\n"
                              "11\tFood\tDining\tFalse\t5\t1\t0\t1\t50\t1.5\t\t\t3\tFalse\t\t0\n"
                              "12\tDrink\tDining\tFalse\t5\t1\t0\t1\t200\t1.5\t\t\t4\tTrue\t\t0\n"
                              "13\tChef\tDining\tTrue\t4\t2\t0\t0\t400\t1.5\t\t\t5\tFalse\t\t0\n"},
      {"employee", std::string(kEmployeeHeader) + "1\tChef\tDining\t1\t0.5\t8\n"},
  };
}

// The dining carriage's scene as a template would lay it out: "Upgrade/<type>/<line k>/<part of level j + 1>",
// every part and staff model with a mesh in its own material, and the build material the previews put on.
class UpgradeModelsTest : public testing::TrainTest {
 protected:
  // The order matters: the tables give Dining() its data, the resources and the object tree come
  // next, and Init runs last, when there is something for it to bind to. The member initializers
  // have already run, so the materials and the mesh are ready here.
  UpgradeModelsTest() {
    StartWithTables(ModelTables());
    auto& engine = engine::Engine::Current();
    engine.resources().Add<engine::Material>("Materials/Build", build);
    engine.resources().AddTemplate("Prefab/Particles/HealOnce", [](engine::Object& burst) {
      burst.Add<engine::ParticleSystem>().playOnAwake = false;
    });
    carriage = &engine.scene().Create("Dining");
    engine::Object& upgrade = engine.scene().Create("Upgrade", carriage);
    AddLines(upgrade, "DiningTable", 1);
    AddLines(upgrade, "Food", 1);
    AddLines(upgrade, "Drink", 1);
    engine::Object& chefs = engine.scene().Create("Chef", &upgrade);
    for (int k = 0; k < 2; ++k) {
      engine::Object& chef = engine.scene().Create(std::to_string(k), &chefs);
      Draw(chef);
      // Automatic play is off, so an emitting effect proves that the upgrade started it.
      engine.scene().Create("Upgrade", &chef).Add<engine::ParticleSystem>().playOnAwake = false;
    }
    view = &carriage->Add<NewCarriageUpgradeView>();
    view->Init(Dining());
  }

  // Gives the first dining carriage of the current world. The model keeps ownership; the pointer
  // is borrowed.
  static CarriageInfo* Dining() {
    return Carriages().GetCurCarriageWorldInfo().Carriages(CarriageType::Dining)[0].get();
  }
  static CarriageUpgradeInfo& Line(CarriageUpgradeType type, int k = 0) {
    return *Dining()->GetCarriageUpgradeInfo(type)[static_cast<size_t>(k)];
  }
  // The cast to a reference throws std::bad_cast when the line's view is of another kind, so a
  // mix-up with a staff line ends the test instead of reading a wrong object.
  CarriageUpgradeView& Equipment(CarriageUpgradeType type, int k = 0) const {
    return dynamic_cast<CarriageUpgradeView&>(*view->GetUpgradeViewFromInfo(&Line(type, k)));
  }
  EmployeeView& Staff(int k) const {
    return dynamic_cast<EmployeeView&>(*view->GetUpgradeViewFromInfo(&Line(CarriageUpgradeType::Chef, k)));
  }
  // The model passed in must be the one that belongs to the line, since changing the data and
  // redrawing the model are two separate steps here.
  static void SetLevel(CarriageUpgradeInfo& line, int level, ICarriageUpgradeView& model) {
    line.SetLevel(level);
    model.Refresh(false);
  }

  // Which parts of the line's model show: one flag per level.
  static std::vector<bool> Shown(const CarriageUpgradeView& model) {
    std::vector<bool> shown;
    // A part counts as shown only if its parents are active too, so a line whose root is hidden
    // gives false for every level.
    for (const auto& part : model.upgradeGOList) shown.push_back(part->ItemGO->activeInHierarchy());
    return shown;
  }
  // Whether each part wears the build material.
  std::vector<bool> Built(const CarriageUpgradeView& model) const {
    std::vector<bool> built;
    for (const auto& part : model.upgradeGOList)
      built.push_back(part->ItemGO->Get<engine::MeshRenderer>()->material == build);
    return built;
  }
  [[nodiscard]] int CameraMoves() const { return static_cast<int>(Heard(SendType::MoveCameraNear).size()); }

  std::shared_ptr<engine::Material> build = engine::Material::Make("Build", "Unlit/Transparent");
  // Must be a different object from the build material, or putting on the build look and giving it
  // back could not be told apart.
  std::shared_ptr<engine::Material> own = engine::Material::Make("Own", "Toon/Lit");
  std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>(engine::kit::Sphere(0.5f, 4, engine::Color{1}));
  engine::Object* carriage = nullptr;
  NewCarriageUpgradeView* view = nullptr;

 private:
  void Draw(engine::Object& object) const { object.Add<engine::MeshRenderer>(mesh, own); }
  void AddLines(engine::Object& upgrade, std::string_view type, int lines) const {
    auto& scene = engine::Engine::Current().scene();
    engine::Object& kind = scene.Create(std::string(type), &upgrade);
    for (int k = 0; k < lines; ++k) {
      engine::Object& model = scene.Create(std::to_string(k), &kind);
      // Levels count from 1 and the list from 0, so the part Lv3 is expected at index 2.
      for (int level = 1; level <= kTopLevel; ++level) Draw(scene.Create("Lv" + std::to_string(level), &model));
    }
  }
};

TEST_F(UpgradeModelsTest, ALevelShowsItsOwnPartOrEveryPartUpToIt) {
  SetLevel(Line(CarriageUpgradeType::Food), 3, Equipment(CarriageUpgradeType::Food));
  SetLevel(Line(CarriageUpgradeType::Drink), 3, Equipment(CarriageUpgradeType::Drink));
  // The extra parentheses keep the preprocessor from splitting the braced list into several macro
  // arguments at its commas.
  EXPECT_EQ(Shown(Equipment(CarriageUpgradeType::Food)), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(Shown(Equipment(CarriageUpgradeType::Drink)), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_FALSE(Equipment(CarriageUpgradeType::DiningTable).ItemGO->activeSelf());  // not bought
  EXPECT_EQ(Errors(), 0);
}

TEST_F(UpgradeModelsTest, PreviewsWearTheBuildMaterialAndGiveItBackOnHide) {
  auto& kitchen = Equipment(CarriageUpgradeType::Food);
  kitchen.ShowPreviewEffect();
  // Nothing has been bought, so the preview shows the part for level 1, at index 0, in the build
  // material.
  EXPECT_EQ(Shown(kitchen), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(Built(kitchen), (std::vector<bool>{true, false, false, false, false}));
  kitchen.HideSelectEffect();
  EXPECT_FALSE(kitchen.ItemGO->activeSelf());
  EXPECT_EQ(Built(kitchen), (std::vector<bool>(kTopLevel, false)));

  // A bought level is only highlighted; the next part of a line that adds up is what the build look shows.
  SetLevel(Line(CarriageUpgradeType::Food), 2, kitchen);
  kitchen.ShowSelectEffect();
  EXPECT_EQ(Built(kitchen), (std::vector<bool>(kTopLevel, false)));
  EXPECT_TRUE(kitchen.upgradeGOList[1]->highlightEffect->enabled());
  kitchen.HideSelectEffect();
  EXPECT_FALSE(kitchen.upgradeGOList[1]->highlightEffect->enabled());

  auto& drinks = Equipment(CarriageUpgradeType::Drink);
  SetLevel(Line(CarriageUpgradeType::Drink), 2, drinks);
  drinks.ShowSelectEffect();
  EXPECT_EQ(Shown(drinks), (std::vector<bool>{true, true, true, false, false}));
  // With two levels bought, indexes 0 and 1 keep their own material, and index 2, the part level 3
  // would add, appears in the build look. Hiding takes that part away again.
  EXPECT_EQ(Built(drinks), (std::vector<bool>{false, false, true, false, false}));
  drinks.HideSelectEffect();
  EXPECT_EQ(Shown(drinks), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(Built(drinks), (std::vector<bool>(kTopLevel, false)));

  // At the top level there is no next part to preview, so the last one is highlighted instead.
  SetLevel(Line(CarriageUpgradeType::Drink), kTopLevel, drinks);
  drinks.ShowSelectEffect();
  EXPECT_EQ(Built(drinks), (std::vector<bool>(kTopLevel, false)));
  EXPECT_TRUE(drinks.upgradeGOList.back()->highlightEffect->enabled());
  EXPECT_EQ(Errors(), 0);
}

TEST_F(UpgradeModelsTest, TheCheapestLockedLinePreviewsAndTheFirstOfEqualOnes) {
  auto& table = Equipment(CarriageUpgradeType::DiningTable);
  auto& kitchen = Equipment(CarriageUpgradeType::Food);
  // The tie is a precondition: with unequal costs the checks below would say nothing about which
  // of two equal lines wins.
  ASSERT_EQ(Line(CarriageUpgradeType::DiningTable).cost, Line(CarriageUpgradeType::Food).cost);
  EXPECT_TRUE(view->ShowNextLockedUpgradePreview());
  EXPECT_EQ(view->unlockPreviewView, &table);
  view->HideNextLockedUpgradePreview();

  // Buying the table takes it out of the choice, leaving the kitchen at 50 ahead of the drinks at
  // 200.
  SetLevel(Line(CarriageUpgradeType::DiningTable), 1, table);
  EXPECT_TRUE(view->ShowNextLockedUpgradePreview());
  EXPECT_EQ(view->unlockPreviewView, &kitchen);
  EXPECT_TRUE(Built(kitchen).front());
  view->HideNextLockedUpgradePreview();
  EXPECT_EQ(view->unlockPreviewView, nullptr);
  EXPECT_FALSE(Built(kitchen).front());
  // A preview asks nothing of the camera: only choosing a line does.
  EXPECT_EQ(CameraMoves(), 0);
}

TEST_F(UpgradeModelsTest, TheFirstHireFliesTheCameraAndLaterLevelsPlayTheParticles) {
  CarriageUpgradeInfo& chef = Line(CarriageUpgradeType::Chef);
  EmployeeView& model = Staff(0);
  EXPECT_FALSE(model.ItemGO->activeSelf());
  // The level is set before the view is told, since the view receives the line and not the step it
  // took. Going from 0 to 1 counts as a hire.
  chef.SetLevel(1);
  view->OnCarriagUpgrade(&chef);
  EXPECT_TRUE(model.ItemGO->activeSelf());
  EXPECT_EQ(CameraMoves(), 1);
  EXPECT_FALSE(model.UpgradePS->isEmitting());

  chef.SetLevel(2);
  view->OnCarriagUpgrade(&chef);
  // The count runs over the whole test, so a value still at 1 means the second level sent no
  // further camera message.
  EXPECT_EQ(CameraMoves(), 1);
  EXPECT_TRUE(model.UpgradePS->isEmitting());
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace game
