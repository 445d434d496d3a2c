// The lost-item window on its real template, with the real figures and the screens around it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "agents/lost/lost_item_rubbish_proxy.h"
#include "agents/lost/lost_items_window.h"
#include "agents/rubbish/rubbish_interact_mgr.h"
#include "agents/rubbish/rubbish_proxy.h"
#include "app/launch.h"
#include "content/effects/effects.h"
#include "content/figures/figures.h"
#include "content/rubbish/rubbish_content.h"
#include "content/screens/lost/lost_items_window_content.h"
#include "content/screens/screens.h"
#include "content/train/carriages/carriages.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/assets/local_asset_mgr.h"
#include "framework/pool/object_pool.h"
#include "framework/tables/ref_data_mgr.h"
#include "framework/tools/util.h"
#include "framework/window/window_mgr.h"
#include "support/temp_folder.h"
#include "train/camera/camera_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/economy/upgrade_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/views/new_carriage_view.h"
#include "train/world/world_mgr.h"
#include "train/world/world_switch_mgr.h"

namespace content {
namespace {

// An offscreen window to draw into, when pictures are asked for; opened before the engine.
struct PictureWindow {
  // Portrait, in pixels. The size matters only when ZZ_LOST_SHOTS is set; otherwise platform stays
  // null and the engine gets a null window pointer.
  static constexpr engine::ivec2 kSize{540, 960};
  std::unique_ptr<engine::Platform> platform =
      std::getenv("ZZ_LOST_SHOTS") ? std::make_unique<engine::Platform>(engine::WindowSettings{"lost", kSize})
                                   : nullptr;
};

// The window is inherited rather than held as a member because bases are constructed before
// members and destroyed after them: the raw platform pointer handed to the engine is valid for the
// engine's whole life.
class LostItemsWindowTest : protected PictureWindow, public ::testing::Test {
 protected:
  // The folder carries the name of the running test, so the tests of this fixture don't share a
  // store on disk. Host and engine are built from the members before them.
  LostItemsWindowTest()
      : folder(std::string("lost-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()),
        host(folder.path()),
        engine(host, platform.get()) {
    engine.log().SetConsoleLevel(engine::LogLevel::Error);
    // A failed open is reported through EXPECT and not ASSERT, because GoogleTest's fatal
    // assertions return from the function and can't be used in a constructor.
    EXPECT_FALSE(engine.store().Open(folder.path()));
    framework::RefDataMgr::Instance().InitBasic();
    using app::StartStep;
    // Launches just the listed managers instead of the whole game. Coins() and the carriage
    // lookups below go through CurrencyMgr and CarriageMgr, so those two steps must stay in the
    // list.
    app::Launch::InitOnly({StartStep::ObjectPool, StartStep::CurrencyMgr, StartStep::WorldSwitchMgr,
                           StartStep::CurWorldIndex, StartStep::CarriageMgr, StartStep::UpgradeMgr});
    AddScreens(engine);
    AddEffects(engine);
    AddFigures(engine);
    AddRubbishContent(engine);
    AddLostItemsWindow(engine);
    AddCarriages(engine);
    // The UI root is created once the content above has been added, and one frame passes before
    // the test body begins.
    engine.resources().Instantiate(kUiRootTemplate);
    engine.Frame();
  }
  // Opens the window with a reward and no owner, then gives it half a second. The reference is
  // used even after the window closes, so callers rely on the instance outliving its closing.
  game::LostItemsWindow& Open(double reward) {
    framework::WindowMgr::Instance().OpenWindow<game::LostItemsWindow>();
    game::LostItemsWindow& window = *game::LostItemsWindow::Instance();
    window.SetData(nullptr, reward, nullptr);
    RunFor(0.5);
    return window;
  }
  // Steps frames until the engine's clock has moved on by the given seconds, so it can overshoot
  // by part of a frame. It follows engine time, not the wall clock, and ends only if frames
  // advance that time.
  void RunFor(double seconds) {
    const double end = engine.time().time() + seconds;
    while (engine.time().time() < end) engine.Frame();
  }
  static double Coins() { return game::CurrencyMgr::Instance().GetCoin(); }

  // Declaration order matters: the host takes the folder's path and the engine takes the host.
  // Destruction runs the other way, so the engine is gone before its folder.
  testing_support::TempFolder folder;
  engine::FixedHost host;
  engine::Engine engine;
};

TEST_F(LostItemsWindowTest, CollectPaysTheRewardOnceAndClosingItOtherwisePaysNothing) {
  constexpr double kReward = 1234;
  // Read before the window opens, so the checks measure the change and don't depend on what a
  // fresh wallet holds.
  const double start = Coins();
  game::LostItemsWindow& window = Open(kReward);
  ASSERT_TRUE(window.txtReward);
  EXPECT_FALSE(window.txtReward->text.empty());
  ASSERT_TRUE(window.thankTextView && window.thankTextView->thankText);
  EXPECT_FALSE(window.thankTextView->thankText->text.empty());
  ASSERT_TRUE(window.customerModelView && window.customerModelView->customerModel)
      << "without an owner a fixed figure stands in";

  // The handler is invoked directly, without a pointer event, so neither layout nor hit testing
  // plays a part.
  window.btnCollect->onClick.Invoke("test");
  RunFor(0.5);
  EXPECT_DOUBLE_EQ(Coins(), start + kReward);
  EXPECT_FALSE(framework::WindowMgr::Instance().IsOpen("LostItemsWindow"));
  EXPECT_FALSE(window.customerModelView->customerModel) << "the figure went back when the window closed";

  // The second opening offers the same 1234 but is closed through the manager. The balance must
  // stay at start + 1234; a payment on closing would make it start + 2468.
  Open(kReward);
  framework::WindowMgr::Instance().CloseWindow<game::LostItemsWindow>();
  RunFor(0.5);
  EXPECT_DOUBLE_EQ(Coins(), start + kReward);
}

TEST_F(LostItemsWindowTest, TheOwnerBubbleShowsTheIconOfTheItemThatWasLost) {
  engine::Object* carriage = engine.resources().Instantiate("Prefab/Carriage/W1/Dining_W1");
  ASSERT_NE(carriage, nullptr);
  // The first litter slot of the carriage. It is furnished by BuildRubbishSlot before the
  // lost-item component is added to it.
  engine::Object& slot = carriage->Find("Rubbish")->child(0);
  BuildRubbishSlot(slot);
  auto& view = *carriage->Get<game::NewCarriageView>();
  // Binds the view to the first dining carriage of the current world. The index is unchecked, so
  // the starting world must have at least one.
  view.Init(
      game::CarriageMgr::Instance().GetCurCarriageWorldInfo().Carriages(framework::CarriageType::Dining)[0].get());
  auto& lost = framework::Util::AddMissingComponent<game::LostItemRubbishProxy>(slot);
  lost.SetCarriageView(&view);
  // Five rounds on the same slot and component, so reuse is covered as well. The expected icon is
  // looked up from the name the proxy reports in that round, whichever item it is.
  for (int drawn = 0; drawn < 5; ++drawn) {
    lost.Add(slot.transform().position(), nullptr);
    engine.Frame();
    ASSERT_TRUE(lost.findOwnerView);
    engine::Image* icon = nullptr;
    // The bubble's picture is found by its object name, so renaming "Lost items" in the template
    // fails the null check below. The callback returns false once an image is held.
    lost.findOwnerView->Visit([&](engine::Object& object) {
      if (object.name() == "Lost items") icon = object.Get<engine::Image>();
      return icon == nullptr;
    });
    ASSERT_NE(icon, nullptr);
    const auto expected = framework::LocalAssetMgr::Instance().Load_UISprite("UI", lost.LostItemPrefabName() + "_Icon");
    ASSERT_TRUE(expected) << lost.LostItemPrefabName();
    // Texture and rect are both compared: sprites of one atlas can share a texture, and then only
    // the rect tells two items apart.
    EXPECT_EQ(icon->sprite.texture, expected->texture) << lost.LostItemPrefabName();
    EXPECT_EQ(icon->sprite.rect, expected->rect) << lost.LostItemPrefabName();
    // The slot is emptied and a frame passes before the next round fills it again.
    lost.Remove();
    engine.Frame();
  }
}

// A picture of the window for looking at: set ZZ_LOST_SHOTS to a folder.
TEST_F(LostItemsWindowTest, Picture) {
  const char* out = std::getenv("ZZ_LOST_SHOTS");
  if (!out || !platform) GTEST_SKIP() << "set ZZ_LOST_SHOTS to a folder to take the picture";
  std::filesystem::create_directories(out);
  engine.scene().Create("Main Camera").Add<engine::Camera>().clearColor = engine::Color{0.62f, 0.82f, 0.95f, 1};
  game::LostItemsWindow& window = Open(4321);
  // Open passes no owner, so the customer view is given its "gold" look by hand, followed by a
  // short wait before the picture is saved.
  window.customerModelView->SetData(nullptr, "gold");
  RunFor(0.2);
  EXPECT_TRUE(engine.renderer()->SavePng(std::filesystem::path(out) / "lost_items_window.png"));
}

// A dining carriage with litter in its slots, a lost item whose owner bubble is up and a rubbish being tapped
// clean, seen as the game's camera sees it: set ZZ_LOST_SHOTS to a folder.
TEST_F(LostItemsWindowTest, RubbishPicture) {
  const char* out = std::getenv("ZZ_LOST_SHOTS");
  if (!out || !platform) GTEST_SKIP() << "set ZZ_LOST_SHOTS to a folder to take the picture";
  engine::Object& camera = engine.scene().Create("Main Camera");
  auto& lens = camera.Add<engine::Camera>();
  lens.fieldOfView = 45;
  lens.farClip = 400;
  lens.clearColor = engine::Color{0.62f, 0.82f, 0.95f, 1};
  engine.scene().Create("Sun").Add<engine::Light>().transform().LookAt(engine::kDefaultSunDirection);
  // The camera stands at the game's own focus position, read from CameraMgr so the picture follows
  // a change there, and looks at the origin.
  camera.transform().SetPosition(game::CameraMgr::FocusLocalPos);
  camera.transform().LookAt(engine::vec3{0});

  engine::Object* carriage = engine.resources().Instantiate("Prefab/Carriage/W1/Dining_W1");
  ASSERT_NE(carriage, nullptr);
  engine::Object& slots = *carriage->Find("Rubbish");
  for (size_t i = 0; i < slots.childCount(); ++i) BuildRubbishSlot(slots.child(i));
  auto& view = *carriage->Get<game::NewCarriageView>();
  view.Init(
      game::CarriageMgr::Instance().GetCurCarriageWorldInfo().Carriages(framework::CarriageType::Dining)[0].get());
  // One piece of rubbish per slot, placed one unit above the slot's position.
  for (size_t i = 0; i < slots.childCount(); ++i)
    view.AddRubbish(slots.child(i).transform().position() + engine::vec3{0, 1, 0}, nullptr);
  RunFor(0.5);
  // Stops here if too few pieces are in use, since the code below indexes the list at 0 and 1
  // without checking.
  ASSERT_GE(view.UseRubbishList.size(), 3u);

  // The second slot shows a ring someone lost, tapped once: its bubble asks for the owner.
  game::RubbishProxy& second = *view.UseRubbishList[1];
  // Swaps plain rubbish for a lost item on the same object. The old proxy leaves the view's list
  // and is removed before the new one is added, so the two are not active in one slot together.
  // The reference stays usable because it names the component, not the list entry.
  view.RemoveRubbish(&second);
  auto& lost = framework::Util::AddMissingComponent<game::LostItemRubbishProxy>(second.object());
  second.Remove();
  lost.SetCarriageView(&view);
  lost.Add(second.transform().position(), nullptr);
  view.UseRubbishList.emplace_back(&lost);
  // Drops any handle to the old proxy from the waiting list too, so the view can't bring it back
  // into the slot the lost item now holds.
  std::erase(view.waitRubbishList, engine::Handle<game::RubbishProxy>(&second));
  EXPECT_TRUE(lost.OnPlayerClick(view));
  // The first is being tapped clean.
  EXPECT_TRUE(view.TryPlayerAutoClearRubbish(view.UseRubbishList[0].get()));
  RunFor(0.6);
  EXPECT_TRUE(engine.renderer()->SavePng(std::filesystem::path(out) / "rubbish.png"));
}

}  // namespace
}  // namespace content
