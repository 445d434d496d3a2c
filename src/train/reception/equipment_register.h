// The check-in desk. A check-in or a chat runs on the passenger's timer, pays like any equipment and releases the
// desk; only a check-in is announced as finished.
#pragma once

#include <functional>

#include "train/reception/special_equipment_base.h"

namespace game {

class EquipmentRegister : public SpecialEquipmentBase {
 public:
  void DoAction(NewCustomerView& customer, std::function<void()> onComplete) override;
  void DoSmallTalk(NewCustomerView& customer, std::function<void()> onComplete);
  void EquipGetIncome(NewCustomerView& guest) override { GetIncome(guest); }
  void GetIncome(NewCustomerView& guest);

  bool curIsRegest = false;  // a check-in, not a chat, is under way
};

}  // namespace game
