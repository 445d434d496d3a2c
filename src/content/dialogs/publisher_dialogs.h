// The dialogs of the publisher's services, in the game's look, on a canvas above every window: the full-screen
// ad card (plainly a placeholder, with a countdown for rewarded ads and a close button), the banner strip at the
// bottom, the consent form and the thank-you for rating. The application hands it to the local services.
//
// While the ad card is up, game time stands still and nothing behind the card takes a tap. The dialogs are made
// on first use, under a root object that survives a cleared scene. The host must outlive the services that call
// it: the engine's singletons are torn down newest first, so make it before installing them.
#pragma once

#include <functional>
#include <optional>

#include "content/kit/widget.h"
#include "engine/core/handle.h"
#include "services/dialog_host.h"

namespace engine {
class Engine;
class Object;
class Text;
}  // namespace engine

namespace content::dialogs {

class PublisherDialogs final : public services::DialogHost {
 public:
  // Drawn over the framework's four canvases.
  static constexpr int kSortOrder = 1000;
  static constexpr const char* kRootName = "PublisherDialogs";
  static constexpr const char* kPlaceholderMark = "Advertisement — placeholder";

  void ShowAd(services::AdCard card, std::function<void()> onCloseButton) override;
  void SetAdCountdown(int seconds) override;
  void HideAd() override;
  void SetBanner(bool shown, float heightPixels) override;
  void ShowConsentForm(std::function<void(bool consented)> onDone) override;
  void ShowThanks() override;

  // The dialog objects, made on first use: for screenshots and tests.
  [[nodiscard]] engine::Object& adCard();
  [[nodiscard]] engine::Object& banner();
  [[nodiscard]] engine::Object& consentForm();
  [[nodiscard]] engine::Object& thanks();

 private:
  struct Parts {
    engine::Handle<engine::Object> root, ad, banner, bannerStrip, consent, thanks;
    engine::Handle<engine::Text> adTitle, countdown;
  };
  Parts& Built();
  void BuildBanner(content::kit::Widget root);
  void BuildAdCard(content::kit::Widget root);
  void BuildConsentForm(content::kit::Widget root);
  void BuildThanks(content::kit::Widget root);
  void Answer(bool consented);

  Parts parts_;
  std::function<void()> closeAd_;
  std::function<void(bool)> consentDone_;
  bool rewarded_ = false;
  // The time scale the card replaced, while it is up.
  std::optional<float> heldTimeScale_;
};

// Registered with the engine's singletons before the services are installed, so it outlives them.
PublisherDialogs& MakePublisherDialogs(engine::Engine& engine);

}  // namespace content::dialogs
