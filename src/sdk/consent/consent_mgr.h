// Gathers advertising consent through the consent platform: shows its form when one is required and raises one
// completion event per Init, on the main thread, whatever the platform answers.
#pragma once

#include <optional>
#include <string>

#include "sdk/core/event.h"
#include "sdk/core/singleton.h"
#include "services/consent.h"

namespace sdk {

enum class ATTConsentDecision { Pending = 0, RequestATT = 1, ExplicitlyDenied = 2 };

class ConsentMgr : public Singleton<ConsentMgr> {
 public:
  // The earliest day on which consent is gathered outside developer mode.
  static constexpr int kGatherFromYear = 2024, kGatherFromMonth = 1, kGatherFromDay = 14;

  void Init();
  void ConsentCallBack() { Complete(std::nullopt); }
  void AbandonPendingConsentFlow(const std::string& reason);

  Event<> ConsentCallBackEvent;
  ATTConsentDecision ATTDecision = ATTConsentDecision::Pending;
  std::string ATTDecisionReason = "not_evaluated";
  bool CanEnableAdvertiserTracking = false;
  bool IsConsentUpdateCompleted = false;
  bool IsConsentFormPending = false;

 private:
  [[nodiscard]] bool DateGatePassed() const;
  void Gather();
  void OnUpdate(const std::optional<std::string>& error);
  void OnFormDismissed(const std::optional<std::string>& error);
  void Complete(const std::optional<std::string>& error);
  [[nodiscard]] services::ConsentStatus Status() const;

  bool completionInvoked_ = false;
  bool flowAbandoned_ = false;
  int flow_ = 0;  // answers of an earlier Init are ignored
};

}  // namespace sdk
