/*
 * Follows passenger complaints through PassengerComplaintMgr: shortages are counted until they
 * make a complaint, open complaints lower the satisfaction, upgrades and a hired cleaner resolve
 * them, and the score sets an income factor. Records, counters and score are saved for each world
 * under keys that end in its number. Many tests therefore write a save first, have the manager
 * load it through Seed, and then compare what it holds or has written back.
 */
#include "progression/complaints/passenger_complaint_mgr.h"

#include <fmt/format.h>

#include "../progression_test.h"
#include "framework/lang/ref_language.h"
#include "train/model/carriage_upgrade_info.h"

namespace game {
namespace {

using framework::CarriageType;
using framework::CarriageUpgradeType;
using framework::LocalSave;
using framework::SendType;
using Kind = PassengerComplaintType;

class PassengerComplaintMgrTest : public testing::ProgressionTest {
 protected:
  PassengerComplaintMgrTest() { StartGame(); }

  static PassengerComplaintMgr& Complaints() { return PassengerComplaintMgr::Instance(); }
  // Builds a record that is not handled yet. Its id is the creation time padded with zeros to 32
  // characters, so records with equal times share an id unless the test sets another.
  static PassengerComplaintRecord Open(Kind kind, CarriageType carriage, CarriageUpgradeType line, int carriageSID = 0,
                                       std::string lineSID = "", int createdAt = 0) {
    PassengerComplaintRecord record;
    record.ComplaintId = fmt::format("{:032}", createdAt);
    record.ComplaintType = kind;
    record.CarriageType = carriage;
    record.TargetUpgradeType = line;
    record.TargetCarriageSID = carriageSID;
    record.TargetUpgradeSID = std::move(lineSID);
    record.CreateDayTime = createdAt;
    return record;
  }
  // Writes a world's records as a earlier run left them, and loads them.
  static void Seed(int world, const std::vector<PassengerComplaintRecord>& records) {
    LocalSave::SetList(fmt::format("PASSENGER_COMPLAINT_RECORDS_W{}", world), records);
    // Another world is loaded in between, so that the wanted one is read from the save again even
    // if it was the one loaded. World 9 goes by way of 8, every other world by way of 9.
    Complaints().EnsureLoadedWorld(world == 9 ? 8 : 9);
    Complaints().EnsureLoadedWorld(world);
  }
  // Searches the first sleeper carriage. An unknown SID throws, so a misspelt one ends the test
  // instead of giving a reference to nothing.
  static CarriageUpgradeInfo& SleeperLine(std::string_view sid) {
    for (const auto& line : World().Carriages(CarriageType::Sleeper)[0]->UpgradeInfosList())
      if (line->SID == sid) return *line;
    throw std::logic_error("no such line");
  }
  [[nodiscard]] static int OpenCount() { return Complaints().GetUnresolvedCount(); }
};

TEST(PassengerComplaintCatalogue, TextsClampTheirIndexAndKindsWithoutARuleSayNothing) {
  using PCM = PassengerComplaintMgr;
  // An index past the end gives the last text and a negative one the first.
  EXPECT_EQ(PCM::GetComplaintText(Kind::ToiletInsufficient, 99),
            "The number of toilets cannot keep up with passenger demand. Please add more soon.");
  EXPECT_EQ(PCM::GetComplaintText(Kind::ToiletInsufficient, -4), "There are far too few toilets on this train!");
  for (Kind kind : {Kind::None, Kind::EntertainmentInsufficient, static_cast<Kind>(31)})
    EXPECT_EQ(PCM::GetComplaintText(kind, 0), "") << static_cast<int>(kind);
  EXPECT_EQ(PCM::GetComplaintText(nullptr), "");
  EXPECT_EQ(PCM::GetComplaintRule(Kind::EntertainmentInsufficient), nullptr);
  const auto* cleaner = PCM::GetComplaintRule(Kind::TooMuchRelaxationYimeInsufficient);
  ASSERT_NE(cleaner, nullptr);
  // A rule may name no upgrade line at all, so code that walks Targets must allow for an empty
  // list.
  EXPECT_TRUE(cleaner->Targets.empty());
  EXPECT_EQ(PCM::ComplaintRules.size(), 29u);
  for (const auto& rule : PCM::ComplaintRules) EXPECT_EQ(PCM::GetComplaintTexts(rule.ComplaintType).size(), 8u);

  const struct {
    CarriageType carriage;
    Kind kind;
  } seats[] = {{CarriageType::Lobby, Kind::RestSeatInsufficient},
               {CarriageType::Bathroom, Kind::BathInsufficient},
               {CarriageType::Reception, Kind::None},
               {CarriageType::Waiter, Kind::None}};
  for (const auto& [carriage, kind] : seats) EXPECT_EQ(PCM::MapComplaintType(carriage), kind);
}

TEST_F(PassengerComplaintMgrTest, EveryLineAPassengerSaysIsARowOfTheLanguageTable) {
  // The text itself is the key of its row, so a changed wording needs the same change in the
  // language table. With 29 rules of 8 texts this covers 232 rows.
  for (const auto& rule : PassengerComplaintMgr::ComplaintRules)
    for (std::string_view text : PassengerComplaintMgr::GetComplaintTexts(rule.ComplaintType))
      EXPECT_NE(framework::RefLanguage::cacheMap().Find(std::string(text)), nullptr) << text;
}

TEST_F(PassengerComplaintMgrTest, EveryThirdShortageBecomesOneComplaintAimedAtTheLineThatHelps) {
  auto& complaints = Complaints();
  // Starting the game may have sent messages already; those counted below must come from the
  // shortages alone.
  messages.clear();
  // No passenger is given here, and the finished record still gets a name, as checked below.
  complaints.RecordBedInsufficient(nullptr);
  complaints.RecordBedInsufficient(nullptr);
  EXPECT_EQ(OpenCount(), 0);
  // The count is in the save before it has led to a complaint, so two shortages are not forgotten
  // when the game ends here.
  EXPECT_NE(LocalSave::GetString("PASSENGER_COMPLAINT_COUNTERS_W1", "").find("\"PendingEventCount\":2"),
            std::string::npos);
  complaints.RecordBedInsufficient(nullptr);
  ASSERT_EQ(OpenCount(), 1);
  EXPECT_EQ(Heard(SendType::PassengerComplaintCreated).size(), 1u);
  const auto record = complaints.GetComplaintRecords()[0];
  EXPECT_EQ(record.ComplaintType, Kind::RestSeatInsufficient);
  EXPECT_EQ(record.TargetUpgradeSID, "1_1") << "the first bed not yet bought";
  EXPECT_EQ(record.ComplaintId.size(), 32u);
  EXPECT_FALSE(record.PassengerName.empty());
  EXPECT_EQ(complaints.GetSatisfaction(), 90);

  // Three more while it is open: counted, but no second complaint about rest.
  for (int i = 0; i < 3; ++i) complaints.RecordBedInsufficient(nullptr);
  EXPECT_EQ(OpenCount(), 1);
  EXPECT_EQ(Heard(SendType::PassengerComplaintCreated).size(), 1u);

  RestartGame();
  // The manager is fetched anew, as the reference taken before the restart is not used past that
  // point.
  EXPECT_EQ(Complaints().GetSatisfaction(), 90) << "records and score survive a restart";
  EXPECT_EQ(Errors(), 0);
}

TEST_F(PassengerComplaintMgrTest, SatisfactionFallsTenAComplaintAndSetsTheIncomeFactor) {
  // Each open complaint takes 10 off 100, down to 0 and no further, so 12 open ones score the same
  // as 10. The rows pin both sides of each change of factor: 80 still gives 1.1 and 70 gives 1.0,
  // then 40 still gives 1.0 and 30 gives 0.9.
  const struct {
    int open;
    int score;
    float factor;
  } cases[] = {{0, 100, 1.1f}, {2, 80, 1.1f}, {3, 70, 1.0f}, {6, 40, 1.0f},
               {7, 30, 0.9f},  {10, 0, 0.9f}, {12, 0, 0.9f}};
  // The seven cases use worlds 2 to 8 once each, so none starts from the records of another.
  int world = 2;
  for (const auto& [open, score, factor] : cases) {
    std::vector<PassengerComplaintRecord> records(static_cast<size_t>(open));
    Seed(world, records);
    // The field is read directly because GetSatisfaction also resolves complaints that nothing can
    // be bought against, which could change the score for these default records.
    EXPECT_EQ(Complaints().satisfaction, score) << open;
    EXPECT_FLOAT_EQ(Complaints().GetIncomeMultiplier(world), factor) << open;
    world = world == 8 ? 2 : world + 1;
  }
}

TEST_F(PassengerComplaintMgrTest, UnlockingALineResolvesItsComplaintsAndEachLaterLevelOneMore) {
  Seed(1, {Open(Kind::SleeperBedInsufficient, CarriageType::Sleeper, CarriageUpgradeType::Bed, 0, "", 3),
           Open(Kind::SleeperBedInsufficient, CarriageType::Sleeper, CarriageUpgradeType::Bed, 1, "1_2", 2),
           Open(Kind::RestSeatInsufficient, CarriageType::Sleeper, CarriageUpgradeType::Bed, 1, "1_1", 1)});
  messages.clear();
  SleeperLine("1_1").ForceUpgrade();  // 0 -> 1
  EXPECT_EQ(Heard(SendType::PassengerComplaintHandled).size(), 2u);
  // This is a copy, so it has to be fetched again after the second upgrade.
  auto records = Complaints().GetComplaintRecords();
  EXPECT_TRUE(records[2].IsHandled) << "the rest complaint aimed at this line";
  EXPECT_TRUE(records[0].IsHandled) << "none aimed at this line: the newest bed complaint goes";
  EXPECT_FALSE(records[1].IsHandled) << "one bed complaint a level";
  SleeperLine("1_1").ForceUpgrade();  // 1 -> 2: no unlock any more, but one more bed complaint goes
  records = Complaints().GetComplaintRecords();
  EXPECT_TRUE(std::ranges::all_of(records, &PassengerComplaintRecord::IsHandled));
  EXPECT_EQ(Complaints().GetSatisfaction(), 100);
}

TEST_F(PassengerComplaintMgrTest, AComplaintNothingCanBeBoughtAgainstVanishesWhenRead) {
  // The washrooms are not bought, so no toilet can be upgraded; a bar seat complaint can still be helped.
  Seed(1, {Open(Kind::ToiletUpgradeInsufficient, CarriageType::Toilet, CarriageUpgradeType::WC),
           Open(Kind::BarSeatInsufficient, CarriageType::Bar, CarriageUpgradeType::Stools)});
  // Two open complaints would score 80. Reading the score first resolves the toilet complaint,
  // which leaves one open and gives 90.
  EXPECT_EQ(Complaints().GetSatisfaction(), 90);
  const auto records = Complaints().GetComplaintRecords();
  EXPECT_TRUE(records[0].IsHandled);
  EXPECT_FALSE(records[1].IsHandled);

  // Buying the bar resolves the seat complaint, which named no line.
  World().Carriages(CarriageType::Bar)[0]->Unlock();
  EXPECT_EQ(Complaints().GetSatisfaction(), 100);
}

TEST_F(PassengerComplaintMgrTest, OnlyTheNewestFifteenOpenAndTenHandledAreKept) {
  std::vector<PassengerComplaintRecord> records;
  // The record with time 1 stands sixth in the list while the others run from 1000 to 1015, so it
  // is dropped for its time and not for its place.
  for (int i = 0; i < 16; ++i)
    records.push_back(
        Open(Kind::BarSeatInsufficient, CarriageType::Bar, CarriageUpgradeType::Stools, 0, "", i == 5 ? 1 : 1000 + i));
  for (int i = 0; i < 11; ++i) {
    // Handled records have times 500 to 510, older than nearly all the open ones, and still ten of
    // them stay, because the two caps are applied apart.
    records.push_back(Open(Kind::BarSeatInsufficient, CarriageType::Bar, CarriageUpgradeType::Stools, 0, "", 500 + i));
    records.back().IsHandled = true;
  }
  Seed(1, records);
  const auto kept = Complaints().GetComplaintRecords();
  EXPECT_EQ(std::ranges::count(kept, false, &PassengerComplaintRecord::IsHandled), 15);
  EXPECT_EQ(std::ranges::count(kept, true, &PassengerComplaintRecord::IsHandled), 10);
  EXPECT_EQ(std::ranges::count(kept, 1, &PassengerComplaintRecord::CreateDayTime), 0) << "the oldest open one went";
  EXPECT_EQ(std::ranges::count(kept, 500, &PassengerComplaintRecord::CreateDayTime), 0) << "the oldest handled one";
  // The save holds 15 + 10 records as well, so loading writes the shortened list back and does not
  // just trim it in memory.
  EXPECT_EQ(LocalSave::GetList<PassengerComplaintRecord>("PASSENGER_COMPLAINT_RECORDS_W1").size(), 25u);
}

// A hand-written save of any length is held to the caps at once: the newest by the clock stay and, of equal times,
// those higher up the list (the newer).
TEST_F(PassengerComplaintMgrTest, AHugeSavedListKeepsTheNewestFifteenOpenAndTenHandled) {
  constexpr int kSaved = 20000;
  std::vector<PassengerComplaintRecord> records;
  for (int i = 0; i < kSaved; ++i) {
    // Times repeat every 100 records, so each is shared by 200 of them and the place in the list
    // has to decide. Even times belong to open records and odd ones to handled records.
    records.push_back(Open(Kind::BarSeatInsufficient, CarriageType::Bar, CarriageUpgradeType::Stools, 0, "", i % 100));
    // Equal times would give equal ids, so the index is used to tell the records apart.
    records.back().ComplaintId = fmt::format("{:032}", i);
    records.back().IsHandled = i % 2 == 1;
  }
  Seed(1, records);
  // The latest open time, 98, is held by records 98, 198, ...; the latest handled, 99, by 99, 199, ...
  std::vector<std::string> expected;
  // These loops give 15 ids, 98 to 1498, and 10 ids, 99 to 999.
  for (int i = 98; i < 1500; i += 100) expected.push_back(fmt::format("{:032}", i));
  for (int i = 99; i < 1000; i += 100) expected.push_back(fmt::format("{:032}", i));
  // Both lists are sorted before they are compared, so the order in which the manager keeps its
  // records is left open here.
  std::ranges::sort(expected);
  std::vector<std::string> kept;
  for (const auto& record : Complaints().GetComplaintRecords()) kept.push_back(record.ComplaintId);
  std::ranges::sort(kept);
  EXPECT_EQ(kept, expected);
  EXPECT_EQ(LocalSave::GetList<PassengerComplaintRecord>("PASSENGER_COMPLAINT_RECORDS_W1").size(), 25u);
}

// The fault: a hand-written list repeating one kind's counter was kept whole and written again at every counted
// shortage, a frame of its own each time.
TEST_F(PassengerComplaintMgrTest, ASavedListKeepsTheFirstCounterOfEachKind) {
  std::vector<PassengerComplaintCounter> counters(20000, {Kind::SleeperBedInsufficient, 1});
  // The first counter gets a 2 so that it can be told from its 19999 repeats. The other kind at
  // the very end shows that the list is read to its end.
  counters.front().PendingEventCount = 2;
  counters.push_back({Kind::BarSeatInsufficient, 1});
  LocalSave::SetList("PASSENGER_COMPLAINT_COUNTERS_W1", counters);
  // No complaints are needed; this is done to load world 1, which cuts the counters down and saves
  // them.
  Seed(1, {});
  const auto saved = LocalSave::GetList<PassengerComplaintCounter>("PASSENGER_COMPLAINT_COUNTERS_W1");
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].ComplaintType, Kind::SleeperBedInsufficient);
  EXPECT_EQ(saved[0].PendingEventCount, 2) << "the first of the kind counts";
  EXPECT_EQ(saved[1].ComplaintType, Kind::BarSeatInsufficient);
}

