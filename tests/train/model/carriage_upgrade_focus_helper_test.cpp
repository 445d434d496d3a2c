/*
 * Checks how a passenger complaint or a mission is turned into the upgrade line the player should
 * look at. For a complaint the helper first takes the line named in the record, then a line not
 * yet bought, then a locked carriage, and last a line that can still gain levels. A result of
 * false does not mean that nothing was found: the type then tells which carriage to buy. A mission
 * goes through Go(), whose outcome is read from the chosen line of Carriages().
 */
#include "train/model/carriage_upgrade_focus_helper.h"
#include "../train_test.h"

namespace game {
namespace {

using framework::CarriageType;
using framework::CarriageUpgradeType;

class CarriageUpgradeFocusHelperTest : public testing::TrainTest {
 protected:
  CarriageUpgradeFocusHelperTest() { Start(); }

  static CarriageInfo& Carriage(CarriageType type, int copy = 0) {
    int bought = 0;
    CarriageInfo* next = nullptr;
    return *Carriages().GetCarriageInfoData(type, bought, next)[copy];
  }
  // A carriageSID of 0 with no line name leaves the helper only the kinds to search by, which is
  // how the tests reach the later steps of the search.
  static PassengerComplaintRecord Record(PassengerComplaintType kind, CarriageType carriage, CarriageUpgradeType line,
                                         int carriageSID, std::string lineSID) {
    PassengerComplaintRecord record;
    record.ComplaintType = kind;
    record.CarriageType = carriage;
    record.TargetUpgradeType = line;
    record.TargetCarriageSID = carriageSID;
    record.TargetUpgradeSID = std::move(lineSID);
    return record;
  }
  // Both outputs matter whatever is returned: on true the line is set, on false the type may still
  // name a carriage to buy.
  static bool Find(const PassengerComplaintRecord& record, CarriageUpgradeInfo*& line, CarriageType& type) {
    return CarriageUpgradeFocusHelper::TryFindComplaintUpgrade(record, line, type);
  }
};

TEST_F(CarriageUpgradeFocusHelperTest, TheNamedLineWinsWhileItsCarriageIsBought) {
  auto* named = Carriage(CarriageType::Sleeper).GetCarriageUpgradeInfo(CarriageUpgradeType::Bed)[0];
  // A level above 0 makes the named bed one that the search for unbought lines would pass over, so
  // only the name in the record can lead to it.
  named->SetLevel(3);
  const PassengerComplaintRecord record = Record(PassengerComplaintType::SleeperBedInsufficient, CarriageType::Sleeper,
                                                 CarriageUpgradeType::Bed, 1, named->SID);
  CarriageUpgradeInfo* line = nullptr;
  CarriageType type{};
  ASSERT_TRUE(Find(record, line, type));
  EXPECT_EQ(line, named) << "though the next bed is not bought yet";

  // The same record about the second sleeper, not yet bought, falls back to the search.
  const PassengerComplaintRecord elsewhere =
      Record(PassengerComplaintType::SleeperBedInsufficient, CarriageType::Sleeper, CarriageUpgradeType::Bed, 2, "2_0");
  ASSERT_TRUE(Find(elsewhere, line, type));
  // The second sleeper is locked too, yet the unbought bed 1_1 of the first one comes before it:
  // bought carriages are filled before another is offered.
  EXPECT_EQ(line->SID, "1_1") << "the first bed not bought";
}

TEST_F(CarriageUpgradeFocusHelperTest, ALockedCarriageOfTheKindIsOfferedBeforeMoreLevels) {
  CarriageUpgradeInfo* line = nullptr;
  CarriageType type{};
  // Every bed of the first sleeper bought: the second sleeper is to be bought next.
  for (auto* bed : Carriage(CarriageType::Sleeper).GetCarriageUpgradeInfo(CarriageUpgradeType::Bed)) bed->SetLevel(1);
  const PassengerComplaintRecord rest =
      Record(PassengerComplaintType::RestSeatInsufficient, CarriageType::Sleeper, CarriageUpgradeType::Bed, 0, "");
  // False with the type set and no line: the advice is to buy a carriage, which has no line to
  // select yet.
  EXPECT_FALSE(Find(rest, line, type));
  EXPECT_EQ(type, CarriageType::Sleeper);
  EXPECT_EQ(line, nullptr);

  // With every sleeper bought and full, rest looks on in the sleeper-plus carriages.
  Carriage(CarriageType::Sleeper, 1).Unlock();
  // Opening the carriage is not enough, because its unbought beds would be offered first. They
  // have to be bought before the search moves on to the next type.
  for (auto* bed : Carriage(CarriageType::Sleeper, 1).GetCarriageUpgradeInfo(CarriageUpgradeType::Bed))
    bed->SetLevel(1);
  EXPECT_FALSE(Find(rest, line, type));
  EXPECT_EQ(type, CarriageType::SleeperPlus);
}

TEST_F(CarriageUpgradeFocusHelperTest, WithEverythingBoughtTheFirstLineBelowItsTopIsShown) {
  Carriage(CarriageType::Toilet).Unlock();
  const auto toilets = Carriage(CarriageType::Toilet).GetCarriageUpgradeInfo(CarriageUpgradeType::WC);
  for (auto* wc : toilets) wc->ChestToMax();
  // SetLevel() also lowers a level. Taking the third line down shows that the search passes the
  // two full ones before it and does not simply return the first.
  toilets[2]->SetLevel(2);
  const PassengerComplaintRecord record =
      Record(PassengerComplaintType::ToiletUpgradeInsufficient, CarriageType::Toilet, CarriageUpgradeType::WC, 0, "");
  CarriageUpgradeInfo* line = nullptr;
  CarriageType type{};
  ASSERT_TRUE(Find(record, line, type));
  EXPECT_EQ(line, toilets[2]);
  // With nothing left to buy or raise, the search still returns a line, so that the complaint has
  // something to show.
  toilets[2]->ChestToMax();
  ASSERT_TRUE(Find(record, line, type));
  EXPECT_EQ(line, toilets[0]) << "all at the top: the first one";
  EXPECT_EQ(Errors(), 0);
}

TEST_F(CarriageUpgradeFocusHelperTest, AMissionSelectsItsLineByKindAndNumberOrLogsAndSelectsNothing) {
  // The carriage number and the line number together make the SID: 1 and 1 give "1_1". The kind
  // must fit that line as well.
  framework::RefMission row;
  row.CarriageType = CarriageType::Sleeper;
  row.LVProfitType = CarriageUpgradeType::Bed;
  row.CarriageSID = 1;
  row.UpgradeSID = 1;
  CarriageUpgradeFocusHelper::Go(row);
  ASSERT_NE(Carriages().ChooseUpgradeInfo(), nullptr);
  EXPECT_EQ(Carriages().ChooseUpgradeInfo()->SID, "1_1");

  // The sleeper's line 1_1 is a berth: a mission naming it as an air conditioner finds nothing.
  Carriages().SetChooseUpgrade(nullptr);
  row.LVProfitType = CarriageUpgradeType::AC;
  CarriageUpgradeFocusHelper::Go(row);
  EXPECT_EQ(Carriages().ChooseUpgradeInfo(), nullptr);
  EXPECT_EQ(Logged(engine::LogLevel::Error, "CarriageUpgradeFocusHelper OpenUpgrade target is null."), 1);
}

}  // namespace
}  // namespace game
