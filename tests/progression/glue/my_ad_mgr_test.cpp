/*
 * Runs reward and interstitial requests through the ad manager and counts how often their
 * callbacks fire. Reward tests start the local ad service, ask for an ad and let time pass, with
 * the dialogs standing in for the player who watches or closes it. The interstitial test needs no
 * running service, as it signals the close itself.
 */
#include "sdk/glue/my_ad_mgr.h"

#include "../../sdk/sdk_test.h"
#include "engine/core/resources.h"
#include "framework/window/window_mgr.h"
#include "screens/top/small_windows.h"
#include "sdk/ads/ads_handler.h"

namespace game {
namespace {

// The game's ad placements over the real bundle and the local ad service.
class MyAdMgrTest : public sdk::testing::SdkTest {
 protected:
  MyAdMgrTest() {
    // The tip window must have a template before an ad is refused, since the refusal opens it by
    // name.
    engine->resources().AddTemplate("ui/Win_BVMsgTipWindow", [](engine::Object& root) { root.Add<BVMsgTipWindow>(); });
    MyAdMgr::Instance().Init();
  }
  void StartAds() {
    auto& sdk = StartSdk();
    // A failed ASSERT leaves only StartAds, not the test that called it.
    ASSERT_TRUE(RunUntil([&] { return sdk.isInitialized() == true; }, 10));
    // The result is not checked here; tests that need a loaded ad assert adUp after asking.
    RunUntil([] { return sdk::AdsHandler::Instance().IsRewardADReady(); }, 5);
  }
  void AskForReward() {
    MyAdMgr::Instance().ShowRewardAD(ADType::MoneyCollect, [this] { ++paid; });
  }
  int paid = 0;
};

TEST_F(MyAdMgrTest, AnAdAskedForBeforeTheBundleRunsIsNotReadyAndNeverPays) {
  sdk::SDKBundleSettings::Register(engine->resources(), sdk::SDKBundleSettings::Shipped());
  AskForReward();
  EXPECT_TRUE(framework::WindowMgr::Instance().IsOpen("BVMsgTipWindow")) << "the tip says so";
  // Starting the service after the request shows that it was dropped, not queued: ten seconds
  // later nothing has been paid.
  StartAds();
  RunFor(10);
  EXPECT_EQ(paid, 0);
}

TEST_F(MyAdMgrTest, AWatchedAdPaysOnceAndASkippedOneNever) {
  StartAds();
  AskForReward();
  ASSERT_TRUE(dialogs.adUp);
  EXPECT_EQ(MyAdMgr::Instance().lastADType, ADType::MoneyCollect);
  RunFor(6);
  EXPECT_EQ(paid, 1);
  RunFor(3);
  EXPECT_EQ(paid, 1);

  // A shown ad is used up, so the second request has to wait until another is loaded.
  ASSERT_TRUE(RunUntil([] { return sdk::AdsHandler::Instance().IsRewardADReady(); }, 10));
  AskForReward();
  ASSERT_TRUE(dialogs.adUp);
  RunFor(1);
  // Closed after one second, where the watched ad was given six; paid stays at 1 from the first
  // ad.
  dialogs.closeButton();  // closed early
  RunFor(8);
  EXPECT_EQ(paid, 1);
}

TEST_F(MyAdMgrTest, InterstitialCallbacksWaitForTheNextClose) {
  int closed = 0;
  MyAdMgr::Instance().ShowInterstitialAD(InterADType::ManagerUpgrade, [&] { ++closed; });
  MyAdMgr::Instance().ShowInterstitialAD(InterADType::CarriageUpgrade);
  // The request without a callback takes a place too, so there are two entries but only one that
  // can count. A close handles both and empties the list.
  EXPECT_EQ(MyAdMgr::Instance().InterCloseCallBack.size(), 2u);
  MyAdMgr::Instance().OnInterClose();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(MyAdMgr::Instance().InterCloseCallBack.empty());
}

}  // namespace
}  // namespace game
