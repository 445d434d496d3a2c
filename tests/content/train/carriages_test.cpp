#include "content/train/carriages/carriages.h"
#include "app/launch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/effects/effects.h"
#include "content/train/carriages/carriage_kit.h"
#include "content/train/carriages/carriage_types.h"
#include "engine/anim/particles.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/store/store.h"
#include "framework/core/enum_names.h"
#include "framework/tables/ref_data_mgr.h"
#include "support/temp_folder.h"
#include "train/actors/attendant_proxy.h"
#include "train/actors/door_proxy.h"
#include "train/camera/camera_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/economy/upgrade_mgr.h"
#include "train/equipment/equipment_seats.h"
#include "train/model/carriage_mgr.h"
#include "train/reception/equipment_register.h"
#include "train/upgrade/carriage_upgrade_view.h"
#include "train/upgrade/new_carriage_upgrade_view.h"
#include "train/world/world_mgr.h"
#include "train/world/world_switch_mgr.h"

namespace content {
namespace {

using framework::CarriageType;

// The most a carriage may draw at its top levels: a view shows two or three of them with their passengers and the
// scenery, and must stay under 40,000 triangles.
constexpr size_t kCarriageTriangleBudget = 10000;

size_t TrianglesShown(engine::Object& root) {
  std::vector<engine::MeshRenderer*> renderers;
  root.GetAllInChildren(renderers, false);
  size_t triangles = 0;
  for (const auto* renderer : renderers)
    if (renderer->mesh && renderer->isActiveAndEnabled()) triangles += renderer->mesh->triangleCount();
  return triangles;
}

size_t DrawsShown(engine::Object& root) {
  std::vector<engine::MeshRenderer*> renderers;
  root.GetAllInChildren(renderers, false);
  return renderers.size();
}

// The real model of the train in a fresh store, the carriage templates and the upgrade burst, and optionally a
// window to draw into.
class CarriagesTest : public ::testing::Test {
 protected:
  explicit CarriagesTest(engine::Platform* platform = nullptr)
      : folder(std::string("carriages-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()),
        host(folder.path()),
        engine(host, platform) {
    engine.log().SetConsoleLevel(engine::LogLevel::Error);
    engine.log().AddSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    EXPECT_FALSE(engine.store().Open(folder.path()));
    framework::RefDataMgr::Instance().InitBasic();
    using app::StartStep;
    app::Launch::InitOnly({StartStep::CurrencyMgr, StartStep::WorldSwitchMgr, StartStep::CurWorldIndex,
                           StartStep::CarriageMgr, StartStep::UpgradeMgr});
    AddEffects(engine);
    AddCarriages(engine);
  }
  static std::string TemplatePath(CarriageType type, int model) {
    const std::string m = std::to_string(model);
    return "Prefab/Carriage/W" + m + "/" + std::string(framework::EnumName(type)) + "_W" + m;
  }

  // The world's first carriage of the type, placed in the scene with its upgrade models built.
  engine::Object* Place(CarriageType type, int model, engine::vec3 at = engine::vec3{0}) {
    game::WorldMgr::Instance().CurWorldIndex = model;
    engine::Object* carriage = engine.resources().Instantiate(TemplatePath(type, model));
    if (!carriage) return nullptr;
    carriage->transform().SetPosition(at);
    auto carriages = game::CarriageMgr::Instance().GetCurCarriageWorldInfo().Carriages(type);
    carriage->Get<game::NewCarriageUpgradeView>()->Init(carriages.front().get());
    return carriage;
  }

  testing_support::TempFolder folder;  // a run beside this one must not share its save
  engine::FixedHost host;
  engine::Engine engine;
  std::vector<std::string> errors;
};

// Every carriage of each world model, taken through every level of every line: each line has its model, the
// models show what the level shows, the upgrade burst finds something to frame at every bought level, and the top
// levels stay within the carriage's share of a view.
TEST_F(CarriagesTest, EveryCarriageOfEveryWorldModelShowsEachLevel) {
  for (int model = 1; model <= 3; ++model)
    for (CarriageType type : carriages::BuiltTypes()) {
      SCOPED_TRACE(TemplatePath(type, model));
      engine::Object* carriage = Place(type, model);
      ASSERT_NE(carriage, nullptr);
      auto& upgrades = *carriage->Get<game::NewCarriageUpgradeView>();
      game::CarriageInfo& info = *upgrades.Data;
      // Its bursts wait for a purchase: none plays on its own.
      engine.Frame();
      std::vector<engine::ParticleSystem*> bursts;
      carriage->GetAllInChildren(bursts, true);
      for (const auto* burst : bursts) EXPECT_FALSE(burst->IsAlive()) << burst->object().name();
      // Its doors open for people on the step, never for the carriage itself.
      std::vector<game::DoorProxy*> doors;
      carriage->GetAllInChildren(doors, true);
      for (const auto* door : doors) EXPECT_TRUE(door->customerList.empty()) << door->object().name();
      EXPECT_EQ(upgrades.upgradeViewDic.size(), info.UpgradeInfosList().size());
      for (const auto& line : info.UpgradeInfosList()) {
        game::ICarriageUpgradeView* view = upgrades.GetUpgradeViewFromInfo(line.get());
        ASSERT_NE(view, nullptr) << line->SID;
        const int top = line->refCarriageUpgrade->MaxLevel;
        if (auto* equipment = dynamic_cast<game::CarriageUpgradeView*>(view)) {
          EXPECT_EQ(static_cast<int>(equipment->upgradeGOList.size()), top) << line->SID;
        }
        for (int level = 0; level <= top; ++level) {
          line->SetLevel(level);
          view->Refresh(true);
          view->HideSelectEffect();
          EXPECT_EQ(view->ItemGO->activeSelf(), level > 0) << line->SID << " level " << level;
          if (level > 0) {
            EXPECT_NO_THROW(view->PlayUpgradeEffect(*carriage)) << line->SID << " level " << level;
          }
        }
      }
      EXPECT_LT(TrianglesShown(*carriage), kCarriageTriangleBudget);
      carriage->Destroy();
      engine.Frame();
    }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Every place of every reception queue stands off the aisle, which must stay clear for two to pass, and apart
// from the places of the other desks.
TEST_F(CarriagesTest, ReceptionQueuesKeepTheAisleClear) {
  constexpr float kBody = 0.45f;  // how far a waiting passenger reaches from its place
  for (int model = 1; model <= 3; ++model) {
    engine::Object* reception = Place(CarriageType::Reception, model);
    ASSERT_NE(reception, nullptr);
    std::vector<game::EquipmentRegister*> desks;
    reception->GetAllInChildren(desks, true);
    ASSERT_EQ(desks.size(), 3u);
    std::vector<std::pair<const game::EquipmentRegister*, engine::vec3>> places;
    for (const auto* desk : desks) {
      const engine::Object* queue = desk->object().Find("QueuePoints");
      ASSERT_NE(queue, nullptr);
      for (size_t i = 0; i < queue->childCount(); ++i)
        places.emplace_back(desk, queue->child(i).transform().position());
    }
    for (const auto& [desk, at] : places) {
      EXPECT_GE(at.x - kBody, carriages::kFurnitureMinX) << "W" << model << " desk " << desk->Index;
      for (const auto& [other, there] : places) {
        if (other != desk) {
          EXPECT_GE(glm::distance(at, there), 2 * kBody) << "W" << model << " desk " << desk->Index;
        }
      }
    }
    reception->Destroy();
    engine.Frame();
  }
}

// A receptionist stands behind the desk and sits on the stool by the wall, inside the room at both: the seat a step
// back must not put the body into the wall.
TEST_F(CarriagesTest, ReceptionistsStandAndSitClearOfTheWall) {
  constexpr float kBody = 0.4f;  // how far a seated receptionist reaches behind its place
  for (int model = 1; model <= 3; ++model) {
    engine::Object* reception = Place(CarriageType::Reception, model);
    ASSERT_NE(reception, nullptr);
    std::vector<game::AttendantProxy*> receptionists;
    reception->GetAllInChildren(receptionists, true);
    ASSERT_EQ(receptionists.size(), 3u);
    for (const game::AttendantProxy* receptionist : receptionists)
      for (const engine::vec3& at : {receptionist->StandPos, receptionist->SitPos})
        EXPECT_LE(at.x + kBody, carriages::kInnerHalfWidth)
            << "W" << model << " receptionist " << receptionist->ThisIndex << " at " << at.x;
    reception->Destroy();
    engine.Frame();
  }
}

// The cyber cafe's players look at their own desk's screens, which face the way the players' backs do: towards
// the camera, which looks up the train.
TEST_F(CarriagesTest, CyberCafePlayersFaceTheirScreensAndTheScreensFaceBackDownTheTrain) {
  constexpr float kDeskHalfLength = 1.5f;
  for (int model = 1; model <= 3; ++model) {
    engine::Object* cafe = Place(CarriageType::Cybercafe, model);
    ASSERT_NE(cafe, nullptr);
    const engine::Object* desks = cafe->Find("Upgrade/ComputerDesk");
    ASSERT_NE(desks, nullptr);
    std::vector<game::EquipmentComputer*> seats;
    cafe->GetAllInChildren(seats, true);
    ASSERT_EQ(seats.size(), 4u);
    for (const game::EquipmentComputer* seat : seats) {
      const engine::Transform& sit = seat->object().Find("Sit")->transform();
      const engine::Transform* nearest = nullptr;
      for (size_t i = 0; i < desks->childCount(); ++i) {
        const engine::Transform& desk = desks->child(i).transform();
        if (!nearest ||
            glm::distance(desk.position(), sit.position()) < glm::distance(nearest->position(), sit.position()))
          nearest = &desk;
      }
      // Straight at the desk, within its length: a player looks at the screen in front of it.
      const engine::vec3 toDesk = nearest->position() - sit.position();
      EXPECT_LT(std::abs(toDesk.x), kDeskHalfLength) << "W" << model << " seat " << seat->Index;
      EXPECT_GT(sit.forward().z * (toDesk.z > 0 ? 1.f : -1.f), 0.9f)
          << "W" << model << " seat " << seat->Index << " does not face its desk";
      EXPECT_GT(sit.forward().z, 0.9f) << "W" << model << " seat " << seat->Index << ": the screens face away";
    }
    cafe->Destroy();
    engine.Frame();
  }
}

// A cut-away carriage is recognisable at a glance only if it draws as a few merged meshes.
TEST_F(CarriagesTest, FullyFurnishedCarriagesDrawInFewCalls) {
  for (CarriageType type : carriages::BuiltTypes()) {
    engine::Object* carriage = Place(type, 1);
    for (const auto& line : carriage->Get<game::NewCarriageUpgradeView>()->Data->UpgradeInfosList()) {
      line->SetLevel(line->refCarriageUpgrade->MaxLevel);
      carriage->Get<game::NewCarriageUpgradeView>()->GetUpgradeViewFromInfo(line.get())->Refresh(false);
    }
    EXPECT_LE(DrawsShown(*carriage), 40u) << framework::EnumName(type);
    carriage->Destroy();
  }
}

// A stranger should tell the world from one carriage's inside, so the three models of a carriage differ in their
// shapes, not only in their colours; and each carriage carries its pools of light for the night.
TEST_F(CarriagesTest, EachWorldModelFurnishesACarriageInItsOwnShapes) {
  for (CarriageType type : carriages::BuiltTypes()) {
    std::vector<size_t> counts;
    for (int model = 1; model <= 3; ++model) {
      engine::Object* carriage = Place(type, model);
      ASSERT_NE(carriage, nullptr);
      counts.push_back(TrianglesShown(*carriage));
      const engine::Object* night = carriage->Find("NightLight");
      ASSERT_NE(night, nullptr) << framework::EnumName(type);
      EXPECT_NE(night->Get<engine::MeshRenderer>(), nullptr) << framework::EnumName(type);
      carriage->Destroy();
      engine.Frame();
    }
    EXPECT_NE(counts[0], counts[1]) << framework::EnumName(type);
    EXPECT_NE(counts[1], counts[2]) << framework::EnumName(type);
    EXPECT_NE(counts[0], counts[2]) << framework::EnumName(type);
  }
}

TEST_F(CarriagesTest, TheTrainRootCarriesItsLocomotive) {
  for (int model = 1; model <= 3; ++model) {
    const std::string m = std::to_string(model);
    engine::Object* root = engine.resources().Instantiate("Prefab/Carriage/W" + m + "/TrainRoot_W" + m);
    ASSERT_NE(root, nullptr);
    engine::Object* train = root->Find("Train");
    ASSERT_NE(train, nullptr);
    EXPECT_GT(TrianglesShown(*train), 0u);
  }
}

// An offscreen window, opened before the engine that draws into it.
struct PictureWindow {
  static constexpr engine::ivec2 kSize{540, 960};
  std::unique_ptr<engine::Platform> platform =
      std::getenv("ZZ_CARRIAGE_SHOTS") ? std::make_unique<engine::Platform>(engine::WindowSettings{"carriages", kSize})
                                       : nullptr;
};

// Pictures of every carriage at its first, middle and top levels, for looking at: set ZZ_CARRIAGE_SHOTS to a folder.
class CarriagePictures : protected PictureWindow, public CarriagesTest {
 protected:
  CarriagePictures() : CarriagesTest(platform.get()) {}

  void Shoot(const std::filesystem::path& file) {
    engine.Frame();
    EXPECT_TRUE(engine.renderer()->SavePng(file)) << file;
  }
};

TEST_F(CarriagePictures, FirstMiddleAndTopLevels) {
  const char* out = std::getenv("ZZ_CARRIAGE_SHOTS");
  if (!out || !platform) GTEST_SKIP() << "set ZZ_CARRIAGE_SHOTS to a folder to take the pictures";
  std::filesystem::create_directories(out);
  engine::Object& camera = engine.scene().Create("Main Camera");
  auto& lens = camera.Add<engine::Camera>();
  lens.fieldOfView = 45;
  lens.farClip = 400;
  lens.clearColor = engine::Color{0.62f, 0.82f, 0.95f, 1};
  engine.scene().Create("Sun").Add<engine::Light>().transform().LookAt(engine::kDefaultSunDirection);
  // Where the game's camera stands at its closest zoom, over the track under the carriage's middle.
  camera.transform().SetPosition(game::CameraMgr::FocusLocalPos);
  camera.transform().LookAt(engine::vec3{0});
  for (int model = 1; model <= 3; ++model)
    for (CarriageType type : carriages::BuiltTypes()) {
      engine::Object* carriage = Place(type, model);
      auto& upgrades = *carriage->Get<game::NewCarriageUpgradeView>();
      // The first day (what a new carriage comes with), every line bought halfway, and everything at the top.
      enum class Stage { First, Middle, Top };
      for (Stage stage : {Stage::First, Stage::Middle, Stage::Top}) {
        for (const auto& line : upgrades.Data->UpgradeInfosList()) {
          const int top = line->refCarriageUpgrade->MaxLevel;
          const int first = line->isDefalutLv1 ? 1 : 0;
          line->SetLevel(stage == Stage::Top ? top : stage == Stage::Middle ? (top + 1) / 2 : first);
          upgrades.GetUpgradeViewFromInfo(line.get())->Refresh(false);
        }
        static constexpr std::string_view kSuffix[] = {"_first.png", "_middle.png", "_top.png"};
        const std::string name = std::string(framework::EnumName(type)) + "_W" + std::to_string(model);
        Shoot(std::filesystem::path(out) / (name + std::string(kSuffix[static_cast<int>(stage)])));
        // On the first day, the next thing to buy as the carriage shows it, once it has grown in.
        if (stage == Stage::First && upgrades.ShowNextLockedUpgradePreview()) {
          for (int frame = 0; frame < 30; ++frame) engine.Frame();
          Shoot(std::filesystem::path(out) / (name + "_preview.png"));
          upgrades.HideNextLockedUpgradePreview();
        }
      }
      carriage->Destroy();
    }
}

// The whole train of each world model, every carriage bought at its top levels, drawn from the game's camera at
// its closest and its widest zoom: what the train alone costs a view, measured, and a picture of it.
TEST_F(CarriagePictures, WholeTrainAtTopLevels) {
  const char* out = std::getenv("ZZ_CARRIAGE_SHOTS");
  if (!out || !platform) GTEST_SKIP() << "set ZZ_CARRIAGE_SHOTS to a folder to take the pictures";
  std::filesystem::create_directories(out);
  engine::Object& camera = engine.scene().Create("Main Camera");
  auto& lens = camera.Add<engine::Camera>();
  lens.farClip = 400;
  lens.clearColor = engine::Color{0.62f, 0.82f, 0.95f, 1};
  engine.scene().Create("Sun").Add<engine::Light>().transform().LookAt(engine::kDefaultSunDirection);
  for (int model = 1; model <= 3; ++model) {
    const std::string m = std::to_string(model);
    const float spacing = carriages::CarriageLength(model) + 1;
    std::vector<engine::Object*> train{engine.resources().Instantiate("Prefab/Carriage/W" + m + "/TrainRoot_W" + m)};
    float z = -spacing;
    for (CarriageType type : carriages::BuiltTypes())
      for (const auto& info : game::CarriageMgr::Instance().GetCurCarriageWorldInfo().Carriages(type)) {
        engine::Object* carriage = Place(type, model, {0, 0, z});
        auto& upgrades = *carriage->Get<game::NewCarriageUpgradeView>();
        upgrades.Init(info.get());
        for (const auto& line : info->UpgradeInfosList()) {
          line->SetLevel(line->refCarriageUpgrade->MaxLevel);
          upgrades.GetUpgradeViewFromInfo(line.get())->Refresh(false);
        }
        train.push_back(carriage);
        z -= spacing;
      }
    // Over the seam between the second and third carriages, where a view holds the most of them.
    const engine::vec3 look{0, 0, -2.5f * spacing};
    camera.transform().SetPosition(look + game::CameraMgr::FocusLocalPos);
    camera.transform().LookAt(look);
    for (float zoom : {45.f, 70.f}) {
      lens.fieldOfView = zoom;
      Shoot(std::filesystem::path(out) / ("Train_W" + m + "_fov" + std::to_string(static_cast<int>(zoom)) + ".png"));
      const auto& drawn = engine.renderer()->stats();
      std::printf("train W%d, field of view %g: %d triangles, %d draw calls\n", model, zoom, drawn.triangles,
                  drawn.drawCalls);
      // What is left of a view's 40,000 triangles and 150 draw calls is for the passengers and the scenery.
      EXPECT_LT(drawn.triangles, 25000) << "W" << model << " at " << zoom;
      EXPECT_LT(drawn.drawCalls, 110) << "W" << model << " at " << zoom;
    }
    // And the locomotive at the head of it.
    lens.fieldOfView = 45;
    camera.transform().SetPosition(game::CameraMgr::FocusLocalPos + engine::vec3{0, 0, spacing / 2});
    camera.transform().LookAt({0, 0, spacing / 2});
    Shoot(std::filesystem::path(out) / ("Train_W" + m + "_head.png"));
    for (engine::Object* carriage : train) carriage->Destroy();
    engine.Frame();
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace content
