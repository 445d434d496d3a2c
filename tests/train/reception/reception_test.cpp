/*
 * Exercises the reception queue: how desks are ordered, who gets which slot, how a queue moves up,
 * and what a check-in or a chat pays. The fixture starts the game on the shipped tables and opens
 * the attendant lines, then MakeReception builds a carriage with its desks and hands it the line
 * data through Init. Some tests enter through GetQueueData, which reorders the building's desks
 * before it gives out a slot, while others work on one desk directly. Because the reordering
 * changes Equipments itself, a position in that list does not identify a desk once passengers have
 * joined; Index does.
 */
#include <string>
#include <vector>

#include "../train_test.h"
#include "agents/passengers/new_customer_view.h"
#include "engine/core/scene.h"
#include "train/equipment/equipment_base.h"
#include "train/equipment/path_point_node.h"
#include "train/reception/equipment_register.h"
#include "train/reception/special_building_base.h"

namespace game {
namespace {

using framework::CarriageType;
using framework::CarriageUpgradeType;
using framework::SendType;

class ReceptionTest : public testing::TrainTest {
 protected:
  // Small enough to fill a desk by hand: three passengers take all its places, and a full queue
  // reads as three names.
  static constexpr int kSlots = 3;

  // Start has to run first, since the carriage data comes from the managers it sets up. Level 1 on
  // each attendant line opens the desks; a line at level 0 keeps its desk closed, as the
  // closed-desk test shows.
  ReceptionTest() {
    Start();
    for (auto* line : Reception().GetCarriageUpgradeInfo(CarriageUpgradeType::Attendant)) line->SetLevel(1);
  }

  // The lookup also fills in two output arguments, which are of no interest here and are dropped.
  // It takes the first reception entry without a check, so it relies on the shipped tables having
  // one.
  static CarriageInfo& Reception() {
    int bought = 0;
    CarriageInfo* next = nullptr;
    return *Carriages().GetCarriageInfoData(CarriageType::Reception, bought, next)[0];
  }
  static engine::Scene& Scene() { return engine::Engine::Current().scene(); }
  static engine::Object& Child(engine::Object& parent, std::string name) {
    engine::Object& child = Scene().Create(std::move(name));
    child.SetParent(&parent, false);
    return child;
  }

  // The reception carriage with one desk per attendant line, each with kSlots queue slots; desks are made in
  // reverse so that Init has to order them.
  SpecialBuildingBase& MakeReception() {
    engine::Object& carriage = Scene().Create("Reception");
    auto& building = carriage.Add<SpecialBuildingBase>();
    Child(carriage, "EnterPoint").Add<PathPointNode>();
    Child(carriage, "ExitPoint").Add<PathPointNode>();
    const int desks = static_cast<int>(Reception().GetCarriageUpgradeInfo(CarriageUpgradeType::Attendant).size());
    // With three attendant lines the desks are created as 2, 1, 0, so creation order alone would
    // give the wrong list. Each one carries its line's number in Index, which is what Order reads
    // back.
    for (int i = desks - 1; i >= 0; --i) {
      engine::Object& desk = Child(carriage, "Desk" + std::to_string(i));
      desk.Add<EquipmentRegister>().Index = i;
      desk.Add<PathPointNode>();
      engine::Object& points = Child(desk, "QueuePoints");
      for (int slot = 0; slot < kSlots; ++slot) Child(points, "Slot" + std::to_string(slot)).Add<PathPointNode>();
    }
    // Init comes last, when the desks, their slots and the enter and exit points are all in place
    // under the carriage.
    building.Init(&Reception());
    return building;
  }

