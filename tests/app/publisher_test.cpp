// The publisher's bundle inside the whole game: the real start-up, the real dialogs on their own canvas, the local
// services answering from services.json, and the event file they write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/dialogs/publisher_dialogs.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "sdk/ads/ad_manager.h"
#include "sdk/ads/ads_handler.h"
#include "sdk/analytics/app_analytics_mgr.h"
#include "sdk/core/sdk_behaviour.h"
#include "sdk/core/sdk_bundle.h"
#include "services/consent.h"
#include "services/outside.h"
#include "whole_game.h"

namespace app {
namespace {

using content::dialogs::PublisherDialogs;
using nlohmann::json;

// The helpers work through two files in the test's folder: services.json, written before Start(),
// tells the services how to behave, and events.jsonl, read back later, shows what they were told.
// The engine belongs to the fixture, so a test can end one run and start another over the same
// folder.
class PublisherTest : public testing::WholeGameTest {
 protected:
  // Each call replaces the whole file. The stream is a temporary that closes at the end of the
  // statement, so the config is on disk before the Start() that follows.
  void WriteServices(const json& config) { std::ofstream(folder / "services.json") << config.dump(); }
  bool Initialised() {
    // The null check lets RunUntil poll this from the first frame, when the behaviour may not be
    // live yet.
    const auto* sdk = sdk::VIZUROdovovBehaviour::Live();
    return sdk && sdk->isInitialized() == true;
  }
  // Gives the index of the first log line that contains the text, or -1. A missing line therefore
  // compares as earlier than any found one, so a caller comparing order must first check that the
  // earliest is not negative.
  [[nodiscard]] int FirstLine(std::string_view part) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(part) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  // Reads the file afresh on each call, so the result holds what has been written so far, in file
  // order. An empty name matches every event of the service, and a missing file gives an empty
  // list.
  [[nodiscard]] std::vector<json> Events(std::string_view service, std::string_view name = {}) const {
    std::vector<json> found;
    std::ifstream file(folder / "events.jsonl");
    for (std::string line; std::getline(file, line);) {
      auto event = json::parse(line);
      if (event["service"] == service && (name.empty() || event["name"] == name)) found.push_back(std::move(event));
    }
    return found;
  }
  PublisherDialogs& dialogs() { return engine->services().Get<PublisherDialogs>(); }
  // Whether a tap at `point` (screen pixels from the bottom left) lands on the dialog `layer`.
  bool TapLandsOn(engine::Object& layer, engine::vec2 point) {
    // The hit may be a label or picture deep inside the dialog, so the walk goes up through the
    // parents until it meets the layer or runs out.
    for (engine::Object* hit = engine->ui().HitTest(point); hit; hit = hit->parent())
      if (hit == &layer) return true;
    return false;
  }
  // Presses and releases the dialog's button through the real input, at its middle; fails unless the press would
  // reach it.
  void Press(engine::Object& layer, std::string_view button) {
    engine::Object* found = layer.Find("Card/" + std::string(button));
    // A failed ASSERT returns from Press only; the calling test goes on with its next line.
    ASSERT_NE(found, nullptr) << button;
    const auto rect = engine->ui().ScreenRect(*found);
    ASSERT_TRUE(rect) << button << " is not on screen";
    const engine::Object* hit = engine->ui().HitTest(rect->center());
    // The topmost object may be a child of the button, such as its caption, so anything the button
    // contains counts as reaching it.
    ASSERT_TRUE(hit && found->Contains(*hit)) << button << " is covered";
    TapAt(rect->center());
  }
};

TEST_F(PublisherTest, FirstStartRunsConsentAgeSignalsAnalyticsAndAdsInOrder) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return Initialised(); }, 10));
  const int consent = FirstLine("收到GDPR/UMP回调");
  const int age = FirstLine("Age Signals检测完成");
  const int analytics = FirstLine("正在初始化Analytics...");
  const int ads = FirstLine("正在初始化Ads...");
  // With the first index known to be 0 or more, the chain of less-than checks below also proves
  // that the other three lines were logged, since -1 would break it.
  ASSERT_GE(consent, 0);
  EXPECT_LT(consent, age);
  EXPECT_LT(age, analytics);
  EXPECT_LT(analytics, ads);
  Run(3);  // the services report their start and the first events go out
  EXPECT_TRUE(sdk::AdsHandler::Instance().IsInitSuccess);
  EXPECT_FALSE(Events("game_analytics").empty());
  EXPECT_EQ(Events("ads", "initialize").size(), 1u);
  EXPECT_FALSE(dialogs().consentForm().activeSelf()) << "consent is not required by default";
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// Every outside service as a real binding would see it in one played session: its start, its switches, and
// the revenue of one rewarded ad.
TEST_F(PublisherTest, EachServiceIsStartedSwitchedAndToldTheRevenueOfAnAd) {
  // A half-second ad lets the Run(2) below cover the whole showing and the revenue reports that
  // follow it.
  WriteServices({{"ads", {{"rewarded_seconds", 0.5}, {"revenue", 0.06}}}});
  Start();
  // Initialisation and a loaded ad are separate conditions, and both are needed before the
  // rewarded ad is asked for.
  ASSERT_TRUE(RunUntil([&] { return Initialised() && sdk::AdsHandler::Instance().IsRewardADReady(); }, 15));
  sdk::AdManager::Instance().ShowRewardAD("IncomeDouble", {}, {});
  Run(2);

  for (const char* service : {"app_analytics", "game_analytics", "first_attribution", "second_attribution"})
    EXPECT_EQ(Events(service, "start").size(), 1u) << service;
  // Using at(0) makes a missing event throw, which fails the test instead of reading past the end
  // of an empty list.
  EXPECT_EQ(Events("game_analytics", "set_build").at(0)["params"]["build"], sdk::SDKBundle::ApplicationVersion());
  EXPECT_EQ(Events("app_events", "initialize").size(), 1u);
  EXPECT_EQ(Events("app_events", "activate_app").size(), 1u);
  EXPECT_EQ(Events("app_events", "set_auto_log_app_events_enabled").at(0)["params"]["enabled"], false);
  EXPECT_EQ(Events("app_events", "set_advertiser_tracking_enabled").at(0)["params"]["enabled"], true);
  EXPECT_EQ(Events("first_attribution", "set_global_property").at(0)["params"]["key"], "app version");
  EXPECT_EQ(Events("second_attribution", "set_deep_link_timeout").at(0)["params"]["milliseconds"], 60000);
  EXPECT_EQ(Events("second_attribution", "update_server_uninstall_token").at(0)["params"]["token"],
            "local-messaging-token-1");

  const json first = Events("first_attribution", "ad_revenue").at(0)["params"];
  // The whole object is compared, so an extra or missing key fails too, while the order of the
  // keys does not matter.
  EXPECT_EQ(first, (json{{"platform", sdk::AppAnalyticsMgr::PLATFORM},
                         {"currency", "USD"},
                         {"revenue", 0.06},
                         {"ad_unit_id", "local-rewarded-unit"},
                         {"network", "LocalNetwork"},
                         {"placement", ""}}));
  const json second = Events("second_attribution", "ad_revenue").at(0)["params"];
  EXPECT_EQ(second["monetization_network"], "LocalNetwork");
  EXPECT_EQ(second["revenue"], 0.06);
  // This is an array of pairs, so here the order counts. It is parsed from text because a braced
  // list of pairs that start with strings would turn into a JSON object.
  EXPECT_EQ(second["additional"], json::parse(R"([["ad_unit","local-rewarded-unit"],["ad_type","REWARDED"],
      ["placement",""],["ad_unit_id","local-rewarded-unit"],["revenue_precision","exact"],["country","US"]])"));
  EXPECT_EQ(Events("app_events", "AdImpression").at(0)["params"]["value"], 0.06);
  EXPECT_EQ(Events("app_analytics", "ad_impression").at(0)["params"]["value"], 0.06);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(PublisherTest, ARequiredConsentOpensTheRealFormAndItsAnswerGoesOn) {
  // The first element names std::pair so that the list's type can be deduced; the second is
  // converted to it.
  for (const auto& [button, consented] : {std::pair{"btnAccept", true}, {"btnDecline", false}}) {
    SCOPED_TRACE(button);
    // Both rounds use the same folder, and the accept round's form_answered would otherwise be
    // counted again in the decline round.
    std::filesystem::remove(folder / "events.jsonl");
    WriteServices({{"consent", {{"status", "required"}}}});
    Start();
    // Fetched anew in each round, because the dialogs come from that round's engine and the
    // reference must not outlive it.
    engine::Object& form = dialogs().consentForm();
    ASSERT_TRUE(RunUntil([&] { return form.activeSelf(); }, 5));
    // A further second gives the start-up the chance to run on wrongly, so that the check below
    // means something.
    Run(1);
    EXPECT_FALSE(Initialised()) << "the start-up waits for the answer";
    EXPECT_TRUE(TapLandsOn(form, {10, 10})) << "the form keeps taps from the game";
    Press(form, button);
    EXPECT_FALSE(form.activeSelf());
    EXPECT_EQ(services::Outside::Of(*engine).consent->Status(), services::ConsentStatus::Obtained);
    // Either answer lets the start-up finish; declining changes the consent that is reported, not
    // whether the ads are initialised.
    ASSERT_TRUE(RunUntil([&] { return Initialised(); }, 10));
    const auto answered = Events("consent", "form_answered");
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0]["params"]["consented"], consented);
    EXPECT_EQ(Events("ads", "initialize").size(), 1u) << "the ads start once the form is answered";
    EXPECT_EQ(errors, std::vector<std::string>{});
    engine->Quit();
    engine.reset();
  }
}

