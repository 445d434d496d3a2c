/*
 * Passes the game's ad requests to the ad layer and brings the results back to the waiting screen.
 * A rewarded request keeps its callback in a single slot until SuccessRewardAD takes it, while
 * interstitial callbacks gather in a list that OnInterClose empties. Results arrive through Relay,
 * which looks the manager up at each event rather than holding a pointer to it.
 */
#include "sdk/glue/my_ad_mgr.h"

#include <string>
#include <utility>

#include "framework/sound/sound_mgr.h"
#include "screens/top/small_windows.h"
#include "sdk/ads/ad_manager.h"
#include "sdk/ads/ads_handler.h"

namespace game {

namespace {

// The ad layer's events reach the manager only while it exists: either may be torn down first when the game ends.
template <void (MyAdMgr::*Handler)()>
void Relay() {
  if (!engine::Engine::Exists()) return;
  if (auto* ads = engine::Engine::Current().services().Find<MyAdMgr>()) (ads->*Handler)();
}

}  // namespace

// The flag makes a second call do nothing, so each handler is subscribed once.
void MyAdMgr::Init() {
  if (subscribed_) return;
  subscribed_ = true;
  sdk::AdsHandler& handler = sdk::AdsHandler::Instance();
  handler.OnInterCloseEvent.Subscribe(&Relay<&MyAdMgr::OnInterClose>);
  handler.OnBannerLoadEvent.Subscribe(&Relay<&MyAdMgr::OnBannerLoadEvent>);
  handler.OnRVCloseEvent.Subscribe(&Relay<&MyAdMgr::ADAfterCallBack>);
  handler.OnRVFailedToShowEvent.Subscribe(&Relay<&MyAdMgr::ADAfterCallBack>);
}

void MyAdMgr::ShowRewardAD(ADType _adType, std::function<void()> doneCallBack) {
  lastADType = _adType;
  if (!IsRewardADReady()) {
    if (BVMsgTipWindow* tip = BVMsgTipWindow::Instance()) tip->ShowTip(kNotReadyTip);
    return;
  }
  // Stored before the ad is shown, because SuccessRewardAD reads it from the slot. A new request
  // replaces a callback still waiting there.
  rewardDoneCallBack = std::move(doneCallBack);
  sdk::AdManager::Instance().ShowRewardAD(std::string(framework::EnumName(_adType)), &Relay<&MyAdMgr::SuccessRewardAD>,
                                          &Relay<&MyAdMgr::FailedRewardAD>);
}

void MyAdMgr::SuccessRewardAD() {
  // Taken out first: the reward may ask for the next ad.
  auto done = std::exchange(rewardDoneCallBack, nullptr);
  // An empty callback is allowed; the sound plays either way, after the reward has been given.
  if (done) done();
  framework::SoundMgr::Instance().PlaySound(framework::SoundType::ADBtn, 1);
}

void MyAdMgr::ShowInterstitialAD(InterADType interType, std::function<void()> action) {
  // Queued before the request, so a close that comes during the call already finds it.
  InterCloseCallBack.push_back(std::move(action));
  sdk::AdManager::Instance().ShowInterstitialAD(std::string(framework::EnumName(interType)));
}

void MyAdMgr::OnInterClose() {
  // Swapping the list out lets a callback request another interstitial: its entry goes into the
  // fresh list and waits for the next close, and the loop's list stays unchanged.
  auto queued = std::exchange(InterCloseCallBack, {});
  for (const auto& callback : queued)
    if (callback) callback();
}

bool MyAdMgr::IsRewardADReady() const { return sdk::AdManager::Instance().IsRewardADReady(); }
bool MyAdMgr::IsInterADReady() const { return sdk::AdManager::Instance().IsInterstitialADReady(); }
bool MyAdMgr::IsInterADTimeReady() const { return sdk::AdManager::Instance().IsInterstitialCanShow(); }
bool MyAdMgr::IsBannerADReady() const { return sdk::AdsHandler::Instance().IsBannerLoad; }

}  // namespace game
