/*
 * Checks the icons that fly to a target and the prompt that asks for a rating, both on the running
 * game. The fly tests count icon objects in the scene, with and without the parked ones, to tell
 * flying icons from those back in the pool. The rating test sends departures over the message bus
 * and watches whether the window opens.
 */
#include "progression/rewards/show_fly_effect_mgr.h"

#include "../progression_test.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/pool/object_pool.h"
#include "progression/rate/rate_mgr.h"
#include "train/model/carriage_upgrade_info.h"

namespace game {
namespace {

class FlyAndRateTest : public testing::ProgressionTest {
 protected:
  FlyAndRateTest() {
    StartGame();
    // The shared start-up does not start the pool, so it is done here, before any burst asks for
    // icons.
    framework::ObjectPool::Instance().Init();
    engine::Engine::Current().resources().AddTemplate("ui/Prefab/UIFly", [](engine::Object& root) {
      root.Add<engine::RectTransform>();
      engine::Object& icon = engine::Engine::Current().scene().Create("imgIcon", &root);
      icon.Add<engine::RectTransform>();
      icon.Add<engine::Image>();
    });
    AddBareWindow<RateWindow>();
  }
  [[nodiscard]] static size_t Icons(bool parkedToo) {
    std::vector<UIFLyProxy*> found;
    engine::Engine::Current().scene().FindAll(found, parkedToo);
    return found.size();
  }
  [[nodiscard]] static size_t Flying() { return Icons(false); }
};

TEST_F(FlyAndRateTest, ABurstLandsTogetherAndCallsBackOnceThenReturnsToThePool) {
  engine::Object& canvas = engine::Engine::Current().scene().Create("Tips");
  const engine::vec3 start{0, 0, 0};
  const engine::vec3 target{0, 12 * UIFLyProxy::kCanvasUnit, 0};  // 12 units away: 0.5 s out, 2 s to glide
  int landed = 0;
  auto burst = [&] {
    ShowFlyEffectMgr::Instance().ShowFlyEffect(
        canvas.transform(), start, target, 20, "money", [&] { ++landed; }, 0.8f, 0.5f);
  };
  burst();
  EXPECT_EQ(Flying(), 20u);
  // The flight takes 0.5 + 2 = 2.5 s, so 2.4 s is just before the landing and 2.6 s just after it.
  Play(2.4);
  EXPECT_EQ(landed, 0);
  Play(0.2);
  // One call for the burst, not one for each of its 20 icons.
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(Flying(), 0u);
  // Counts the parked icons too. If the second burst made new ones, this number would grow.
  const size_t made = Icons(true);
  burst();
  Play(3);
  EXPECT_EQ(landed, 2);
  EXPECT_EQ(Icons(true), made) << "the pool's icons again";
  ShowFlyEffectMgr::Instance().ShowFlyEffect(
      canvas.transform(), start, target, 0, "money", [&] { ++landed; }, 1, 1);
  Play(3);
  EXPECT_EQ(landed, 2) << "nothing flew, nothing to call";
}

TEST_F(FlyAndRateTest, TheRatePromptOpensOnceAtTheFirstDepartureWithTwoBeds) {
  RateMgr::Instance().Init();
  auto& windows = framework::WindowMgr::Instance();
  framework::Send::SendMsg(framework::SendType::TrackDriveOut);
  EXPECT_FALSE(windows.IsOpen("RateWindow")) << "one bed";
  auto& sleeper = *World().Carriages(framework::CarriageType::Sleeper)[0];
  // Index 1 is the second bed, which brings the sleeper to the two beds that the prompt waits for.
  sleeper.GetCarriageUpgradeInfo(framework::CarriageUpgradeType::Bed)[1]->ForceUpgrade();
  framework::Send::SendMsg(framework::SendType::TrackDriveOut);
  EXPECT_TRUE(windows.IsOpen("RateWindow"));
  EXPECT_TRUE(framework::LocalSave::GetBool("HasShowRate_SAVE_KEY", false)) << "saved before the answer";
  windows.CloseWindow<RateWindow>();
  framework::Send::SendMsg(framework::SendType::TrackDriveOut);
  EXPECT_FALSE(windows.IsOpen("RateWindow"));
  RestartGame();
  RateMgr::Instance().Init();
  // The template is added again so that the window could open; what keeps it closed below is then
  // the saved flag.
  AddBareWindow<RateWindow>();
  framework::Send::SendMsg(framework::SendType::TrackDriveOut);
  // The manager is fetched anew, because `windows` was taken before the restart.
  EXPECT_FALSE(framework::WindowMgr::Instance().IsOpen("RateWindow"));
}

}  // namespace
}  // namespace game
