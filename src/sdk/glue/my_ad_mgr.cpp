#include "sdk/glue/my_ad_mgr.h"

namespace game {

void MyAdMgr::ShowInterstitialAD(InterADType /*type*/, const std::function<void()>& done) {
  if (done) done();
}

}  // namespace game
