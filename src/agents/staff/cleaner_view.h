// A station cleaner: waits on the platform until the train arrives, sweeps the carriages with its tree and walks
// out through the reception, where the manager takes it back.
#pragma once

#include "agents/staff/base_cleaner_view.h"
#include "agents/staff/cleaner_mgr.h"

namespace game {

class CleanerView : public BaseCleanerView {
 public:
  // Where a cleaner appears, from its slot's position: behind it.
  static constexpr engine::vec3 kSpawnOffset{0, 0, -3};

  // Readies the cleaner of a slot behind its spawn point; its tree runs only when `enable`.
  void SetData(const CleanerInfo& cleanerInfo, bool enable);
  // Off duty and hidden.
  void ClearData();
  [[nodiscard]] bool NeedPauseClearProgress() const override;
  void SetLeaveBehavior() override;

  CleanerInfo cleanerInfo;
  bool isWaitArrive = false;  // on the platform, waiting for the train
  bool inWork = false;        // sweeping; false once it walks out
};

}  // namespace game
