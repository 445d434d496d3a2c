// Complaints, boosts, missions and time away in the whole game: the real engine without a window, the real
// content and tables, the real store in a fresh folder, and the first tutorial already behind the player.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "whole_game.h"

#include "agents/staff/cleaner_mgr.h"
#include "agents/staff/waiter_mgr.h"
#include "app/launch.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/save/local_save.h"
#include "framework/window/window_mgr.h"
#include "progression/complaints/passenger_complaint_mgr.h"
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
using game::CarriageInfo;
using game::CarriageMgr;
using game::CarriageUpgradeInfo;
using game::CurrencyMgr;
using game::PassengerComplaintMgr;
using game::PassengerComplaintRecord;
using game::PassengerComplaintType;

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
  ASSERT_TRUE(RunUntil([&] { return complaints.GetUnresolvedCount() > 0; }, 120));
  ASSERT_EQ(Open().size(), 1u);
  EXPECT_EQ(Open()[0].ComplaintType, PassengerComplaintType::RestSeatInsufficient);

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
  const struct {
    const char* shortage;
    std::function<void()> report;
  } shortages[] = {
      {"slow check-ins", [&] { complaints.RecordReceptionUpgradeInsufficient(reception, nullptr); }},
      {"a long cleaning", [&] { complaints.RecordCleanerWorkDuration(90, 30); }},
      {"a drink too late", [&] { complaints.RecordWaiterTeaWaitTooLong(nullptr); }},
      {"a full dining car", [&] { complaints.RecordEquipmentInsufficient(dining, nullptr); }},
      {"a poor meal", [&] { complaints.RecordDiningUpgradeInsufficient(dining, nullptr); }},
      {"a hard bed", [&] { complaints.RecordSleepUpgradeInsufficient(sleeper, nullptr); }},
  };
  // Of two kinds a report may raise, one has three events by the fifth report.
  constexpr int kMostReports = 5;
  for (const auto& [shortage, report] : shortages) {
    const size_t before = Open().size();
    for (int i = 0; i < kMostReports && Open().size() == before; ++i) report();
    EXPECT_EQ(Open().size(), before + 1) << shortage;
  }
  ASSERT_EQ(Open().size(), 7u);
  EXPECT_EQ(complaints.GetSatisfaction(), 30);
  EXPECT_DOUBLE_EQ(PassengerPays100(), 90);

  // Saved as they came: a restart finds them all.
  Quit();
  Start();
  ASSERT_EQ(Open().size(), 7u);
  EXPECT_DOUBLE_EQ(PassengerPays100(), 90);

  // Each complaint names what would help, something the player is offered; buying it resolves that complaint.
  auto& restarted = PassengerComplaintMgr::Instance();
  auto& carriages = CarriageMgr::Instance();
  for (const PassengerComplaintRecord& record : Open()) {
    if (record.ComplaintType == PassengerComplaintType::TooMuchRelaxationYimeInsufficient) {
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
    EXPECT_EQ(restarted.GetSatisfaction(), 100 - 10 * static_cast<int>(Open().size()));
  }
  EXPECT_EQ(restarted.GetSatisfaction(), 100);
  EXPECT_DOUBLE_EQ(PassengerPays100(), 110);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace app
