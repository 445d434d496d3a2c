#include "sdk/glue/my_ad_mgr.h"

namespace game {

MyAdMgr::~MyAdMgr() = default;

void MyAdMgr::ShowInterstitialAD(InterADType /*type*/, std::function<void()> action) {
  InterCloseCallBack.push_back(std::move(action));
}

}  // namespace game
