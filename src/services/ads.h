// The ad mediation service: one rewarded and one interstitial unit, an optional bottom banner, named events and a
// debug screen. Every callback comes on the main thread.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace services {

enum class AdFormat { Rewarded, Interstitial, Banner };

// What the service knows of one ad. A negative revenue means the network reported none.
struct AdInfo {
  std::string adUnitId{};
  std::string adFormat{};  // the service's own name of the format, such as "REWARDED"
  std::string networkName{};
  std::string networkPlacement{};
  std::string placement{};
  std::string creativeId{};
  double revenue = -1;
  std::string revenuePrecision{};  // how the network knows the revenue, such as "exact" or "estimated"
};

struct AdError {
  int code = 0;
  std::string message;
};

// The callbacks of one format; unset ones are skipped. A rewarded ad that is watched to its end reports
// `rewarded` before `hidden`; one closed early reports `hidden` alone.
struct AdCallbacks {
  std::function<void(const std::string& unitId, const AdInfo&)> loaded;
  std::function<void(const std::string& unitId, const AdError&)> loadFailed;
  std::function<void(const std::string& unitId, const AdError&, const AdInfo&)> displayFailed;
  std::function<void(const std::string& unitId, const AdInfo&)> displayed;
  std::function<void(const std::string& unitId, const AdInfo&)> hidden;
  std::function<void(const std::string& unitId, const AdInfo&)> clicked;
  std::function<void(const std::string& unitId, const AdInfo&)> revenuePaid;
  std::function<void(const std::string& unitId, const AdInfo&)> rewarded;
};

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;
  // `onStarted` runs once, later, with the country the service places the user in.
  virtual void Initialize(std::function<void(std::string countryCode)> onStarted) = 0;
  virtual void SetCallbacks(AdFormat format, AdCallbacks callbacks) = 0;
  virtual void Load(AdFormat format, const std::string& unitId) = 0;
  [[nodiscard]] virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
  virtual void Show(AdFormat format, const std::string& unitId) = 0;
  // The banner sits at the bottom centre and loads by itself.
  virtual void CreateBanner(const std::string& unitId) = 0;
  virtual void SetBannerShown(const std::string& unitId, bool shown) = 0;
  virtual void DestroyBanner(const std::string& unitId) = 0;
  // Red, green, blue and alpha from 0 to 1.
  virtual void SetBannerBackgroundColor(const std::string& unitId, const std::array<float, 4>& color) = 0;
  // The height of the banner's rectangle, in device-independent units; zero or less before it has a layout.
  [[nodiscard]] virtual float BannerLayoutHeight(const std::string& unitId) const = 0;
  // The height an adaptive banner takes at this width, both in device-independent units.
  [[nodiscard]] virtual float AdaptiveBannerHeight(float width) const = 0;
  // Device pixels per device-independent unit.
  [[nodiscard]] virtual float ScreenDensity() const = 0;
  virtual void TrackEvent(std::string_view name, const std::optional<std::map<std::string, std::string>>& data) = 0;
  virtual void ShowDebugScreen() = 0;
  virtual void SetVerboseLogging(bool verbose) = 0;
};

}  // namespace services
