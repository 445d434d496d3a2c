// Consent on this computer: by default none is required. When services.json asks for it, the update answers
// Required and the real form opens through the dialog host.
#pragma once

#include "services/consent.h"
#include "services/local/runtime.h"

namespace services::local {

class LocalConsent final : public Consent {
 public:
  explicit LocalConsent(Runtime& runtime) : runtime_(&runtime), status_(Initial()) {}

  void Reset() override { status_ = Initial(); }
  [[nodiscard]] ConsentStatus Status() const override { return status_; }
  void RequestInfoUpdate(const ConsentRequest& request, ConsentAnswer onAnswer) override;
  void LoadAndShowFormIfRequired(ConsentAnswer onDismissed) override;

 private:
  // Before the first update the platform does not know yet, unless consent was obtained before.
  [[nodiscard]] ConsentStatus Initial() const {
    return runtime_->config.consent.status == ConsentStatus::Obtained ? ConsentStatus::Obtained
                                                                      : ConsentStatus::Unknown;
  }

  Runtime* runtime_;
  ConsentStatus status_;
};

}  // namespace services::local
