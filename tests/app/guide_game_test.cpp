// The VIP guide in the real game: it holds the reception and the cleaners still while it points at the VIP, so
// every way the VIP can go away must end it, also the ones that send no RichManLeave.
#include <functional>
#include <string_view>

#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/new_customer_view_mgr.h"
#include "engine/core/object.h"
#include "engine/store/store.h"
#include "framework/save/local_save.h"
#include "framework/window/window_mgr.h"
#include "progression/guide/guide_chain_mgr.h"
#include "train/world/world_mgr.h"
#include "whole_game.h"

namespace app::testing {
namespace {

class GuideGameTest : public WholeGameTest {
 protected:
  // Past the tutorial and the sleeper guide but not the VIP guide, with the two beds a VIP needs and the second
  // world bought.
  void StartBeforeTheVipGuide() {
    Start([this] {
      for (const std::string_view key : {"GuideFirstCustomer", "GuideUnlockBed", "HasShowRate_SAVE_KEY",
                                         "CARRIAGE_UPGRADE_LEVEL_KEY_1_1", "WorldIsUnlock_SAVE_KEY_W2"})
        engine->store().Set(std::string(key), int32_t{1});
      engine->store().Set("GuideClickRichMan", int32_t{0});
    });
  }
  static game::GuideChainMgr& Guides() { return game::GuideChainMgr::Instance(); }
  static bool MainWindowOpen() { return framework::WindowMgr::Instance().IsOpen("MainWindow"); }
};

TEST_F(GuideGameTest, TheVipGuideEndsWhenItsVipVanishesOrTheWorldChanges) {
  const struct {
    const char* how;
    std::function<void(game::NewCustomerView&)> goAway;
  } cases[] = {
      {"put away without a word", [](game::NewCustomerView& vip) { vip.object().SetActive(false); }},
      {"the world changes", [](game::NewCustomerView&) { game::WorldMgr::Instance().ChangeToWorld(2); }},
  };
  for (const auto& [how, goAway] : cases) {
    StartBeforeTheVipGuide();
    // The next station brings the VIP; once it waits to be let aboard, the guide points at it.
    auto& passengers = game::NewCustomerViewMgr::Instance();
    passengers.LogEnterStationTime = passengers.ApearRichmanPerEnterStation - 1;
    ASSERT_TRUE(RunUntil([] { return Guides().InForceGuide(); }, 300)) << how;
    EXPECT_FALSE(MainWindowOpen()) << how;

    goAway(*passengers.GetRichiMan());
    EXPECT_TRUE(RunUntil([] { return !Guides().InForceGuide(); }, 2)) << how << ": the game stays held";
    EXPECT_TRUE(RunUntil(MainWindowOpen, 2)) << how;
    EXPECT_TRUE(framework::LocalSave::GetBool("GuideClickRichMan", false)) << how;
    EXPECT_TRUE(errors.empty()) << how << ": " << (errors.empty() ? "" : errors.front());
    Quit();
  }
}

}  // namespace
}  // namespace app::testing
