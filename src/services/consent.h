// The consent-management platform that comes with the mobile-ads service: stored consent, its status, an update
// of the consent information and the consent form. Answers come on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

std::string_view ConsentStatusName(ConsentStatus status);

struct ConsentRequest {
  bool tagForUnderAgeOfConsent = false;
  // Developer builds only: pretend to be in the EEA and treat these devices as test devices.
  bool debugGeographyEea = false;
  std::vector<std::string> testDeviceIds;
};

// An error text, or none when the step went well.
using ConsentAnswer = std::function<void(std::optional<std::string> error)>;

class Consent {
 public:
  virtual ~Consent() = default;
  virtual void Reset() = 0;
  [[nodiscard]] virtual ConsentStatus Status() const = 0;
  virtual void RequestInfoUpdate(const ConsentRequest& request, ConsentAnswer onAnswer) = 0;
  // Shows the form only when the status is Required; answers when it is dismissed (at once otherwise).
  virtual void LoadAndShowFormIfRequired(ConsentAnswer onDismissed) = 0;
};

}  // namespace services
