/*
 * Runs the local services behind Outside and checks what they report, when and on which thread,
 * together with the settings file they read and the event log they write. The fixture writes the
 * settings, installs the services into an engine that works in a temporary folder, and steps
 * frames so that delays pass in engine time. Dialogs takes the place of the screen and records
 * what would be shown. Calls that might block on a pipe run on a second thread with a ten second
 * limit, which turns a hang into a failed test. The pipes make these tests depend on a POSIX
 * system.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "services/local/config.h"
#include "services/local/event_log.h"
#include "services/local/install.h"
#include "services/outside.h"
#include "support/temp_folder.h"

namespace services::local {
namespace {

using nlohmann::json;

using testing_support::TempFolder;

class Dialogs final : public DialogHost {
 public:
  void ShowAd(AdCard, std::function<void()> onCloseButton) override {
    calls.push_back("show");
    // Kept so that a test can press the close button later. It is empty until an ad has been
    // shown, and calling an empty std::function throws.
    close = std::move(onCloseButton);
  }
  // Not recorded, since countdown steps among the calls would upset the exact comparison with
  // "show" and "hide".
  void SetAdCountdown(int) override {}
  void HideAd() override { calls.push_back("hide"); }
  void SetBanner(bool shown, float) override { calls.push_back(shown ? "banner on" : "banner off"); }
  void ShowConsentForm(std::function<void(bool)> onDone) override { onDone(true); }
  void ShowThanks() override { calls.push_back("thanks"); }
  std::vector<std::string> calls;
  std::function<void()> close;
};

class LocalServicesTest : public ::testing::Test {
 protected:
  LocalServicesTest() { engine.log().SetConsoleLevel(engine::LogLevel::Error); }
  Runtime& Install(const json& config = json::object(), bool deterministic = true) {
    // The stream is a temporary that closes at the end of this statement, so the settings are
    // completely on disk before the services read them.
    std::ofstream(folder / Config::kFileName) << config.dump();
    return services::local::Install(engine, dialogs, {.deterministic = deterministic});
  }
  // Stops at the first frame that reaches the end time and can overrun by part of a frame, so
  // callers leave a margin around the moment they test. The loop relies on each frame moving the
  // engine's clock.
  void RunFor(double seconds) {
    const double end = engine.time().unscaledTime() + seconds;
    while (engine.time().unscaledTime() < end) engine.Frame(false);
  }
  // The order of these members matters: the folder takes its path from temp, the host takes the
  // folder and the engine takes the host. Destruction runs backwards, so the engine is gone before
  // the folder object.
  TempFolder temp{std::string("services-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
  std::filesystem::path folder = temp.path();
  engine::FixedHost host{folder};
  engine::Engine engine{host};
  Dialogs dialogs;
};

// The fault: a pipe in the file's place held the start for ever; a folder there, or a rotation that failed, dropped
// every event silently or let the file grow past its cap.
TEST(EventLogTest, APathItCannotWriteNeverHoldsTheGameAndIsToldOnce) {
  constexpr uintmax_t kCap = 200;
  const struct {
    const char* what;
    void (*spoil)(const std::filesystem::path& folder);
  } cases[] = {
      {"a pipe", [](const std::filesystem::path& folder) { ::mkfifo((folder / EventLog::kFileName).c_str(), 0644); }},
      {"a folder",
       [](const std::filesystem::path& folder) { std::filesystem::create_directory(folder / EventLog::kFileName); }},
      {"an older file that cannot be replaced",
       [](const std::filesystem::path& folder) {
         // 190 characters and a line break make 191 bytes, 9 short of the cap, so the first event
         // already forces a rotation.
         std::ofstream(folder / EventLog::kFileName) << std::string(kCap - 10, 'x') << "\n";
         // The inner folder keeps the target from being empty: a file cannot be renamed onto a
         // folder, and a plain remove fails on one with contents.
         std::filesystem::create_directories(folder / "events.jsonl.1" / "kept");
       }},
  };
  for (const auto& [what, spoil] : cases) {
    SCOPED_TRACE(what);
    const TempFolder temp("services-event-log");
    spoil(temp.path());
    engine::Log log;
    log.SetConsoleLevel(engine::LogLevel::Error);
    int warnings = 0;
    log.AddSink([&](engine::LogLevel level, std::string_view) { warnings += level == engine::LogLevel::Warning; });
    EventLog events(temp.path(), kCap, &log);
    // The async policy is needed: a deferred task would not run until waited on, and wait_for
    // would report it as deferred, not ready.
    auto appending = std::async(std::launch::async, [&] {
      for (int i = 0; i < 20; ++i) events.Append("app_analytics", "tap", {{"n", i}});
    });
    if (appending.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // A writer stuck opening the pipe goes on once a reader exists, and O_NONBLOCK keeps this
      // open from blocking in turn. Without it the destructor of the future would wait for ever.
      const int reader = ::open((temp.path() / EventLog::kFileName).c_str(), O_RDONLY | O_NONBLOCK);  // lets it go
      appending.wait();
      ::close(reader);
      FAIL() << "appending blocked";
    }
    // Twenty failed or hindered appends give one warning. Reading the plain counter is sound here
    // because the future is ready, which orders the other thread's increments before this line.
    EXPECT_EQ(warnings, 1);
    const auto file = temp.path() / EventLog::kFileName;
    if (std::filesystem::is_regular_file(file)) {
      EXPECT_LE(std::filesystem::file_size(file), kCap);
    }
  }
}

TEST(EventLogTest, WritesOneJsonLineAnEventAndKeepsOneOlderFile) {
  const TempFolder temp("services-event-log");
  const std::filesystem::path& folder = temp.path();
  // Written compactly, such a line takes about 70 bytes: two fit under the cap of 200 and a third
  // would reach 210. Six events therefore rotate more than once, which is when a second older file
  // could appear.
  EventLog log(folder, 200);
  for (int i = 0; i < 6; ++i) log.Append("app_analytics", "tap", {{"n", i}, {"text", "ü"}});
  std::ifstream current(folder / EventLog::kFileName);
  std::vector<json> lines;
  for (std::string line; std::getline(current, line);) lines.push_back(json::parse(line));
  ASSERT_FALSE(lines.empty());
  // Both sides are compared as parsed JSON, so key order is irrelevant, while the non-ASCII letter
  // must come back intact.
  EXPECT_EQ(lines.back(), (json{{"service", "app_analytics"}, {"name", "tap"}, {"params", {{"n", 5}, {"text", "ü"}}}}));
  EXPECT_LE(std::filesystem::file_size(folder / EventLog::kFileName), 200u);
  EXPECT_TRUE(std::filesystem::exists(folder / "events.jsonl.1"));
  EXPECT_FALSE(std::filesystem::exists(folder / "events.jsonl.2"));
}

TEST(ConfigTest, OverlaysTheDefaultsAndRejectsBadValues) {
  const Config config = Config::Parse(R"({"consent": {"status": "required"},
    "age_signals": {"status": 1, "age_upper": 12}, "remote_config": {"values": {"k": {"a": 1}, "s": "t"}},
    "ads": {"fill": false}, "analytics": {"failing": ["app_events"]}})");
  EXPECT_EQ(config.consent.status, ConsentStatus::Required);
  EXPECT_EQ(config.ageSignals.answer.userStatus, 1);
  EXPECT_EQ(config.ageSignals.answer.ageUpper, 12);
  // Remote values are held as text: an object is kept as its compact JSON, whereas a string stays
  // as it is, without quotes.
  EXPECT_EQ(config.remoteConfig.values.at("k"), R"({"a":1})");
  EXPECT_EQ(config.remoteConfig.values.at("s"), "t");
  EXPECT_FALSE(config.ads.fill);
  // The ads section was given but without this field, so defaults are filled in field by field and
  // not by section.
  EXPECT_DOUBLE_EQ(config.ads.rewardedSeconds, 5);
  EXPECT_TRUE(config.analytics.failing.contains("app_events"));
  // In turn: a top level that is no object, an unknown status word, text where a boolean belongs,
  // and JSON that is cut off. Parse throws on these, and it is left to loading to fall back on the
  // defaults.
  for (const char* bad : {"[1]", R"({"consent": {"status": "maybe"}})", R"({"ads": {"fill": "yes"}})", "{"})
    EXPECT_ANY_THROW(Config::Parse(bad)) << bad;
}

// The fault: a pipe in the settings file's place held the start until someone wrote to it.
TEST(ConfigTest, ASettingsPathThatIsNoPlainFileIsNamedAndNeverWaitedFor) {
  for (const bool pipe : {true, false}) {
    const TempFolder temp("services-config");
    const auto path = temp.path() / Config::kFileName;
    if (pipe) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    } else {
      std::filesystem::create_directory(path);
    }
    engine::Log log;
    log.SetConsoleLevel(engine::LogLevel::Error);
    std::vector<std::string> errors;
    log.AddSink([&](engine::LogLevel, std::string_view text) { errors.emplace_back(text); });
    auto loading = std::async(std::launch::async, [&] { return Config::Load(temp.path(), log); });
    if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Opening the pipe for writing, then closing it, gives the stuck reader its data and an end
      // of file, so the future can finish when FAIL leaves the test.
      std::ofstream(path) << "{}";  // lets it go
      FAIL() << "loading waited on the pipe";
    }
    EXPECT_EQ(loading.get().consent.status, ConsentStatus::NotRequired);
    // This sink takes messages of any level, so a further notice besides the one error would fail
    // the test too.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
  }
}

TEST_F(LocalServicesTest, AnUnreadableFileIsNamedAndTheDefaultsApply) {
  std::vector<std::string> errors;
  engine.log().AddSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  std::ofstream(folder / Config::kFileName) << "{ not json";
  // The qualified name is needed: the fixture's own Install would be picked otherwise and would
  // write valid settings over the broken file.
  Runtime& runtime = services::local::Install(engine, dialogs);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find((folder / Config::kFileName).string()), std::string::npos);
  EXPECT_EQ(runtime.config.consent.status, ConsentStatus::NotRequired);
}

TEST_F(LocalServicesTest, ARewardedAdReportsInOrderAndPaysOnlyWhenWatched) {
  Install({{"ads", {{"load_delay", 0.1}, {"revenue", 0.02}}}});
  Ads& ads = *Outside::Of(engine).ads;
  std::vector<std::string> calls;
  AdCallbacks callbacks;
  // One recorder serves all five callbacks. It adds "?" to the name when the revenue is not the
  // configured 0.02, so comparing the order below also checks the amount in each callback.
  for (auto [slot, name] : {std::pair{&callbacks.loaded, "loaded"},
                            {&callbacks.displayed, "displayed"},
                            {&callbacks.revenuePaid, "revenue"},
                            {&callbacks.rewarded, "rewarded"},
                            {&callbacks.hidden, "hidden"}})
    *slot = [&calls, name](const std::string&, const AdInfo& info) {
      calls.push_back(std::string(name) + (info.revenue == 0.02 ? "" : "?"));
    };
  ads.SetCallbacks(AdFormat::Rewarded, callbacks);
  ads.Initialize([](const std::string&) {});
  for (bool watch : {true, false}) {
    calls.clear();
    dialogs.calls.clear();
    // Showing an ad uses it up, as the readiness check after Show confirms, so each pass has to
    // load again.
    ads.Load(AdFormat::Rewarded, "unit");
    RunFor(0.2);
    ASSERT_TRUE(ads.IsReady(AdFormat::Rewarded, "unit"));
    ads.Show(AdFormat::Rewarded, "unit");
    EXPECT_FALSE(ads.IsReady(AdFormat::Rewarded, "unit"));
    if (watch) {
      // The rewarded ad lasts 5 seconds by default, and the extra tenth carries the run past its
      // end.
      RunFor(5.1);
      EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "displayed", "revenue", "rewarded", "hidden"}));
    } else {
      RunFor(1);
      dialogs.close();
      // One second has passed before the close, so this runs to about 6 seconds, beyond the
      // natural end at 5. A late reward or a second "hidden" would show up.
      RunFor(5);
      // Revenue is reported in both passes because it belongs to the display; only the reward
      // depends on watching to the end.
      EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "displayed", "revenue", "hidden"}));
    }
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"show", "hide"}));
  }
}

TEST_F(LocalServicesTest, AnInterstitialClosesByItselfAfterTwoSeconds) {
  Install({{"ads", {{"load_delay", 0}}}});
  Ads& ads = *Outside::Of(engine).ads;
  int hidden = 0;
  AdCallbacks callbacks;
  callbacks.hidden = [&](const std::string&, const AdInfo&) { ++hidden; };
  ads.SetCallbacks(AdFormat::Interstitial, callbacks);
  ads.Load(AdFormat::Interstitial, "unit");
  // Even with no load delay, frames must pass before the ad is ready to be shown.
  RunFor(0.1);
  ads.Show(AdFormat::Interstitial, "unit");
  // The checks fall at about 1.9 and 2.1 seconds, on either side of the two second length.
  RunFor(1.9);
  EXPECT_EQ(hidden, 0);
  RunFor(0.2);
  EXPECT_EQ(hidden, 1);
}

TEST(LocalAgeSignalsTest, AnswersFromAnotherThreadInBothModes) {
  const TempFolder temp("services-age-signals");
  const std::filesystem::path& folder = temp.path();
  for (bool deterministic : {true, false}) {
    engine::FixedHost otherHost{folder};
    engine::Engine other{otherHost};
    Dialogs otherDialogs;
    std::ofstream(folder / Config::kFileName) << json{{"age_signals", {{"delay", 0.05}}}}.dump();
    services::local::Install(other, otherDialogs, {.deterministic = deterministic});
    AgeSignals& age = *Outside::Of(other).ageSignals;
    ASSERT_FALSE(age.Connect().has_value());
    // The callback runs on another thread and sets this flag last. Seeing it true therefore
    // guarantees that the thread id, a plain variable, is already written.
    std::atomic<bool> answered = false;
    std::thread::id answeredOn;
    age.Check(
        [&](AgeSignalsAnswer answer) {
          answeredOn = std::this_thread::get_id();
          EXPECT_EQ(answer.userStatus, 0);
          answered = true;
        },
        [](AgeSignalsFailure) { ADD_FAILURE(); });
    for (int frame = 0; frame < 600 && !answered; ++frame) {
      other.Frame(false);
      // With deterministic off the pause lets real time pass: 600 frames of at least 1 ms give 0.6
      // seconds or more for an answer due after 0.05. In the other mode the frames alone must
      // bring it.
      if (!deterministic) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answered) << deterministic;
    EXPECT_NE(answeredOn, std::this_thread::get_id());
  }
}

TEST_F(LocalServicesTest, RemoteValuesAreReadableOnlyAfterActivation) {
  Install({{"remote_config", {{"fetch_delay", 0.1}, {"values", {{"k", "v"}}}}}});
  RemoteConfig& remote = *Outside::Of(engine).remoteConfig;
  auto defaults = remote.SetDefaults({{"d", "default"}});
  auto fetch = remote.Fetch();
  RunFor(0.2);
  ASSERT_TRUE(fetch->completed && defaults->completed);
  // The value has been fetched but not activated and has no default, so it still reads as Static.
  // The default for "d" needs no activation.
  EXPECT_EQ(remote.GetValue("k").source, ValueSource::Static);
  EXPECT_EQ(remote.GetValue("d").text, "default");
  remote.Activate();
  // Activation is not immediate either; it takes effect as frames run.
  RunFor(0.1);
  EXPECT_EQ(remote.GetValue("k").text, "v");
  EXPECT_EQ(remote.GetValue("k").source, ValueSource::Remote);
}

TEST_F(LocalServicesTest, RatingShowsTheThankYou) {
  Install();
  Outside::Of(engine).rating->ShowRate();
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{"thanks"});
}

}  // namespace
}  // namespace services::local