  // The name matters: it is what Slots reports, so passengers compared in one test need different
  // names.
  static NewCustomerView& Passenger(const std::string& name) { return Scene().Create(name).Add<NewCustomerView>(); }
  // Who stands in each slot of a desk, by name ("" for a free slot).
  static std::vector<std::string> Slots(const SpecialEquipmentBase& desk) {
    std::vector<std::string> names;
    // Free slots are kept as empty names, so the result shows positions as well as people: {"A",
    // "C", ""} means the third place is free.
    for (const auto& slot : desk.QueueList) names.push_back(slot.Obj ? slot.Obj->name() : "");
    return names;
  }
  static std::vector<int> Order(const SpecialBuildingBase& building) {
    std::vector<int> order;
    for (const auto& desk : building.Equipments) order.push_back(desk->Index);
    return order;
  }
};

// Three desks go through fixed compare-and-swap pairs, which is not a stable sort. For queues 1,
// 1, 0 the first pair is equal and stays, then first and third swap, giving desks 2, 1, 0, where a
// stable sort would give 2, 0, 1. The expected orders pin this down, so replacing the procedure
// with a stable sort for three desks breaks the test.
TEST(SortByQueueLength, EqualQueuesKeepTheOrderTheFixedProcedureGives) {
  const struct {
    std::vector<int> queues;
    std::vector<int> order;  // positions of the desks after sorting
  } cases[] = {
      {{1}, {0}},
      {{1, 1}, {0, 1}},
      {{2, 1}, {1, 0}},
      {{1, 1, 0}, {2, 1, 0}},  // three desks: the first pair does not swap, then first and third do
      {{0, 0, 0}, {0, 1, 2}},
      {{2, 0, 1}, {1, 2, 0}},
      {{1, 0, 1, 0}, {1, 3, 0, 2}},  // four and more: equal queues keep their order
      {{3, 3, 1, 3, 0}, {4, 2, 0, 1, 3}},
  };
  for (const auto& [queues, order] : cases) {
    // Each case gets an engine of its own, so no desks are left over from the case before. The
    // host is declared first because the engine is built on it and must be destroyed before it.
    engine::FixedHost host(std::filesystem::temp_directory_path());
    engine::Engine engine(host);
    std::vector<engine::Handle<SpecialEquipmentBase>> desks;
    for (size_t i = 0; i < queues.size(); ++i) {
      auto& desk = engine.scene().Create("Desk").Add<SpecialEquipmentBase>();
      desk.Index = static_cast<int>(i);
      // Empty entries are enough, as the sort looks at how long a queue is and not at who stands
      // in it.
      for (int n = 0; n < queues[i]; ++n) desk.queue.emplace_back();
      desks.emplace_back(desk);
    }
    SortByQueueLength(desks);
    std::vector<int> got;
    for (const auto& desk : desks) got.push_back(desk->Index);
    EXPECT_EQ(got, order) << ::testing::PrintToString(queues);
  }
}

// The desks are sorted before the passenger is placed, so the order seen after a call reflects the
// queues as they were before that passenger joined. A therefore joins desk 0 and leaves the order
// at 0, 1, 2; only B's arrival moves desk 0 back.
TEST_F(ReceptionTest, DesksAreOrderedByIndexAndANewPassengerJoinsTheShortestQueue) {
  auto& building = MakeReception();
  ASSERT_EQ(Order(building), (std::vector<int>{0, 1, 2}));
  auto& a = Passenger("A");
  auto slot = building.GetQueueData(a);
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->Index, 0) << "the first passenger stands at the desk";
  EXPECT_EQ(slot->BelongObject.get(), building.Equipments[0].get());
  // Queues 1, 0, 0: the fixed pairs swap (first, second), then (second, third).
  building.GetQueueData(Passenger("B"));
  EXPECT_EQ(Order(building), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(building.Equipments[0]->GetQueueCount(), 1) << "B joined the desk now first";
  // Queues 1, 0, 1: only the first pair swaps, and the desks keep that order.
  building.GetQueueData(Passenger("C"));
  EXPECT_EQ(Order(building), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(building.Equipments[0]->GetQueueCount(), 1);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(ReceptionTest, AClosedDeskRefusesAndAFullReceptionGivesNone) {
  // Lowered before MakeReception, so the line is already at level 0 when Init receives the
  // carriage.
  Reception().GetCarriageUpgradeInfo(CarriageUpgradeType::Attendant)[0]->SetLevel(0);
  auto& building = MakeReception();
  // One desk is closed, so three desks leave two open with three slots each: six passengers find a
  // place and the seventh gets an empty result.
  const size_t open = building.Equipments.size() - 1;
  for (size_t i = 0; i < open * kSlots; ++i) {
    auto slot = building.GetQueueData(Passenger("P" + std::to_string(i)));
    ASSERT_TRUE(slot) << i;
    EXPECT_NE(slot->BelongObject->Index, 0) << "desk 0 is closed";
  }
  EXPECT_FALSE(building.GetQueueData(Passenger("Late")));
  int queued = 0;
  for (const auto& desk : building.Equipments) queued += desk->GetQueueCount();
  EXPECT_EQ(queued, static_cast<int>(open) * kSlots);
}

TEST_F(ReceptionTest, LeavingFromTheMiddleTakesOutOnlyThatPassenger) {
  auto& building = MakeReception();
  SpecialEquipmentBase& desk = *building.Equipments[0];
  auto& a = Passenger("A");
  auto& b = Passenger("B");
  auto& c = Passenger("C");
  // Joining the desk directly skips the building's choice of the shortest queue, so all three
  // stand at the same desk in slots 0, 1 and 2.
  for (auto* p : {&a, &b, &c}) ASSERT_TRUE(desk.EnqueueData(*p));
  desk.LeaveQueue(b);
  EXPECT_EQ(Slots(desk), (std::vector<std::string>{"A", "C", ""}));
  // The passenger keeps its own record of its slot, and the desk has to update it when the queue
  // closes up; otherwise C would still believe it stands in slot 2.
  ASSERT_TRUE(c.queueData);
  EXPECT_EQ(c.queueData->Index, 1) << "C was told it moved up";
  desk.LeaveQueue(b);  // gone already: nothing
  EXPECT_EQ(desk.GetQueueCount(), 2);
}

TEST_F(ReceptionTest, OnlyTheHeadsReleaseMovesTheQueue) {
  auto& building = MakeReception();
  SpecialEquipmentBase& desk = *building.Equipments[0];
  auto& chatter = Passenger("Chatter");
  // Releasing a desk nobody has taken or queued at must be harmless and leave no user behind.
  desk.SetUse(false, chatter);  // an empty queue: nothing moves
  EXPECT_EQ(desk.newCustomerView.get(), nullptr);

  auto& a = Passenger("A");
  auto& b = Passenger("B");
  auto& c = Passenger("C");
  for (auto* p : {&a, &b, &c}) desk.EnqueueData(*p);
  // The chatter uses the desk without standing in its queue. Its release frees the desk but must
  // not count as the head being served, or A would lose the first place.
  desk.SetUse(true, chatter);
  EXPECT_TRUE(desk.isRegist(chatter));
  desk.SetUse(false, chatter);
  EXPECT_FALSE(desk.IsUsing());
  EXPECT_EQ(Slots(desk), (std::vector<std::string>{"A", "B", "C"})) << "a chat at the desk keeps everyone's place";

  // A is both user and head of the queue, so this release takes A out, and B and C each move up
  // one slot.
  desk.SetUse(true, a);
  desk.SetUse(false, a);
  EXPECT_EQ(Slots(desk), (std::vector<std::string>{"B", "C", ""}));
  EXPECT_EQ(b.queueData->Index, 0);
  EXPECT_EQ(c.queueData->Index, 1);
}

TEST_F(ReceptionTest, ACheckInPaysAndIsAnnouncedOnceAChatOnlyPays) {
  auto& building = MakeReception();
  auto& desk = dynamic_cast<EquipmentRegister&>(*building.Equipments[0]);
  auto& a = Passenger("A");
  desk.EnqueueData(a);
  desk.SetUse(true, a);
  bool finished = false;
  // Read before the action starts, so that the difference is the payment whenever it is made.
  const double before = Wallet().GetCoin();
  desk.DoAction(a, [&] { finished = true; });
  EXPECT_EQ(Heard(SendType::DoRegister).size(), 1u);
  // The extra 0.2 seconds lets the frame that completes the action fall inside the run.
  RunFor(desk.Data->Duration() + 0.2);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(desk.IsUsing());
  EXPECT_EQ(desk.GetQueueCount(), 0);
  EXPECT_EQ(Heard(SendType::FinishRegister).size(), 1u);
  const double paid = Wallet().GetCoin() - before;
  EXPECT_GT(paid, 0);

  auto& chatter = Passenger("Chatter");
  ASSERT_EQ(building.RandomGetHasUnlockEquip(), building.Equipments[0].get());
  desk.SetUse(true, chatter);
  desk.DoSmallTalk(chatter, nullptr);
  RunFor(desk.Data->Duration() + 0.2);
  // Heard returns messages since the start of the test, so a count still at one means the chat
  // added none.
  EXPECT_EQ(Heard(SendType::FinishRegister).size(), 1u) << "a chat is no check-in";
  // The balance is measured from before the check-in, so twice the payment means the chat earned
  // the same amount again.
  EXPECT_NEAR(Wallet().GetCoin() - before, 2 * paid, 1e-6);
}

TEST_F(ReceptionTest, ABusyDeskIsFreedWhenTheCleanersFinish) {
  auto& building = MakeReception();
  SpecialEquipmentBase& desk = *building.Equipments[0];
  // The passenger takes the desk without queueing, which leaves it in use with no action running
  // that would release it. The cleaners' message has to free it at once, as no frame is run before
  // the check, and the desk notes the unexpected state as information, not as an error.
  desk.SetUse(true, Passenger("A"));
  framework::Send::SendMsg(SendType::CleanerOverEvent);
  EXPECT_FALSE(desk.IsUsing());
  EXPECT_EQ(Logged(engine::LogLevel::Info, "不应该处于使用中状态"), 1);
}

TEST_F(ReceptionTest, ASlotStepsUpOnlyIntoAFreeSlotAndTheFrontSlotHasNoNext) {
  auto& building = MakeReception();
  SpecialEquipmentBase& desk = *building.Equipments[0];
  auto& a = Passenger("A");
  auto& b = Passenger("B");
  desk.EnqueueData(a);
  // This is a copy of the slot data, yet its answer changes from false to true once A's place is
  // emptied, so it depends on the desk's current queue and not on a state saved in the copy.
  const QueueData second = *desk.EnqueueData(b);
  EXPECT_FALSE(second.CanGo2Next()) << "A stands in front";
  desk.QueueList[0].Obj.reset();
  EXPECT_TRUE(second.CanGo2Next());
  // Asking for the next slot also claims it: B stands in slot 0 afterwards.
  const auto front = second.GetNextQueue(b.object());
  ASSERT_TRUE(front);
  EXPECT_EQ(front->Index, 0);
  EXPECT_EQ(Slots(desk)[0], "B");

  EXPECT_FALSE(front->CanGo2Next());
  EXPECT_FALSE(front->GetNextQueue(b.object()));
  // Trying to step past the front slot logs one error across the two calls above, besides giving
  // no slot.
  EXPECT_EQ(Errors(), 1);
}

TEST_F(ReceptionTest, AHiddenDeskGrowsIntoViewAndAShownOneStaysAsItIs) {
  auto& building = MakeReception();
  SpecialEquipmentBase& hidden = *building.Equipments[0];
  hidden.object().SetActive(false);
  hidden.DoUnlock();
  EXPECT_TRUE(hidden.object().activeSelf());
  // Checked before any frame runs: the desk is active at once but starts at scale zero, then grows
  // to full size.
  EXPECT_EQ(hidden.transform().localScale(), engine::vec3{0});
  RunFor(EquipmentBase::kUnlockGrowSeconds * 1.5f);
  EXPECT_EQ(hidden.transform().localScale(), engine::vec3{1});

  SpecialEquipmentBase& shown = *building.Equipments[1];
  // The scale is checked straight after the call, so a desk already in view must not be set back
  // to zero even for a moment.
  shown.DoUnlock();
  EXPECT_EQ(shown.transform().localScale(), engine::vec3{1});
}

}  // namespace
}  // namespace game