TEST_F(PassengerComplaintMgrTest, ASlowCleaningComplainsUntilACleanerIsHired) {
  Complaints().RecordCleanerWorkDuration(20, 30);
  EXPECT_EQ(OpenCount(), 0) << "in time";
  // The first number is the time taken and the second the time allowed. One cleaning over the
  // limit complains at once, without the count of three that shortages need.
  Complaints().RecordCleanerWorkDuration(50, 30);
  ASSERT_EQ(OpenCount(), 1);
  const auto record = Complaints().GetComplaintRecords()[0];
  EXPECT_EQ(record.CarriageType, CarriageType::Waiter);
  EXPECT_EQ(record.TargetUpgradeType, CarriageUpgradeType::CleaningStick);
  EXPECT_EQ(record.TargetCarriageSID, 0);
  // The manager learns of the new cleaner through this message; the test makes no direct call to
  // it.
  framework::Send::SendMsg(SendType::CleanerNumUp);
  EXPECT_EQ(OpenCount(), 0);
}

TEST_F(PassengerComplaintMgrTest, ResetEmptiesEveryWorld) {
  // World 3 is seeded before world 1, so at the reset it is not the loaded world and its records
  // have to be emptied in the save.
  Seed(3, {Open(Kind::BarSeatInsufficient, CarriageType::Bar, CarriageUpgradeType::Stools)});
  Seed(1, {Open(Kind::BarSeatInsufficient, CarriageType::Bar, CarriageUpgradeType::Stools)});
  // Leaves a single counted shortage behind, so that there is a counter to empty too.
  Complaints().RecordBedInsufficient(nullptr);
  Complaints().Reset();
  for (int world = 1; world <= 9; ++world) {
    EXPECT_TRUE(
        LocalSave::GetList<PassengerComplaintRecord>(fmt::format("PASSENGER_COMPLAINT_RECORDS_W{}", world)).empty());
    EXPECT_TRUE(
        LocalSave::GetList<PassengerComplaintCounter>(fmt::format("PASSENGER_COMPLAINT_COUNTERS_W{}", world)).empty());
    // The default asked for is 0, so a missing key would fail here: the reset must write the full
    // score of 100 for every world, including those that were never seeded.
    EXPECT_EQ(LocalSave::GetInt(fmt::format("PASSENGER_COMPLAINT_SATISFACTION_W{}", world), 0), 100);
  }
  EXPECT_EQ(Complaints().GetSatisfaction(), 100);
}

}  // namespace
}  // namespace game
