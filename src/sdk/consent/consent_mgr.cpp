/*
 * Takes the user through the consent platform's update and form, and raises ConsentCallBackEvent
 * at most once per Init. Init either completes straight away or calls Gather, whose answer goes to
 * OnUpdate and, if consent is still unsettled, through the form to OnFormDismissed; these paths
 * end in Complete. Two guards cover late callbacks: the flow number drops those of an earlier
 * Init, and flowAbandoned_ silences those of a flow given up.
 */
#include "sdk/consent/consent_mgr.h"

#include <chrono>

#include "engine/core/engine.h"
#include "sdk/core/bv_log.h"
#include "sdk/core/sdk_bundle.h"
#include "services/outside.h"

namespace sdk {
namespace {

constexpr const char* kTestDeviceIds[] = {"LOCAL-TEST-DEVICE-1", "LOCAL-TEST-DEVICE-2"};

engine::Log& Log() { return engine::Engine::Current().log(); }
services::Consent* Platform() { return services::Outside::Current().consent.get(); }

bool Settled(services::ConsentStatus status) {
  return status == services::ConsentStatus::Obtained || status == services::ConsentStatus::NotRequired;
}

}  // namespace

// Without a platform the status is Unknown, which Settled does not accept.
services::ConsentStatus ConsentMgr::Status() const {
  services::Consent* platform = Platform();
  return platform ? platform->Status() : services::ConsentStatus::Unknown;
}

void ConsentMgr::Init() {
  completionInvoked_ = IsConsentUpdateCompleted = IsConsentFormPending = flowAbandoned_ = false;
  ATTDecision = ATTConsentDecision::Pending;
  ATTDecisionReason = "not_evaluated";
  CanEnableAdvertiserTracking = false;
  // Callbacks still out from an earlier Init hold the old number and are dropped from here on.
  ++flow_;
  const bool dev = SDKBundle::IsEnableDevMode();
  Log().Info("[UMP_ATT] flow_start platform={}, devMode={}, mode=legacy_independent",
             engine::Engine::Current().device().os, dev ? "True" : "False");
  services::Consent* platform = Platform();
  if (!platform) {
    Log().Warning("No consent platform; consent counts as not required");
    return Complete(std::nullopt);
  }
  // The reset must precede the status check below, or a stored consent would still count as
  // settled in dev mode.
  if (dev) {
    platform->Reset();
    Log().Info("[UMP_ATT] dev_mode_consent_reset");
  }
  if (Settled(Status())) {
    // A settled status releases listeners at once, yet the flow goes on to refresh consent. With
    // the mark set, the later Complete updates the fields and log without raising the event again.
    completionInvoked_ = true;
    ConsentCallBackEvent.Raise();
  }
  if (!DateGatePassed()) {
    Log().Info("Not Time Show Ads gathering consent.");
    return Complete(std::nullopt);
  }
  Log().Info("Gathering consent.");
  Gather();
}

// Compares whole calendar days, so the gate opens on the configured day itself; dev mode skips it.
bool ConsentMgr::DateGatePassed() const {
  if (SDKBundle::IsEnableDevMode()) return true;
  using namespace std::chrono;
  const auto today = year_month_day(floor<days>(engine::Engine::Current().host().Now()));
  return today >= year_month_day(year(kGatherFromYear), month(kGatherFromMonth), day(kGatherFromDay));
}

void ConsentMgr::Gather() {
  Log().Info("Gathering consent.");
  services::ConsentRequest request;
  if (SDKBundle::IsEnableDevMode()) {
    request.debugGeographyEea = true;
    request.testDeviceIds.assign(std::begin(kTestDeviceIds), std::end(kTestDeviceIds));
  }
  Platform()->RequestInfoUpdate(request, [this, flow = flow_](const std::optional<std::string>& error) {
    if (flow == flow_) OnUpdate(error);
  });
}

void ConsentMgr::OnUpdate(const std::optional<std::string>& error) {
  // Set for failed and abandoned updates too: it means that the platform answered, not that
  // consent was given.
  IsConsentUpdateCompleted = true;
  if (flowAbandoned_) return Log().Warning("[UMP_ATT] late_consent_update ignored=true");
  if (error) {
    Log().Error("[UMP_ATT] consent_update_failed message={}", *error);
    return Complete(error);
  }
  Log().Info("[UMP_ATT] consent_update_succeeded status={}", services::ConsentStatusName(Status()));
  if (Settled(Status())) return Complete(std::nullopt);
  // Set before the call, so that a callback arriving during it can clear the flag and have it stay
  // cleared.
  IsConsentFormPending = true;
  try {
    Platform()->LoadAndShowFormIfRequired([this, flow = flow_](const std::optional<std::string>& formError) {
      if (flow == flow_) OnFormDismissed(formError);
    });
  } catch (const std::exception& thrown) {
    IsConsentFormPending = false;
    Log().Error("[UMP_ATT] consent_form_exception type={}, message={}", BVLog::TypeName(thrown), thrown.what());
    Complete(std::string(thrown.what()));
  }
}

void ConsentMgr::OnFormDismissed(const std::optional<std::string>& error) {
  IsConsentFormPending = false;
  if (flowAbandoned_) return Log().Warning("[UMP_ATT] late_consent_form_callback ignored=true");
  if (error) {
    Log().Error("[UMP_ATT] consent_form_failed message={}", *error);
    return Complete(error);
  }
  Log().Info("[UMP_ATT] consent_form_completed status={}", services::ConsentStatusName(Status()));
  Complete(std::nullopt);
}

// Failures raise the same event as success and the event carries no error, so listeners must read
// Status() to learn the outcome.
void ConsentMgr::Complete(const std::optional<std::string>& error) {
  if (flowAbandoned_) return Log().Warning("[UMP_ATT] late_consent_completion ignored=true");
  ATTDecision = ATTConsentDecision::Pending;
  ATTDecisionReason = "legacy_independent";
  CanEnableAdvertiserTracking = false;
  const auto status = services::ConsentStatusName(Status());
  Log().Info("[UMP_ATT] att_decision mode=legacy_independent, consentStatus={}, delegatedToTracking=true", status);
  if (error) {
    Log().Error("Failed to gather consent with error: {}", *error);
  } else {
    Log().Info("Consent has been gathered: {}", status);
  }
  if (completionInvoked_) return;
  completionInvoked_ = true;
  ConsentCallBackEvent.Raise();
}

// Raises no event, so the caller must carry on by itself. It has no effect once the event has been
// raised, and the abandoned state lasts until the next Init.
void ConsentMgr::AbandonPendingConsentFlow(const std::string& reason) {
  if (completionInvoked_ || flowAbandoned_) return;
  flowAbandoned_ = true;
  IsConsentFormPending = false;
  Log().Warning("[UMP_ATT] consent_flow_abandoned reason={}", reason);
}

}  // namespace sdk
