// Complaints, boosts, missions and time away in the whole game: the real engine without a window, the real
// content and tables, the real store in a fresh folder, and the first tutorial already behind the player.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "whole_game.h"

#include "agents/movement/ai_component.h"
#include "agents/movement/rvo_ai.h"
#include "agents/staff/cleaner_mgr.h"
#include "agents/staff/waiter_mgr.h"
#include "app/launch.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/ui.h"
#include "framework/bus/send.h"
#include "framework/save/local_save.h"
#include "framework/window/window_mgr.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "progression/missions/mission_mgr.h"
#include "progression/offline/offline_mgr.h"
#include "progression/rewards/ad_reward_window.h"
#include "progression/rewards/reward_mgr.h"
#include "progression/shop/shop_item_panel.h"
#include "screens/main/main_window.h"
#include "screens/offline/offline_window.h"
#include "screens/satisfaction/satisfaction_window.h"
#include "screens/shop/shop_window.h"
#include "sdk/ads/ads_handler.h"
#include "train/economy/currency_mgr.h"
#include "train/equipment/building_base.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/reception/special_building_base.h"
#include "train/world/world_mgr.h"

namespace app {
namespace {

using framework::CarriageType;
using game::ADRewardWindow;
using game::CarriageInfo;
using game::CarriageMgr;
using game::CarriageUpgradeInfo;
using game::CurrencyMgr;
using game::PassengerComplaintMgr;
using game::PassengerComplaintRecord;
using game::PassengerComplaintType;
using game::RewardItemType;
using game::RewardMgr;
using game::ShopPanelItemView;
using game::ShopWindow;

constexpr int kHalfHourProfit = 3001;  // the shop's cheapest profit boost
constexpr auto kPlay = framework::MissionType::PlayTime;
constexpr int kFirstManager = 2001;  // the shop's offline managers are this row and the next two

class ProgressionGameTest : public testing::WholeGameTest {
 protected:
  // A start past the first tutorial.
  void Start(const std::function<void()>& beforeFirstFrame = {}) {
    WholeGameTest::Start([&] {
      framework::LocalSave::SetInt(Launch::GuideFirstCustomerSaveKey, 1);
      if (beforeFirstFrame) beforeFirstFrame();
    });
  }

  // What the wallet of the world on screen gains from `pay`.
  static double Gain(const std::function<void()>& pay) {
    auto& wallet = CurrencyMgr::Instance();
    const double before = wallet.GetCoin();
    pay();
    return wallet.GetCoin() - before;
  }
  // What one passenger payment of 100 coins brings in world 1.
  static double PassengerPays100() {
    return Gain([] { CurrencyMgr::Instance().AddPassengerCoin(100, 1); });
  }

  // Buys one level as the upgrade window's button does, with the coins handed to the player first.
  static void Buy(CarriageUpgradeInfo& line) {
    CurrencyMgr::Instance().AddCoin_Abs(line.GetCost());
    ASSERT_TRUE(line.IsEnoughCurrent() && line.TryUpgrade()) << line.SID;
  }

  template <class T>
  T* FirstOfCarriage(CarriageType type) {
    std::vector<T*> found;
    engine->scene().FindAll(found);
    for (T* building : found)
      if (building->Data && building->Data->carriageType == type) return building;
    return nullptr;
  }

  // Out of the game for `seconds`, as when the phone shows something else, and back.
  void Away(float seconds) {
    engine->SetFocus(false);
    engine->SetPaused(true);
    host->MoveClock(std::chrono::milliseconds(std::llround(seconds * 1000)));
    engine->SetPaused(false);
    engine->SetFocus(true);
    engine->Frame();
  }
  // What that many seconds away pay in the world on screen: a fifth of its income figure a minute for each bed.
  static double AwayFigure(float seconds) {
    const auto& carriages = CarriageMgr::Instance();
    return carriages.GetAllIncome() * carriages.HasBedNum() / 60 / 5 * seconds;
  }
  static double Whole(double coins) {
    const double before = CurrencyMgr::Instance().GetCoin();
    return std::nearbyint(before + coins) - before;
  }
  static bool OfflineWindowOpen() { return framework::WindowMgr::Instance().IsOpen("OfflineWindow"); }
  // Takes the offline reward as it is, and waits for the window to be gone.
  void Collect() {
    game::OfflineWindow::Instance()->Close->Click();
    ASSERT_TRUE(RunUntil([] { return !OfflineWindowOpen(); }, 2));
  }

