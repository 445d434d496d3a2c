/*
 * Answers consent requests from the configured values and keeps the current status in status_. An
 * update settles that status after a delay, and the form step reads it, so a form opens only once
 * an update has left it Required.
 */
#include "services/local/local_consent.h"

namespace services::local {

void LocalConsent::RequestInfoUpdate(const ConsentRequest& request, ConsentAnswer onAnswer) {
  const ConsentConfig& config = runtime_->config.consent;
  const bool eea = request.debugGeographyEea;
  runtime_->events->Append("consent", "info_update", {{"debug_geography_eea", eea}});
  runtime_->After(config.updateDelay, [this, eea, onAnswer = std::move(onAnswer)] {
    // Read again when the answer falls due, so a configuration changed during the delay counts.
    const ConsentConfig& answer = runtime_->config.consent;
    if (answer.updateError) return onAnswer(answer.updateError);
    // A status of Obtained survives later updates. With the debug geography set, a configured
    // NotRequired turns into Required, which lets the form open.
    if (status_ != ConsentStatus::Obtained)
      status_ = eea && answer.status == ConsentStatus::NotRequired ? ConsentStatus::Required : answer.status;
    onAnswer(std::nullopt);
  });
}

void LocalConsent::LoadAndShowFormIfRequired(ConsentAnswer onDismissed) {
  if (status_ != ConsentStatus::Required) {
    runtime_->After(0, [onDismissed = std::move(onDismissed)] { onDismissed(std::nullopt); });
    return;
  }
  if (runtime_->config.consent.formError) {
    runtime_->After(0,
                    [this, onDismissed = std::move(onDismissed)] { onDismissed(runtime_->config.consent.formError); });
    return;
  }
  runtime_->dialogs->ShowConsentForm([this, onDismissed = std::move(onDismissed)](bool consented) {
    status_ = ConsentStatus::Obtained;
    runtime_->events->Append("consent", "form_answered", {{"consented", consented}});
    onDismissed(std::nullopt);
  });
}

}  // namespace services::local
