// Progression on the real framework: the train's model as the train tests start it, then the progression managers
// in the start-up order. Windows that the screens own get bare templates, so the managers can open them.
#pragma once

#include "../train/train_test.h"
#include "engine/core/resources.h"
#include "framework/tables/d2_table_mgr.h"
#include "framework/window/window_mgr.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "progression/missions/mission_mgr.h"
#include "progression/offline/offline_mgr.h"
#include "progression/offline/offline_module.h"
#include "progression/rewards/reward_mgr.h"
#include "progression/shop/new_shop_mgr.h"

namespace game::testing {

class ProgressionTest : public TrainTest {
 protected:
  // The shipped tables, the model, then progression.
  void StartGame() {
    Start();
    StartProgression();
  }
  // The shipped tables with the test's own missions in place of the shipped ones; `prepare` runs before the
  // progression managers start.
  template <class Prepare>
  void StartGameWithMissions(std::string_view missions, Prepare prepare) {
    Start();
    auto& cache = framework::RefMission::cacheMap();
    cache.Clear();
    framework::D2TableMgr::LoadByTable(cache, framework::D2TableMgr::LoadTable(missions, "mission"), "mission");
    prepare();
    StartProgression();
  }
  void RestartGame() {
    Restart();
    StartProgression();
  }
  // Runs frames with the main loop's calls of the boosts.
  void Play(double seconds, double step = 0) {
    (void)step;
    auto& engine = engine::Engine::Current();
    const double end = engine.time().time() + seconds;
    while (engine.time().time() < end) {
      engine.Frame();
      RewardMgr::Instance().Update();
    }
  }

  template <class Window>
  static void AddBareWindow() {
    engine::Engine::Current().resources().AddTemplate("ui/Win_" + std::string(engine::TypeName<Window>()),
                                                      [](engine::Object& root) { root.Add<Window>(); });
  }

 private:
  static void StartProgression() {
    OfflineModule::Instance().Init();
    NewShopMgr::Instance().Init();
    RewardMgr::Instance().Init();
    PassengerComplaintMgr::Instance().Init();
    MissionMgr::Instance().Init();
    OfflineMgr::Instance().Init();
  }
};

inline constexpr std::string_view kMissionHeader =
    "notes\nMissionId\tMissionType\tCarriageUpgradeType\tCarriageType\tMissionMethod\tCondition\tDesc\tRewardType\t"
    "RewardValue\tCarriageSID\tUpgradeSID\n";

}  // namespace game::testing
