#include "framework/time/delay_call_back_mgr.h"

#include "engine/core/engine.h"

namespace framework {

void DelayCallBackMgr::DelayCallBack(std::function<void()> callBack, float delayTime) {
  InCallBack.push_back({std::move(callBack), delayTime});
}

void DelayCallBackMgr::Update() {
  const float delta = engine::Engine::Current().time().deltaTime();
  for (size_t i = 0; i < InCallBack.size(); ++i) {
    InCallBack[i].time -= delta;
    if (InCallBack[i].time >= 0) continue;
    // Out of the list before the call, so that a callback may add calls or empty the list.
    auto callBack = std::move(InCallBack[i].callBack);
    InCallBack.erase(InCallBack.begin() + static_cast<std::ptrdiff_t>(i));
    --i;
    if (callBack) callBack();
  }
}

void DelayCallBackMgr::SetOff_CheckNum() {
  if (!InCallBack.empty()) engine::Engine::Current().log().Info("DelayCallBack.count:{0}", InCallBack.size());
  InCallBack.clear();
}

}  // namespace framework
