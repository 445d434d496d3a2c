// The real engine without a window, its store in a fresh folder, the local services in deterministic mode with a
// scripted dialog host, and the log lines and event-file lines the run wrote.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "sdk/core/sdk_behaviour.h"
#include "sdk/core/settings.h"
#include "services/analytics.h"
#include "services/dialog_host.h"
#include "services/local/install.h"
#include "support/temp_folder.h"

namespace sdk::testing {

// Stands in for the screens: remembers what was shown and answers the consent form as told.
class ScriptedDialogs final : public services::DialogHost {
 public:
  void ShowAd(services::AdCard card, std::function<void()> onCloseButton) override {
    shownCards.push_back(card);
    adUp = true;
    closeButton = std::move(onCloseButton);
  }
  void SetAdCountdown(int seconds) override { countdowns.push_back(seconds); }
  void HideAd() override { adUp = false; }
  void SetBanner(bool shown, float heightPixels) override {
    banner = shown;
    bannerPixels = heightPixels;
  }
  void ShowConsentForm(std::function<void(bool)> onDone) override {
    ++consentForms;
    if (answerConsentAtOnce) return onDone(true);
    pendingConsent = std::move(onDone);
  }
  void ShowThanks() override { ++thanks; }

  std::vector<services::AdCard> shownCards;
  std::vector<int> countdowns;
  std::function<void()> closeButton;
  std::function<void(bool)> pendingConsent;
  bool adUp = false;
  bool banner = false;
  float bannerPixels = 0;
  bool answerConsentAtOnce = true;
  int consentForms = 0;
  int thanks = 0;
};

// An analytics service that refuses every build but `accepted`, as a broken one would, and keeps the ones it took.
class RefusingAnalytics final : public services::Analytics {
 public:
  explicit RefusingAnalytics(std::string accepted = {}) : accepted_(std::move(accepted)) {}
  void Start(std::function<void(bool)> onReady) override { onReady(true); }
  void LogEvent(std::string_view, const nlohmann::json&) override {}
  void SetUserProperty(std::string_view, const std::optional<std::string>&) override {}
  void SetBuild(std::string_view build) override {
    if (build != accepted_) throw std::runtime_error("build refused");
    builds.emplace_back(build);
  }
  std::vector<std::string> builds;

 private:
  std::string accepted_;
};

class SdkTest : public ::testing::Test {
 protected:
  SdkTest() { Boot(); }
  ~SdkTest() override { engine.reset(); }

  // A new engine on the same folder, as a restart of the game.
  void Boot() {
    engine.reset();
    host = std::make_unique<engine::FixedHost>(folder, 7, device);
    engine = std::make_unique<engine::Engine>(*host);
    engine->log().SetConsoleLevel(engine::LogLevel::Error);
    engine->log().AddSink([this](engine::LogLevel level, std::string_view text) {
      lines.push_back({level, std::string(text)});
    });
    if (auto failed = engine->store().Open(folder)) ADD_FAILURE() << *failed;
  }
  void WriteServices(const nlohmann::json& config) { std::ofstream(folder / "services.json") << config.dump(2); }
  services::local::Runtime& InstallServices() {
    return services::local::Install(*engine, dialogs, {.deterministic = true});
  }
  // Installs the services and puts the bundle's component at the top of the scene.
  VIZUROdovovBehaviour& StartSdk(SDKBundleSettings settings = SDKBundleSettings::Shipped(),
                                 std::function<void(VIZUROdovovBehaviour&)> editScene = {}) {
    InstallServices();
    SDKBundleSettings::Register(engine->resources(), std::move(settings));
    engine::Object& object = engine->scene().Create("VIZUROdovov");
    object.SetActive(false);
    auto& component = object.Add<VIZUROdovovBehaviour>();
    if (editScene) editScene(component);
    object.SetActive(true);
    return component;
  }

  void RunFor(double seconds) {
    const double end = engine->time().unscaledTime() + seconds;
    while (engine->time().unscaledTime() < end) engine->Frame(false);
  }
  // Frames until `done`, at most `limit` seconds; false when it never came.
  bool RunUntil(const std::function<bool()>& done, double limit = 120) {
    const double end = engine->time().unscaledTime() + limit;
    while (!done()) {
      if (engine->time().unscaledTime() > end) return false;
      engine->Frame(false);
    }
    return true;
  }

  [[nodiscard]] int Logged(std::string_view part, std::optional<engine::LogLevel> level = {}) const {
    int count = 0;
    for (const auto& line : lines)
      if ((!level || line.level == *level) && line.text.find(part) != std::string::npos) ++count;
    return count;
  }
  // Index of the first log line containing `part`, or -1.
  [[nodiscard]] int FirstLine(std::string_view part) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text.find(part) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  [[nodiscard]] int Errors() const { return Logged("", engine::LogLevel::Error); }

  // The event file's lines, optionally of one service and one name.
  [[nodiscard]] std::vector<nlohmann::json> Events(std::string_view service = {}, std::string_view name = {}) const {
    std::vector<nlohmann::json> found;
    std::ifstream file(folder / "events.jsonl");
    for (std::string line; std::getline(file, line);) {
      auto event = nlohmann::json::parse(line);
      if (!service.empty() && event["service"] != service) continue;
      if (!name.empty() && event["name"] != name) continue;
      found.push_back(std::move(event));
    }
    return found;
  }

  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  // A folder of its own: checkouts and test processes run side by side.
  testing_support::TempFolder folderOwner{"sdk"};
  std::filesystem::path folder = folderOwner.path();
  engine::DeviceFacts device = MakeDevice();
  std::unique_ptr<engine::FixedHost> host;
  std::unique_ptr<engine::Engine> engine;
  ScriptedDialogs dialogs;
  std::vector<Line> lines;

 private:
  static engine::DeviceFacts MakeDevice() {
    engine::DeviceFacts facts;
    facts.identifier = "test-device";
    return facts;
  }
};

}  // namespace sdk::testing
