// The passengers in play: what the ride cycle asks of them.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "framework/core/singleton.h"

namespace game {

class NewCustomerView;

class NewCustomerViewMgr : public framework::Singleton<NewCustomerViewMgr> {
 public:
  [[nodiscard]] bool IsAllCostomDealOver() const { return false; }
  void StopReception() {}
  void ClearForWorldChange() {}

  std::vector<engine::Handle<NewCustomerView>> useCustomerViewList;
};

}  // namespace game
