// What the local services need from the screens: the dialogs are built with the other content and handed in by
// the application, so the services stay below every window.
#pragma once

#include <functional>

namespace services {

enum class AdCard { Rewarded, Interstitial };

class DialogHost {
 public:
  virtual ~DialogHost() = default;
  // Shows the full-screen ad card, plainly marked as a placeholder. While it is up the host holds game time and
  // blocks input to everything below it. `onCloseButton` runs when the player presses the card's close button.
  virtual void ShowAd(AdCard card, std::function<void()> onCloseButton) = 0;
  // Whole seconds left on the card's countdown.
  virtual void SetAdCountdown(int seconds) = 0;
  // Takes the card down and gives time and input back.
  virtual void HideAd() = 0;
  // The banner strip along the bottom, `heightPixels` tall on the screen.
  virtual void SetBanner(bool shown, float heightPixels) = 0;
  // A consent form; `onDone` runs once when the player has answered it.
  virtual void ShowConsentForm(std::function<void(bool consented)> onDone) = 0;
  // A small thank-you for rating the game.
  virtual void ShowThanks() = 0;
};

}  // namespace services