  // The line a table mission raises, in the world on screen.
  static CarriageUpgradeInfo* Line(const game::MissionInfo& mission) {
    const auto& row = *mission.missionData->refMission;
    return CarriageMgr::Instance().GetCarriageUpgradeInfo(row.CarriageType, row.LVProfitType, row.CarriageSID,
                                                          fmt::format("{}_{}", row.CarriageSID, row.UpgradeSID));
  }
  static bool IsRepeating(framework::MissionType type) {
    return type == framework::MissionType::PlayTime || type == framework::MissionType::Earn ||
           type == framework::MissionType::Serve;
  }
  // While the black cover of a world change is up.
  static bool WorldChanging() { return framework::WindowMgr::Instance().IsOpen("BlackFocusWindow"); }
  // Collecting a finished mission pays its reward into the world on screen.
  static void ExpectPays(game::MissionInfo& mission, framework::RewardType type, int reward) {
    auto& wallet = CurrencyMgr::Instance();
    const int diamonds = wallet.Diamond();
    const double coins = Gain([&] { mission.CompleteMission(); });
    EXPECT_DOUBLE_EQ(coins, type == framework::RewardType::Coin ? reward : 0);
    EXPECT_EQ(wallet.Diamond() - diamonds, type == framework::RewardType::Diamond ? reward : 0);
  }

  // Opens the ad-reward window on the money or the income face and watches its ad to the end, as a player does
  // from an offer button.
  void WatchAd(RewardItemType face, double gold) {
    ASSERT_TRUE(RunUntil([] { return sdk::AdsHandler::Instance().IsRewardADReady(); }, 20));
    framework::WindowMgr::Instance().OpenWindow<ADRewardWindow>();
    ADRewardWindow& window = *ADRewardWindow::Instance();
    window.SetData(face, gold, nullptr);
    (face == RewardItemType::MoneyUp ? window.btnCollect : window.btnIncome)->Click();
    ASSERT_TRUE(RunUntil([] { return !framework::WindowMgr::Instance().IsOpen("ADRewardWindow"); }, 10));
  }

  // The shop window's view of a row; the window must be open.
  ShopPanelItemView* ShopItem(int itemId) {
    std::vector<game::ShopItemPanel*> panels;
    engine->scene().FindAll(panels);
    for (game::ShopItemPanel* panel : panels)
      for (const auto& view : panel->itemViewList)
        if (view->shopItemInfo->refShop->ItemId == itemId) return view.get();
    return nullptr;
  }

