// The lost-item window on its real template, with the real figures and the screens around it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "agents/lost/lost_items_window.h"
#include "content/effects/effects.h"
#include "content/figures/figures.h"
#include "content/rubbish/rubbish_content.h"
#include "content/screens/lost/lost_items_window_content.h"
#include "content/screens/screens.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/pool/object_pool.h"
#include "framework/tables/ref_data_mgr.h"
#include "framework/window/window_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/economy/upgrade_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/world/world_mgr.h"
#include "train/world/world_switch_mgr.h"

namespace content {
namespace {

// An offscreen window to draw into, when pictures are asked for; opened before the engine.
struct PictureWindow {
  static constexpr engine::ivec2 kSize{540, 960};
  std::unique_ptr<engine::Platform> platform =
      std::getenv("ZZ_LOST_SHOTS") ? std::make_unique<engine::Platform>(engine::WindowSettings{"lost", kSize})
                                   : nullptr;
};

class LostItemsWindowTest : protected PictureWindow, public ::testing::Test {
 protected:
  LostItemsWindowTest()
      : folder(std::filesystem::temp_directory_path() /
               (std::string("lost-") + ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        host(folder),
        engine(host, platform.get()) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine.log().SetConsoleLevel(engine::LogLevel::Error);
    EXPECT_FALSE(engine.store().Open(folder));
    framework::RefDataMgr::Instance().InitBasic();
    game::CurrencyMgr::Instance().Init();
    game::WorldSwitchMgr::Instance().Init();
    game::WorldMgr::Instance().LoadCurWorldIndex();
    game::CarriageMgr::Instance().Init();
    game::UpgradeMgr::Instance().Init();
    framework::ObjectPool::Instance().Init();
    AddScreens(engine);
    AddEffects(engine);
    AddFigures(engine);
    AddRubbishContent(engine);
    AddLostItemsWindow(engine);
    engine.resources().Instantiate(kUiRootTemplate);
    engine.Frame();
  }
  ~LostItemsWindowTest() override { std::filesystem::remove_all(folder); }

  game::LostItemsWindow& Open(double reward) {
    framework::WindowMgr::Instance().OpenWindow<game::LostItemsWindow>();
    game::LostItemsWindow& window = *game::LostItemsWindow::Instance();
    window.SetData(nullptr, reward, nullptr);
    RunFor(0.5);
    return window;
  }
  void RunFor(double seconds) {
    const double end = engine.time().time() + seconds;
    while (engine.time().time() < end) engine.Frame();
  }
  static double Coins() { return game::CurrencyMgr::Instance().GetCoin(); }

  std::filesystem::path folder;
  engine::FixedHost host;
  engine::Engine engine;
};

TEST_F(LostItemsWindowTest, CollectPaysTheRewardOnceAndClosingItOtherwisePaysNothing) {
  constexpr double kReward = 1234;
  const double start = Coins();
  game::LostItemsWindow& window = Open(kReward);
  ASSERT_TRUE(window.txtReward);
  EXPECT_FALSE(window.txtReward->text.empty());
  ASSERT_TRUE(window.thankTextView && window.thankTextView->thankText);
  EXPECT_FALSE(window.thankTextView->thankText->text.empty());
  ASSERT_TRUE(window.customerModelView && window.customerModelView->customerModel)
      << "without an owner a fixed figure stands in";

  window.btnCollect->onClick.Invoke("test");
  RunFor(0.5);
  EXPECT_DOUBLE_EQ(Coins(), start + kReward);
  EXPECT_FALSE(framework::WindowMgr::Instance().IsOpen("LostItemsWindow"));
  EXPECT_FALSE(window.customerModelView->customerModel) << "the figure went back when the window closed";

  Open(kReward);
  framework::WindowMgr::Instance().CloseWindow<game::LostItemsWindow>();
  RunFor(0.5);
  EXPECT_DOUBLE_EQ(Coins(), start + kReward);
}

// A picture of the window for looking at: set ZZ_LOST_SHOTS to a folder.
TEST_F(LostItemsWindowTest, Picture) {
  const char* out = std::getenv("ZZ_LOST_SHOTS");
  if (!out || !platform) GTEST_SKIP() << "set ZZ_LOST_SHOTS to a folder to take the picture";
  std::filesystem::create_directories(out);
  game::LostItemsWindow& window = Open(4321);
  window.customerModelView->SetData(nullptr, "gold");
  RunFor(0.2);
  EXPECT_TRUE(engine.renderer()->SavePng(std::filesystem::path(out) / "lost_items_window.png"));
}

}  // namespace
}  // namespace content