TEST_F(PublisherTest, ARewardedAdOnTheRealCardHoldsTimePaysOnceWatchedAndNeverWhenClosedEarly) {
  Start();
  // The rewarded format itself: with none loaded the bundle stands an interstitial in, which pays on closing.
  const auto rewardedLoaded = [] { return sdk::AdsHandler::Instance().IsRewardADReady(); };
  ASSERT_TRUE(RunUntil([&] { return Initialised() && rewardedLoaded(); }, 15));
  int paid = 0;
  int failed = 0;
  // Both showings share these counters, so paid is a running total: 1 after the watched ad and
  // still 1 after the one closed early.
  const auto askForReward = [&] {
    sdk::AdManager::Instance().ShowRewardAD(
        "IncomeDouble", [&] { ++paid; }, [&] { ++failed; });
  };
  engine::Object& card = dialogs().adCard();

  askForReward();
  ASSERT_TRUE(card.activeSelf());
  EXPECT_EQ(engine->time().timeScale(), 0);
  // Kept to show later that the countdown runs on while game time, at scale 0, does not move.
  const double gameTime = engine->time().time();
  engine->Frame();
  // A reference to the live component, so the later check reads the text as it stands then.
  const engine::Text& countdown = *card.Find("Card/Countdown")->Get<engine::Text>();
  EXPECT_EQ(countdown.text, "Reward in 5 s");
  EXPECT_NE(card.Find("Card/Mark")->Get<engine::Text>()->text.find("placeholder"), std::string::npos);
  // The middle of the screen and two opposite corners: the card has to catch taps everywhere, not
  // just on its visible part.
  for (engine::vec2 point : {engine::vec2{270, 480}, engine::vec2{5, 5}, engine::vec2{535, 955}})
    EXPECT_TRUE(TapLandsOn(card, point)) << point.x << "," << point.y;
  // With 4.5 of the 5 seconds gone, 0.5 is left and shows as 1, so the countdown rounds up. The
  // last half second fits in the one-second limit below.
  Run(4.5);
  EXPECT_EQ(countdown.text, "Reward in 1 s");
  EXPECT_EQ(engine->time().time(), gameTime) << "game time stands still under the card";
  ASSERT_TRUE(RunUntil([&] { return !card.activeSelf(); }, 1));
  EXPECT_EQ(engine->time().timeScale(), 1);
  Run(1);
  EXPECT_EQ(paid, 1);

  ASSERT_TRUE(RunUntil(rewardedLoaded, 10));
  askForReward();
  ASSERT_TRUE(card.activeSelf());
  EXPECT_EQ(card.Find("Card/Title")->Get<engine::Text>()->text, "Rewarded ad");
  Run(2);
  Press(card, "btnClose");
  EXPECT_FALSE(card.activeSelf());
  EXPECT_EQ(engine->time().timeScale(), 1);
  // Two seconds were watched and six more pass, 8 in all against a countdown of 5, so a countdown
  // left running behind the closed card would have paid by now.
  Run(6);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(sdk::AdManager::Instance().RewardAdCount(), 1);
  EXPECT_FALSE(Events("first_attribution", "ad_revenue").empty());
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// Three runs share one folder and events.jsonl is kept between them, so each count is a total over
// all runs so far. A count that stays at 1 means the event was not sent again.
TEST_F(PublisherTest, OnceOnlyEventsStayOnceAndQueuedRevenueEventsArriveOnceAfterARestart) {
  const json ads{{"rewarded_seconds", 0.5}, {"revenue", 0.06}};
  const auto watchOne = [&] {
    ASSERT_TRUE(RunUntil([&] { return Initialised() && sdk::AdsHandler::Instance().IsRewardADReady(); }, 15));
    sdk::AdManager::Instance().ShowRewardAD("IncomeDouble", {}, {});
    Run(2);
  };
  const auto named = [&](std::string_view service, std::string_view name) { return Events(service, name).size(); };
  // The first run crosses the first revenue tier while one service that must hear of it does not start.
  WriteServices({{"ads", ads}, {"analytics", {{"failing", {"app_events"}}}}});
  Start();
  watchOne();
  EXPECT_EQ(named("first_attribution", "ad_Reward_Count_1"), 1u);
  EXPECT_EQ(named("second_attribution", "bv_ltv_1d_5"), 1u);
  EXPECT_EQ(named("app_events", "bv_ltv_1d_5"), 0u);
  engine->Quit();
  engine.reset();

  // Leaving out the failing list lets app_events start in this run, so the event it missed can be
  // delivered.
  WriteServices({{"ads", ads}});
  Start();
  watchOne();
  // One ad was watched in each run, so a count of 2 shows that the number survives the restart.
  EXPECT_EQ(sdk::AdManager::Instance().RewardAdCount(), 2);
  EXPECT_EQ(named("first_attribution", "ad_Reward_Count_1"), 1u);
  // Only the service that missed the event receives it now; second_attribution, which had it in
  // the first run, stays at 1.
  EXPECT_EQ(named("app_events", "bv_ltv_1d_5"), 1u);
  EXPECT_EQ(named("second_attribution", "bv_ltv_1d_5"), 1u);
  engine->Quit();
  engine.reset();

  // No ad is watched this time, so a second bv_ltv_1d_5 could come only from something still
  // queued.
  Start();
  Run(3);
  EXPECT_EQ(named("app_events", "bv_ltv_1d_5"), 1u) << "sent once, then no longer queued";
  // Only the first run's app-events start, which was made to fail.
  EXPECT_EQ(errors, std::vector<std::string>{" VIZUROdovov/AppEvents: The app-events service failed to initialize"});
}

TEST_F(PublisherTest, TheBannerAndTheThankYouShowOnTheTopCanvas) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return Initialised(); }, 10));
  dialogs().SetBanner(true, 0);
  engine->Frame();
  // Points are measured from the bottom left, so y = 10 lies in a strip along the bottom edge and
  // y = 480 is halfway up the screen.
  EXPECT_TRUE(TapLandsOn(dialogs().banner(), {270, 10}));
  EXPECT_FALSE(TapLandsOn(dialogs().banner(), {270, 480})) << "only the strip is in the way";
  dialogs().SetBanner(false, 0);

  // The dialog is active at once, but Press needs the button's rectangle on screen, so a frame has
  // to run in between.
  dialogs().ShowThanks();
  ASSERT_TRUE(dialogs().thanks().activeSelf());
  engine->Frame();  // laid out
  Press(dialogs().thanks(), "btnOk");
  EXPECT_FALSE(dialogs().thanks().activeSelf());
}

}  // namespace
}  // namespace app
