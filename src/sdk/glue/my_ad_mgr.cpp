#include "sdk/glue/my_ad_mgr.h"

#include <string>
#include <utility>

#include "framework/sound/sound_mgr.h"
#include "screens/top/small_windows.h"
#include "sdk/ads/ad_manager.h"
#include "sdk/ads/ads_handler.h"

namespace game {

MyAdMgr::~MyAdMgr() {
  // The ad layer may be gone already when the engine ends.
  if (!engine::Engine::Exists() || interCloseId_ == 0) return;
  if (auto* handler = engine::Engine::Current().scene().FindFirst<sdk::AdsHandler>()) {
    handler->OnInterCloseEvent.Unsubscribe(interCloseId_);
    handler->OnBannerLoadEvent.Unsubscribe(bannerLoadId_);
    handler->OnRVCloseEvent.Unsubscribe(rvCloseId_);
    handler->OnRVFailedToShowEvent.Unsubscribe(rvFailedId_);
  }
}

void MyAdMgr::Init() {
  if (interCloseId_ != 0) return;
  sdk::AdsHandler& handler = sdk::AdsHandler::Instance();
  interCloseId_ = handler.OnInterCloseEvent.Subscribe([this] { OnInterClose(); });
  bannerLoadId_ = handler.OnBannerLoadEvent.Subscribe([this] { OnBannerLoadEvent(); });
  rvCloseId_ = handler.OnRVCloseEvent.Subscribe([this] { ADAfterCallBack(); });
  rvFailedId_ = handler.OnRVFailedToShowEvent.Subscribe([this] { ADAfterCallBack(); });
}

void MyAdMgr::ShowRewardAD(ADType _adType, std::function<void()> doneCallBack) {
  lastADType = _adType;
  if (!IsRewardADReady()) {
    if (BVMsgTipWindow* tip = BVMsgTipWindow::Instance()) tip->ShowTip(kNotReadyTip);
    return;
  }
  rewardDoneCallBack = std::move(doneCallBack);
  sdk::AdManager::Instance().ShowRewardAD(
      std::string(framework::EnumName(_adType)), [this] { SuccessRewardAD(); }, [this] { FailedRewardAD(); });
}

void MyAdMgr::SuccessRewardAD() {
  // Taken out first: the reward may ask for the next ad.
  auto done = std::exchange(rewardDoneCallBack, nullptr);
  if (done) done();
  framework::SoundMgr::Instance().PlaySound(framework::SoundType::ADBtn, 1);
}

void MyAdMgr::ShowInterstitialAD(InterADType interType, std::function<void()> action) {
  InterCloseCallBack.push_back(std::move(action));
  sdk::AdManager::Instance().ShowInterstitialAD(std::string(framework::EnumName(interType)));
}

void MyAdMgr::OnInterClose() {
  auto queued = std::exchange(InterCloseCallBack, {});
  for (const auto& callback : queued)
    if (callback) callback();
}

bool MyAdMgr::IsRewardADReady() const { return sdk::AdManager::Instance().IsRewardADReady(); }
bool MyAdMgr::IsInterADReady() const { return sdk::AdManager::Instance().IsInterstitialADReady(); }
bool MyAdMgr::IsInterADTimeReady() const { return sdk::AdManager::Instance().IsInterstitialCanShow(); }
bool MyAdMgr::IsBannerADReady() const { return sdk::AdsHandler::Instance().IsBannerLoad; }

}  // namespace game