  // Whether a complaint of one of these kinds is open in the world on screen.
  static bool IsOpen(const std::vector<PassengerComplaintType>& kinds) {
    return std::ranges::any_of(Open(), [&](const PassengerComplaintRecord& record) {
      return std::ranges::find(kinds, record.ComplaintType) != kinds.end();
    });
  }
  static std::vector<PassengerComplaintRecord> Open() {
    std::vector<PassengerComplaintRecord> open;
    for (auto& record : PassengerComplaintMgr::Instance().GetComplaintRecords())
      if (!record.IsHandled) open.push_back(record);
    return open;
  }
};

TEST_F(ProgressionGameTest, ShortagesComplainLowerTheIncomeAndTheRightPurchaseResolvesThem) {
  Start();
  auto& complaints = PassengerComplaintMgr::Instance();
  EXPECT_EQ(complaints.GetSatisfaction(), 100);
  EXPECT_DOUBLE_EQ(PassengerPays100(), 110);

  // A new train has one bed for the three or more passengers of a station.
  ASSERT_TRUE(RunUntil([&] { return IsOpen({PassengerComplaintType::RestSeatInsufficient}); }, 120));

  // Further shortages as the carriages and staff report them.
  auto* reception = FirstOfCarriage<game::SpecialBuildingBase>(CarriageType::Reception);
  auto* sleeper = FirstOfCarriage<game::BuildingBase>(CarriageType::Sleeper);
  auto* dining = FirstOfCarriage<game::BuildingBase>(CarriageType::Dining);
  ASSERT_TRUE(reception && sleeper && dining);
  // Drinks are the waiters' job, who come with the staff carriage.
  int bought = 0;
  game::CarriageInfo* staff = nullptr;
  (void)CarriageMgr::Instance().GetCarriageInfoData(CarriageType::Waiter, bought, staff);
  ASSERT_NE(staff, nullptr);
  CurrencyMgr::Instance().AddCoin_Abs(staff->GetCost());
  ASSERT_TRUE(staff->TryUpgrade());
  using Kind = PassengerComplaintType;
  const struct {
    const char* shortage;
    std::function<void()> report;
    std::vector<Kind> kinds;  // what it may raise
  } shortages[] = {
      {"slow check-ins",
       [&] { complaints.RecordReceptionUpgradeInsufficient(reception, nullptr); },
       {Kind::ReceptionTableInsufficient, Kind::ReceptionDecorationInsufficient}},
      {"a long cleaning",
       [&] { complaints.RecordCleanerWorkDuration(90, 30); },
       {Kind::TooMuchRelaxationYimeInsufficient}},
      {"a drink too late",
       [&] { complaints.RecordWaiterTeaWaitTooLong(nullptr); },
       {Kind::WaiterTooSlowInBringingTheDrinksInsufficient}},
      {"a full dining car",
       [&] { complaints.RecordEquipmentInsufficient(dining, nullptr); },
       {Kind::DiningSeatInsufficient}},
      {"a poor meal",
       [&] { complaints.RecordDiningUpgradeInsufficient(dining, nullptr); },
       {Kind::FoodInsufficient, Kind::DrinkInsufficient}},
      {"a hard bed",
       [&] { complaints.RecordSleepUpgradeInsufficient(sleeper, nullptr); },
       {Kind::SleeperBedInsufficient, Kind::SleeperAirConditionerInsufficient}},
  };
  // Of two kinds a report may raise, one has had three events by the fifth report.
  constexpr int kMostReports = 5;
  for (const auto& [shortage, report, kinds] : shortages) {
    for (int i = 0; i < kMostReports && !IsOpen(kinds); ++i) report();
    EXPECT_TRUE(IsOpen(kinds)) << shortage;
  }
  const size_t raised = Open().size();
  ASSERT_GE(raised, 7u);
  EXPECT_EQ(complaints.GetSatisfaction(), std::max(0, 100 - 10 * static_cast<int>(raised)));
  EXPECT_DOUBLE_EQ(PassengerPays100(), 90);

  // Saved as they came: a restart finds them all.
  Quit();
  Start();
  ASSERT_EQ(Open().size(), raised);
  EXPECT_DOUBLE_EQ(PassengerPays100(), 90);

  // Each complaint names what would help, something the player is offered; buying it resolves that complaint.
  auto& restarted = PassengerComplaintMgr::Instance();
  auto& carriages = CarriageMgr::Instance();
  for (size_t purchases = 0; !Open().empty() && purchases < raised; ++purchases) {
    const PassengerComplaintRecord record = Open().front();
    if (record.ComplaintType == Kind::TooMuchRelaxationYimeInsufficient) {
      CurrencyMgr::Instance().AddCoin_Abs(game::CleanerMgr::Instance().GetCost());
      ASSERT_TRUE(game::CleanerMgr::Instance().TryUpgrade());
    } else {
      CarriageUpgradeInfo* line = carriages.GetCarriageUpgradeInfo(record.CarriageType, record.TargetUpgradeType,
                                                                   record.TargetCarriageSID, record.TargetUpgradeSID);
      ASSERT_NE(line, nullptr) << record.TargetUpgradeSID;
      EXPECT_TRUE(line->ReachReachContinue()) << record.TargetUpgradeSID << " is not offered yet";
      Buy(*line);
    }
    const auto records = restarted.GetComplaintRecords();
    const auto resolved = std::ranges::find(records, record.ComplaintId, &PassengerComplaintRecord::ComplaintId);
    ASSERT_NE(resolved, records.end());
    EXPECT_TRUE(resolved->IsHandled) << int(record.ComplaintType);
    const int open = static_cast<int>(Open().size());
    EXPECT_EQ(restarted.GetSatisfaction(), std::max(0, 100 - 10 * open));
    // Seven or more open complaints take a tenth off, three to six nothing, fewer add a tenth.
    EXPECT_DOUBLE_EQ(PassengerPays100(), open >= 7 ? 90 : open >= 3 ? 100 : 110) << open << " open";
  }
  EXPECT_TRUE(Open().empty());
  EXPECT_EQ(restarted.GetSatisfaction(), 100);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// An answered complaint says so on a toast by the satisfaction face: it slides in from beyond the screen's right
// edge to its place in full view, stays there, and slides out of sight again before it goes.
TEST_F(ProgressionGameTest, AnAnsweredComplaintSlidesItsToastIntoViewAndOutAgain) {
  using Toast = game::MainOpinionCompleteView;
  Start();
  ASSERT_TRUE(RunUntil([&] { return IsOpen({PassengerComplaintType::RestSeatInsufficient}); }, 120));
  auto* main = engine->scene().FindFirst<game::MainWindow>();
  engine::Object* toast = main ? main->object().Find("Root/RightPanel/OptionBG/Opinion") : nullptr;
  ASSERT_NE(toast, nullptr);
  const auto right = static_cast<float>(engine->ui().screenSize().x);
  const auto onScreen = [&] { return engine->ui().ScreenRect(*toast); };

  const PassengerComplaintRecord record = Open().front();
  CarriageUpgradeInfo* line = CarriageMgr::Instance().GetCarriageUpgradeInfo(
      record.CarriageType, record.TargetUpgradeType, record.TargetCarriageSID, record.TargetUpgradeSID);
  ASSERT_NE(line, nullptr);
  Buy(*line);
  engine->Frame();
  auto at = onScreen();
  ASSERT_TRUE(at) << "no toast for the answer";
  const float startX = at->x;
  EXPECT_GT(at->max().x, right) << "it comes in from beyond the edge";

  Run(Toast::SlideInDuration + 0.05f);
  at = onScreen();
  ASSERT_TRUE(at);
  const engine::Rect shown = *at;
  EXPECT_LT(shown.x, startX);
  EXPECT_GE(shown.x, 0);
  EXPECT_LE(shown.max().x, right) << "in full view";
  Run(Toast::StayDuration / 2);
  ASSERT_TRUE(onScreen());
  EXPECT_EQ(onScreen()->x, shown.x) << "it stays in place";

  std::optional<engine::Rect> last;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!toast->activeInHierarchy()) return true;
        last = onScreen();
        return false;
      },
      Toast::StayDuration + Toast::SlideOutDuration + 1));
  ASSERT_TRUE(last);
  EXPECT_GE(last->x, right) << "out of sight before it goes";
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(ProgressionGameTest, EachBoostDoublesWhatItShouldAndKeepsItsTimeOverARestart) {
  // Nothing grants the offline manager's boost: it runs from its saved seconds.
  Start([] { framework::LocalSave::SetFloat("REWARD_TIME_Manager", 2); });
  auto& rewards = RewardMgr::Instance();
  auto& wallet = CurrencyMgr::Instance();
  const auto coinsFor100 = [&] { return Gain([&] { wallet.AddCoin(100); }); };
  EXPECT_DOUBLE_EQ(coinsFor100(), 100);
  EXPECT_DOUBLE_EQ(PassengerPays100(), 110);
  EXPECT_EQ(rewards.GetOfflineReward(), 2);

  // The income offer, watched to its end on the ad card.
  WatchAd(RewardItemType::IncomeUp, 0);
  EXPECT_FLOAT_EQ(rewards.GetReawrdTime(RewardItemType::IncomeUp), RewardMgr::kAdBoostSeconds);
  EXPECT_DOUBLE_EQ(coinsFor100(), 200);
  EXPECT_DOUBLE_EQ(PassengerPays100(), 220);
  // Rewards are paid as they stand.
  EXPECT_DOUBLE_EQ(Gain([&] { wallet.AddCoin_Abs(100); }), 100);

  // Half an hour of profit, bought in the shop for its twenty diamonds.
  framework::WindowMgr::Instance().OpenWindow<ShopWindow>();
  ShopPanelItemView* profit = ShopItem(kHalfHourProfit);
  ASSERT_NE(profit, nullptr);
  wallet.AddDiamond(profit->shopItemInfo->GetPirce() - wallet.Diamond());
  profit->btnBuy->Click();
  EXPECT_EQ(wallet.Diamond(), 0);
  EXPECT_FLOAT_EQ(rewards.GetReawrdTime(RewardItemType::ProfitUp), 30 * 60);
  EXPECT_DOUBLE_EQ(coinsFor100(), 400);
  EXPECT_DOUBLE_EQ(PassengerPays100(), 440);
  framework::WindowMgr::Instance().CloseWindow<ShopWindow>();

  // The money offer pays its coins as they stand, boosts or not, and keeps itself out of the rotation a while.
  const double gold = rewards.GetFlyRewardGold();
  ASSERT_GT(gold, 0);
  EXPECT_NEAR(Gain([&] { WatchAd(RewardItemType::MoneyUp, gold); }), gold, 0.5);  // the wallet holds whole coins
  EXPECT_FLOAT_EQ(rewards.GetReawrdTime(RewardItemType::MoneyUp), RewardMgr::kAdBoostSeconds);

  // Speed: the walkers step out twice as fast, and the ride clock runs double.
  rewards.AddReward(RewardItemType::SpeedUp, RewardMgr::kAdBoostSeconds);
  const auto walkersAtDoubleSpeed = [&] {
    std::vector<game::AIComponent*> agents;
    engine->scene().FindAll(agents);
    int walking = 0;
    for (game::AIComponent* agent : agents) {
      if (!agent->AI() || agent->AI()->Speed == 0) continue;
      ++walking;
      EXPECT_FLOAT_EQ(agent->AI()->Speed, 2 * agent->MoveSpeed) << agent->object().name();
    }
    return walking;
  };
  EXPECT_GT(walkersAtDoubleSpeed(), 0);
  auto& world = game::WorldMgr::Instance();
  ASSERT_TRUE(RunUntil([&] { return world.moveState == game::WorldMgr::TrainMoveState::Move; }, 90));
  const float rideStart = world.trainMoveTime;
  Run(4);
  EXPECT_NEAR(world.trainMoveTime - rideStart, 8, 1);
  // The manager's two seconds are used up.
  EXPECT_EQ(rewards.GetOfflineReward(), 1);
  EXPECT_EQ(framework::LocalSave::GetFloat("REWARD_TIME_Manager", -1), 0);

  // Closed for an hour: the boosts resume with the seconds they had, still doubling.
  const float incomeLeft = rewards.GetReawrdTime(RewardItemType::IncomeUp);
  const float profitLeft = rewards.GetReawrdTime(RewardItemType::ProfitUp);
  EXPECT_LT(incomeLeft, RewardMgr::kAdBoostSeconds);
  Quit();
  host->MoveClock(std::chrono::hours(1));
  Start();
  auto& restarted = RewardMgr::Instance();
  EXPECT_NEAR(restarted.GetReawrdTime(RewardItemType::IncomeUp), incomeLeft, 0.1);
  EXPECT_NEAR(restarted.GetReawrdTime(RewardItemType::ProfitUp), profitLeft, 0.1);
  EXPECT_EQ(restarted.GetSpeedMul(), 2);
  EXPECT_DOUBLE_EQ(Gain([] { CurrencyMgr::Instance().AddCoin(100); }), 400);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(ProgressionGameTest, TimeAwayPaysAFifthOfTheIncomeForTheTimeUpToTheCapThatManagersRaise) {
  Start();
  Run(1);
  constexpr float kHour = 3600;
  const struct {
    float away;
    float paidSeconds;  // 0: nothing is paid and no window opens
  } absences[] = {{179, 0}, {180, 180}, {600, 600}, {10 * kHour, kHour}};
  for (const auto& [away, paidSeconds] : absences) {
    const double paid = Gain([&] { Away(away); });
    if (paidSeconds == 0) {
      EXPECT_DOUBLE_EQ(paid, 0) << away;
      EXPECT_FALSE(OfflineWindowOpen()) << away;
      continue;
    }
    ASSERT_TRUE(OfflineWindowOpen()) << away;
    EXPECT_DOUBLE_EQ(game::OfflineWindow::Instance()->logAllTime, paidSeconds) << away;
    EXPECT_DOUBLE_EQ(game::OfflineWindow::Instance()->LogReward, AwayFigure(paidSeconds)) << away;
    EXPECT_DOUBLE_EQ(Gain([&] { Collect(); }), Whole(AwayFigure(paidSeconds))) << away;
  }

  // The first and third managers, chosen in the shop, add one hour and three to the cap.
  framework::WindowMgr::Instance().OpenWindow<ShopWindow>();
  for (int manager : {kFirstManager, kFirstManager + 2}) {
    ShopPanelItemView* view = ShopItem(manager);
    ASSERT_NE(view, nullptr) << manager;
    view->btnBuy->Click();
  }
  framework::WindowMgr::Instance().CloseWindow<ShopWindow>();
  Away(10 * kHour);
  ASSERT_TRUE(OfflineWindowOpen());
  EXPECT_DOUBLE_EQ(game::OfflineWindow::Instance()->LogReward, AwayFigure(5 * kHour));
  Collect();

  // Closed for twenty minutes, with the offline manager's boost saved: the window opens after the start, doubled.
  Quit();
  host->MoveClock(std::chrono::minutes(20));
  Start([] { framework::LocalSave::SetFloat("REWARD_TIME_Manager", 60); });
  ASSERT_TRUE(RunUntil([&] { return OfflineWindowOpen(); }, 1));
  EXPECT_DOUBLE_EQ(game::OfflineWindow::Instance()->LogReward, 2 * AwayFigure(20 * 60));
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(ProgressionGameTest, MissionsFillProgressAndPayInEveryWorld) {
  Start();
  auto& carriages = CarriageMgr::Instance();
  auto& world = game::WorldMgr::Instance();
  auto& missions = game::MissionMgr::Instance();
  auto& wallet = CurrencyMgr::Instance();
  // A minute of play counts in every world's play missions at once.
  int playMinutes = 0;
  framework::Send::Instance().SetObserver([&](framework::SendType type, const framework::Payload& payload) {
    if (type == framework::SendType::MissionValueAdd && payload.Get<framework::MissionType>(0) == kPlay) ++playMinutes;
  });
  const auto playProgress = [&] {
    std::vector<double> values;
    for (const auto& [index, info] : missions.MissionWorldInfos)
      for (const auto& slot : info->CurMissionList)
        if (slot->Type() == kPlay) values.push_back(slot->CurValue());
    return values;
  };
  const std::vector<double> before = playProgress();
  Run(61);
  EXPECT_EQ(playMinutes, 1);
  std::vector<double> after = playProgress();
  ASSERT_EQ(after.size(), before.size());
  for (size_t slot = 0; slot < after.size(); ++slot) EXPECT_EQ(after[slot], before[slot] + 1) << slot;
  framework::Send::Instance().SetObserver(nullptr);

  for (int index = 1; index <= game::WorldMgr::MaxWorldNum; ++index) {
    SCOPED_TRACE("world " + std::to_string(index));
    if (index > 1) {
      // Bought on the map and travelled to.
      carriages.UnlockWorld(index);
      world.ChangeToWorld(index);
      ASSERT_TRUE(RunUntil([&] { return world.CurWorldIndex == index && !WorldChanging(); }, 20));
    }
    const std::vector<game::MissionInfo*> slots = missions.CurMissionList();
    ASSERT_EQ(slots.size(), 3u);
    // Two table missions on carriages this world has, one repeating mission.
    for (game::MissionInfo* slot : {slots[0], slots[1]}) {
      ASSERT_NE(slot->missionData, nullptr);
      const auto& row = *slot->missionData->refMission;
      const game::CarriageInfo* carriage = carriages.GetCarriageInfo(row.CarriageType, row.CarriageSID);
      ASSERT_TRUE(carriage && carriage->IsUnlcok() && carriage->worldIndex == index) << row.MissionId;
      EXPECT_EQ(slot->missionData->State(), game::MissionState::Doing);
      EXPECT_LT(slot->CurValue(), slot->TargetValue());
    }
    EXPECT_TRUE(IsRepeating(slots[2]->Type())) << int(slots[2]->Type());
    EXPECT_GT(slots[2]->TargetValue(), 0);

    // A table mission: its line raised in the upgrade window until the level is reached, then collected.
    game::MissionInfo& fixed = *slots[0];
    const framework::RefMission row = *fixed.missionData->refMission;
    CarriageUpgradeInfo* line = carriages.GetCarriageUpgradeInfo(row.CarriageType, row.LVProfitType, row.CarriageSID,
                                                                 fmt::format("{}_{}", row.CarriageSID, row.UpgradeSID));
    ASSERT_NE(line, nullptr) << row.MissionId;
    while (line->Level() < row.Condition) Buy(*line);
    EXPECT_EQ(fixed.CurValue(), line->Level());
    ASSERT_TRUE(fixed.CanComplete());
    ExpectPays(fixed, row.RewardType, row.RewardValue);
    EXPECT_EQ(missions.GetWorld(index)->GetMissionData(row.MissionId)->State(), game::MissionState::Complete);
    EXPECT_NE(fixed.DataID(), row.MissionId);
    EXPECT_GT(fixed.TargetValue(), 0) << "refilled at once";

    // The repeating one, as the wallet, the luggage racks and the play clock report progress.
    game::MissionInfo& repeating = *slots[2];
    const double target = repeating.TargetValue();
    const int reward = repeating.Reward();
    switch (repeating.Type()) {
      case framework::MissionType::Earn:
        wallet.AddCoin(target);
        break;
      case framework::MissionType::Serve:
        for (int served = 0; served < target; ++served)
          framework::Send::SendMsg(framework::SendType::MissionValueAdd, {framework::MissionType::Serve, 1.0, index});
        break;
      default:
        for (int minute = 0; minute < target; ++minute)
          framework::Send::SendMsg(framework::SendType::MissionValueAdd, {framework::MissionType::PlayTime, 1.0, 0});
        break;
    }
    ASSERT_TRUE(repeating.CanComplete());
    ExpectPays(repeating, framework::RewardType::Diamond, reward);
    EXPECT_EQ(missions.GetCurWorldHasCompleteMissionNum(index), 2);
  }
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(ProgressionGameTest, AGameResetClearsComplaintsAndMissionsAndKeepsBoostsDiamondsAndManagers) {
  Start();
  auto& complaints = PassengerComplaintMgr::Instance();
  ASSERT_TRUE(RunUntil([&] { return complaints.GetUnresolvedCount() > 0; }, 120));
  // A collected mission, a boost, diamonds, a manager, and a second world to be in.
  auto& missions = game::MissionMgr::Instance();
  game::MissionInfo& first = *missions.CurMissionList()[0];
  const int firstMission = first.DataID();
  CarriageUpgradeInfo* line = Line(first);
  ASSERT_NE(line, nullptr);
  while (!first.CanComplete()) Buy(*line);
  first.CompleteMission();
  ASSERT_EQ(missions.GetCurWorldHasCompleteMissionNum(1), 1);
  RewardMgr::Instance().AddReward(RewardItemType::IncomeUp, RewardMgr::kAdBoostSeconds);
  CurrencyMgr::Instance().AddDiamond(50);
  game::OfflineMgr::Instance().AdNewManager(game::OfflineMgr::kManagers[0].key);
  const std::string offlineDate = framework::LocalSave::GetString("OfflineDate", "");
  auto& world = game::WorldMgr::Instance();
  CarriageMgr::Instance().UnlockWorld(2);
  world.ChangeToWorld(2);
  ASSERT_TRUE(RunUntil([&] { return world.CurWorldIndex == 2 && !WorldChanging(); }, 20));

  world.ResetWorld();
  ASSERT_TRUE(RunUntil([&] { return world.CurWorldIndex == 1 && !WorldChanging(); }, 20));
  EXPECT_FALSE(CarriageMgr::Instance().IsWorldUnlock(2));
  EXPECT_EQ(CurrencyMgr::Instance().GetCoin(), 0);
  EXPECT_EQ(framework::LocalSave::GetString("OfflineDate", ""), offlineDate);

  // Every world's complaints are gone and its score is full again.
  for (int index = 1; index <= game::WorldMgr::MaxWorldNum; ++index) {
    const auto suffix = "_W" + std::to_string(index);
    EXPECT_TRUE(
        framework::LocalSave::GetList<PassengerComplaintRecord>("PASSENGER_COMPLAINT_RECORDS" + suffix).empty());
    EXPECT_TRUE(framework::LocalSave::GetList<game::PassengerComplaintCounter>("PASSENGER_COMPLAINT_COUNTERS" + suffix)
                    .empty());
    EXPECT_EQ(framework::LocalSave::GetInt("PASSENGER_COMPLAINT_SATISFACTION" + suffix, -1), 100) << index;
    EXPECT_EQ(missions.GetCurWorldHasCompleteMissionNum(index), 0) << index;
  }
  EXPECT_EQ(complaints.GetSatisfaction(), 100);
  EXPECT_DOUBLE_EQ(PassengerPays100(), 220);  // satisfied passengers, and the boost still runs

  // Missions are dealt as on a new train: the collected one comes back first, at its old start.
  game::MissionInfo& dealt = *missions.CurMissionList()[0];
  EXPECT_EQ(dealt.DataID(), firstMission);
  EXPECT_EQ(dealt.missionData->State(), game::MissionState::Doing);
  EXPECT_LT(dealt.CurValue(), dealt.TargetValue());

  // The rest stays, also over a restart.
  Quit();
  Start();
  EXPECT_GT(RewardMgr::Instance().GetReawrdTime(RewardItemType::IncomeUp), 0);
  EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 50);
  EXPECT_TRUE(game::OfflineMgr::Instance().HasAcive(game::OfflineMgr::kManagers[0].key));
  EXPECT_EQ(PassengerComplaintMgr::Instance().GetSatisfaction(), 100);
  EXPECT_EQ(game::MissionMgr::Instance().GetCurWorldHasCompleteMissionNum(1), 0);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace app
