// The bundle's own scene component. It sits at the root of the first scene, apart from the game, and starts the
// bundle: settings, build version and A/B suffix, the game's variant, then a gated chain of consent, the
// tracking step (passed over here), age signals, and last the analytics and ad services. A watchdog forces the
// last step when the chain stalls, so no silent service can keep the game's services from starting. The
// services are started at most once a run, also when starting them fails.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "sdk/core/bv_log.h"
#include "sdk/core/settings.h"

namespace engine {
class Text;
}

namespace sdk {

struct AgeSignalsResult;

class VIZUROdovovBehaviour : public engine::Component {
 public:
  static constexpr const char* TAG = "VIZUROdovov";
  static constexpr float kWaitCallBackTime = 60;
  static constexpr float kFirstWaitLog = 30;
  static constexpr int kWaitLogEvery = 10;
  static constexpr float kUpdateInterval = 0.5f;

  // Editable on the scene object.
  BVLogLevel logLevel = BVLogLevel::DEBUG;
  float ageSignalsTimeout = 5;
  bool enableAgeSignals = true;

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  [[nodiscard]] static VIZUROdovovBehaviour* Live();
  [[nodiscard]] std::optional<bool> isInitialized() const { return initialized_; }
  [[nodiscard]] bool consentCompleted() const { return consentCompleted_; }
  [[nodiscard]] bool ageSignalsCompleted() const { return ageSignalsCompleted_; }
  [[nodiscard]] const std::string& fpsText() const { return fpsText_; }
  // The developer overlay's lines as drawn this frame (none while it is off).
  [[nodiscard]] std::vector<std::string> OverlayLines() const;

  // The store's age answer and what follows from it. A player without an answer counts as an adult.
  [[nodiscard]] static const std::optional<AgeSignalsResult>& GetAgeSignalsResult();
  [[nodiscard]] static bool IsUserAdult();
  [[nodiscard]] static bool ShouldRestrictAds();
  // The reading under way, unrounded; not a number before its first frame.
  [[nodiscard]] float GetIntervalFPS() const;
  [[nodiscard]] float GetIntervalFrameMS() const;
  // The last finished reading as the overlay shows it.
  [[nodiscard]] std::string GetFPSText() const;

 private:
  void SetUpLocalBuildSuffix();
  void StartBaseComponents();
  void StartChain();
  void OnConsent();
  void SkipTracking(const std::string& reason);
  void StartAgeSignals();
  void OnAgeSignals();
  void TryInitialize();
  void InitializeSdk();
  void StepWatchdog();
  void OnWatchdogTimeout();
  void StepFps();
  void UnsubscribeConsent();
  void MakeOverlay();
  void StepOverlay();

  std::shared_ptr<SDKBundleSettings> settings_;
  std::optional<bool> initialized_;
  bool waiting_ = false;
  float waitTime_ = 0;
  bool consentCompleted_ = false, attCompleted_ = false, ageSignalsCompleted_ = false;
  bool sdkInitStarted_ = false;
  int consentSubscription_ = 0;
  int ageSubscription_ = 0;
  int lastLogSec_ = -1;
  float fps_ = 0, frameMs_ = 0;
  std::string fpsText_;
  float elapsedInterval_ = 0;
  int intervalFrames_ = 0;
  // The reading, the "Dev Test" mark and, in developer mode, the player's age range.
  engine::Handle<engine::Text> fpsLabel_, devLabel_, ageLabel_;
};

}  // namespace sdk
