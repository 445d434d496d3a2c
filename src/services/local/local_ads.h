// Ads on this computer. A load fills after the configured delay; showing puts the placeholder card up through the
// dialog host, which holds game time and blocks input while it is up. A rewarded ad counts down and pays when
// the count ends, then closes by itself; closed early by its button it pays nothing. An interstitial closes by
// itself after its time, or sooner by its button. Each impression reports its revenue.
#pragma once

#include <array>
#include <map>
#include <optional>

#include "services/ads.h"
#include "services/local/runtime.h"

namespace services::local {

class LocalAds final : public Ads {
 public:
  explicit LocalAds(Runtime& runtime) : runtime_(&runtime) {}

  void SetHasUserConsent(bool consent) override { consent_ = consent; }
  void SetDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
  void Initialize(std::function<void(std::string countryCode)> onStarted) override;
  void SetCallbacks(AdFormat format, AdCallbacks callbacks) override;
  void Load(AdFormat format, const std::string& unitId) override;
  [[nodiscard]] bool IsReady(AdFormat format, const std::string& unitId) const override;
  void Show(AdFormat format, const std::string& unitId) override;
  void CreateBanner(const std::string& unitId) override;
  void SetBannerShown(const std::string& unitId, bool shown) override;
  void DestroyBanner(const std::string& unitId) override;
  void SetBannerBackgroundColor(const std::string& unitId, const std::array<float, 4>& color) override;
  [[nodiscard]] float BannerLayoutHeight(const std::string& unitId) const override;
  [[nodiscard]] float AdaptiveBannerHeight(float width) const override;
  [[nodiscard]] float ScreenDensity() const override;
  void TrackEvent(std::string_view name, const std::optional<std::map<std::string, std::string>>& data) override;
  void ShowDebugScreen() override;
  void SetVerboseLogging(bool verbose) override;

  // As a player tapping the ad on the card: reports a click on the ad shown now, if any.
  void Click();

  // The standard phone banner, in device-independent units.
  static constexpr float kBannerHeight = 50;

 private:
  struct Slot {
    AdCallbacks callbacks;
    std::optional<AdInfo> loaded;
    bool loading = false;
  };
  // The ad on the card now.
  struct Showing {
    AdFormat format;
    AdInfo info;
    double endsAt;
    int shownCountdown;
    uint64_t id;
  };
  [[nodiscard]] Slot& slot(AdFormat format) { return slots_[static_cast<size_t>(format)]; }
  [[nodiscard]] const Slot& slot(AdFormat format) const { return slots_[static_cast<size_t>(format)]; }
  [[nodiscard]] AdInfo MakeInfo(AdFormat format, const std::string& unitId);
  void Tick(uint64_t id);
  void Close(bool watched);

  Runtime* runtime_;
  std::array<Slot, 3> slots_;
  std::optional<Showing> showing_;
  uint64_t nextId_ = 1;
  uint64_t creatives_ = 0;
  bool consent_ = false;
  bool doNotSell_ = false;
  bool bannerShown_ = false;
  bool bannerCreated_ = false;
};

}  // namespace services::local
