/*
 * Drives a built train and checks where its carriages stand along the track, which carriage, bed
 * or rubbish slot is handed out, when walls give way and when the preview of the next upgrade
 * shows. The train is built first in each test, in its body or in its fixture's constructor. A
 * test then unlocks something, sends a message or calls the layout, and reads the views. Slots and
 * links change at once, while glides and the path refresh need frames to run.
 */
#include "layout_test.h"

#include "agents/passengers/new_customer_view.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/upgrade/carriage_upgrade_view.h"
#include "train/upgrade/new_carriage_upgrade_view.h"

namespace game::testing {
namespace {
using framework::CarriageType;
using framework::SendType;

TEST_F(LayoutTest, PlacesTheTrainBehindTheLocomotiveBySlotAndModel) {
  // Distances are along the track. In each row the first carriage stands one spacing behind the
  // reception, as in 146.5 + 20 = 166.5, and the length is three spacings, 60 for world 2. World 3
  // repeats the numbers of world 1 to show that the wider spacing does not stick.
  const struct {
    int world;
    float reception, firstCarriage, spacing;
  } cases[] = {{1, 142.5f, 158.5f, 16}, {2, 146.5f, 166.5f, 20}, {3, 142.5f, 158.5f, 16}};
  Build();
  for (const auto& [world, reception, firstCarriage, spacing] : cases) {
    WorldMgr::Instance().CurWorldIndex = world;
    framework::Send::SendMsg(SendType::WorldChange_View, {world});
    // Between worlds 1 and 2 the dining car's place moves by 12, from 174.5 to 186.5. A glide at
    // 20 a second would cover 2 in this time, so a world change must place carriages directly.
    Frames(0.1);
    EXPECT_NEAR(DistanceOf(*Layout().trainHand), NewCarriageViewMgr::StartPos, 1e-3) << world;
    EXPECT_NEAR(DistanceOf(Layout().GetRegisterCarriageView()->object()), reception, 1e-3) << world;
    EXPECT_NEAR(DistanceOf(View(CarriageType::Sleeper).object()), firstCarriage, 1e-3) << world;
    EXPECT_NEAR(DistanceOf(View(CarriageType::Dining).object()), firstCarriage + spacing, 1e-3) << world;
    EXPECT_FLOAT_EQ(Layout().MaxTruckLength, 3 * spacing) << world;
  }
}

TEST_F(LayoutTest, AnUnlockSlotsTheCarriageInAndGlidesThoseBehindThenRefreshesPathsOnce) {
  Build();
  NewCarriageView& dining = View(CarriageType::Dining);
  const double unlockedAt = Eng().time().time();
  // The new sleeper joins the others of its type, ahead of the dining car. It takes the dining
  // car's slot at 174.5, which sends that car one spacing back to 190.5.
  CarriageOf(CarriageType::Sleeper, 1).Unlock();

  NewCarriageView& second = View(CarriageType::Sleeper, 1);
  EXPECT_NEAR(DistanceOf(second.object()), 174.5f, 1e-3) << "placed at once in its slot";
  EXPECT_EQ(View(CarriageType::Sleeper).NextBuilding.get(), &second);
  EXPECT_EQ(second.NextBuilding.get(), &dining);
  ASSERT_EQ(Heard(SendType::CameraFocus).size(), 1u);
  EXPECT_EQ(Heard(SendType::CameraFocus)[0].numbers.back(), NewCarriageViewMgr::kNewCarriageZoom);

  Frames(0.4);
  // After 0.4 seconds at 20 a second the car has covered about 8 of its 16. The bounds rule out
  // both a car that has not moved and one that has jumped to its goal.
  const float midway = DistanceOf(dining.object());
  EXPECT_GT(midway, 175.5f);
  EXPECT_LT(midway, 189.5f) << "the dining car glides, at 20 a second";
  // The reception stands ahead of the new slot, so it must not move.
  EXPECT_NEAR(DistanceOf(Layout().GetRegisterCarriageView()->object()), 142.5f, 1e-3);

  ASSERT_TRUE(WaitFor([&] { return !Heard(SendType::RefreshPath).empty(); }, 5));
  EXPECT_GE(Eng().time().time() - unlockedAt, NewCarriageViewMgr::kRefreshPathDelay);
  EXPECT_NEAR(DistanceOf(dining.object()), 190.5f, 1e-3);
  // Two more seconds give a repeated refresh the time to show itself; the count must stay at one.
  Frames(2);
  EXPECT_EQ(Heard(SendType::RefreshPath).size(), 1u);
}

TEST_F(LayoutTest, TheUnlockEffectPlaysWhenTheCameraHasArrived) {
  Build();
  CarriageOf(CarriageType::SleeperPlus).Unlock();
  NewCarriageView& made = View(CarriageType::SleeperPlus);
  EXPECT_FALSE(made.UnlockFX->isEmitting());
  // This message stands for the camera's arrival. It starts the effect and also clears the
  // remembered view, so a later arrival has no carriage left to play it for.
  framework::Send::SendMsg(SendType::OnCameraFocusOver);
  EXPECT_TRUE(made.UnlockFX->isEmitting());
  EXPECT_FALSE(Layout().NewCreatCarriageView);
}

TEST_F(LayoutTest, GlidesFasterWhileTheLaneChanges) {
  Build();
  engine::Object& probe = Eng().scene().Create("Probe");
  for (const float moveAnim : {0.0f, 0.5f}) {
    Eng().Frame();
    // Set after the frame, so that nothing run in the frame can change it before UpdatePos reads
    // it. The frame itself supplies the deltaTime that the step is measured against.
    Lanes().MoveAnim = moveAnim;
    engine::SplineSample goal;
    // The goal is far enough away that one step can't reach it, so the distance covered is the
    // speed times the frame's time. The probe moves towards negative z, hence the minus sign
    // below.
    goal.position = {0, 0, -100};
    probe.transform().SetPosition({0, 0, 0});
    NewCarriageViewMgr::UpdatePos(probe.transform(), goal);
    const float speed = moveAnim > 0 ? 25 : 20;
    EXPECT_NEAR(-probe.transform().position().z, speed * Eng().time().deltaTime(), 1e-4) << moveAnim;
  }
  Lanes().MoveAnim = 0;
}

TEST_F(LayoutTest, NearestCarriageIsTheLaterOneHalfwayAndNeverTheReception) {
  Build();
  const float sleeperZ = View(CarriageType::Sleeper).transform().position().z;
  const float diningZ = View(CarriageType::Dining).transform().position().z;
  EXPECT_EQ(Layout().NearestCarriageView({0, 0, (sleeperZ + diningZ) / 2}), &View(CarriageType::Dining));
  // The point lies beyond the sleeper on the reception's side, where the reception would be nearer
  // if it took part in the search.
  EXPECT_EQ(Layout().NearestCarriageView({0, 0, sleeperZ + 30}), &View(CarriageType::Sleeper));
}

TEST_F(LayoutTest, UsableCarriageIsTheFirstWithRoomElseTheFirstAndNoneIsLogged) {
  Build();
  CarriageOf(CarriageType::Sleeper, 1).Unlock();
  NewCarriageView& first = View(CarriageType::Sleeper);
  NewCarriageView& second = View(CarriageType::Sleeper, 1);
  FillAll(first);
  OpenPieces(second);
  EXPECT_EQ(Layout().GetCanUseCarriage(CarriageType::Sleeper), &second);
  FillAll(second);
  // With both sleepers full the first is still returned, so a result other than null does not
  // promise a free piece. Null means that the train has no carriage of the type.
  EXPECT_EQ(Layout().GetCanUseCarriage(CarriageType::Sleeper), &first);

  EXPECT_EQ(Layout().GetCanUseCarriage(CarriageType::Cinema), nullptr);
  EXPECT_EQ(Logged(engine::LogLevel::Info, "Carriage is null: Cinema"), 1);
  EXPECT_EQ(Layout().GetCarriageViews(CarriageType::Cinema), nullptr);
}

// Starts with all pieces taken in the sleeper, the sleeper plus and the lobby. Each test then
// frees or holds just the beds it is about, so there is no doubt which one should be picked. The
// two extra carriages are unlocked first because their views are needed to fill them.
class BedTest : public LayoutTest {
 protected:
  BedTest() {
    Build();
    CarriageOf(CarriageType::SleeperPlus).Unlock();
    CarriageOf(CarriageType::Lobby).Unlock();
    for (CarriageType type : {CarriageType::Sleeper, CarriageType::SleeperPlus, CarriageType::Lobby})
      FillAll(View(type));
  }
  static NewCustomerView& Passenger() { return Eng().scene().Create("Passenger").Add<NewCustomerView>(); }
};

TEST_F(BedTest, APassengerTakesASleeperPlusBedOnceTheSleepersAreFull) {
  EquipmentSleep& free = Bed(View(CarriageType::SleeperPlus), 2);
  free.SetUse(false);
  NewCustomerView& passenger = Passenger();
  // SetBed returns false when it has found a bed and true when none is left. The count of received
  // customers rises only in the first case.
  EXPECT_FALSE(Layout().SetBed(passenger));
  EXPECT_EQ(passenger.sleepEquip.get(), &free);
  EXPECT_TRUE(free.IsUsing());
  EXPECT_EQ(Layout().CustomersAlreadyReceived, 1);

  EXPECT_TRUE(Layout().SetBed(Passenger())) << "nothing left";
  EXPECT_EQ(Layout().CustomersAlreadyReceived, 1);
}

TEST_F(BedTest, AVipPrefersSleeperPlusThenTheLastFreeSleeperBed) {
  Bed(View(CarriageType::Sleeper), 0).SetUse(false);
  Bed(View(CarriageType::Sleeper), 1).SetUse(false);
  Bed(View(CarriageType::SleeperPlus), 3).SetUse(false);
  NewCustomerView& first = Passenger();
  NewCustomerView& second = Passenger();
  // The bed in the sleeper plus wins although two sleeper beds are free. For the second VIP the
  // sleeper is searched from the back, which gives bed 1 and not bed 0.
  EXPECT_FALSE(Layout().SetBedForce(first));
  EXPECT_EQ(first.sleepEquip.get(), &Bed(View(CarriageType::SleeperPlus), 3));
  EXPECT_FALSE(Layout().SetBedForce(second));
  EXPECT_EQ(second.sleepEquip.get(), &Bed(View(CarriageType::Sleeper), 1));
}

TEST_F(BedTest, AVipTakesTheFirstHeldBedWhenEveryBedIsTaken) {
  // As with SetBed, true means failure: all beds are taken and no held bed can be given away.
  EXPECT_TRUE(Layout().SetBedForce(Passenger())) << "nothing held";
  EquipmentSleep& held = Bed(View(CarriageType::Sleeper), 0);
  EquipmentSleep& later = Bed(View(CarriageType::Sleeper), 1);
  // Held beds are kept in the order they were logged in, and the VIP gets the oldest.
  Layout().LogInPreSetBed(held);
  Layout().LogInPreSetBed(later);

  NewCustomerView& vip = Passenger();
  EXPECT_FALSE(Layout().SetBedForce(vip));
  EXPECT_EQ(vip.sleepEquip.get(), &held);
  EXPECT_TRUE(held.IsUsing());
  // Taking a held bed strikes it from the list but does not raise the count, unlike a bed given by
  // SetBed.
  EXPECT_EQ(Layout().CustomersAlreadyReceived, 0);
  ASSERT_EQ(Layout().InRegistration.size(), 1u);
  EXPECT_EQ(Layout().InRegistration[0].get(), &later);
  Layout().LogOutPreSetBed(later);
  EXPECT_TRUE(Layout().NoInPreRegistBed());
}

TEST_F(BedTest, OnlySleeperBedsCountAsEmptyAndStationEntryFreesEverything) {
  // A free lobby piece must not make the train look as if it had a bed to offer.
  Bed(View(CarriageType::Lobby), 0).SetUse(false);
  EXPECT_FALSE(Layout().HasEmptyBed());
  Layout().LogInPreSetBed(Bed(View(CarriageType::Sleeper), 0));
  // Entering a station frees the taken beds and also empties the list of held ones.
  framework::Send::SendMsg(SendType::EnterStation);
  EXPECT_TRUE(Layout().HasEmptyBed());
  EXPECT_TRUE(Layout().NoInPreRegistBed());
}

TEST_F(LayoutTest, APooledCarriageLeadsNowhereOnceParked) {
  Build();
  CarriageOf(CarriageType::SleeperPlus).Unlock();
  NewCarriageView& dining = View(CarriageType::Dining);
  // Makes sure the dining car has a carriage behind it before the change, so that a link left over
  // from the old train could show up in the new one.
  ASSERT_TRUE(dining.NextBuilding);
  // A fresh world of the same model: the parked views come back for its shorter train.
  WorldMgr::Instance().CurWorldIndex = 4;
  framework::Send::SendMsg(SendType::WorldChange_View, {4});
  NewCarriageView& last = *Layout().CarriageViewList().back();
  EXPECT_FALSE(last.NextBuilding) << "the end of the new train leads nowhere";
  EXPECT_FALSE(Layout().CarriageViewList().front()->PreBuilding);
  for (const auto& view : Layout().CarriageViewList()) EXPECT_TRUE(view->object().activeInHierarchy());
}

// --- rubbish

class RubbishTest : public LayoutTest {
 protected:
  RubbishTest() { Build(); }
  static NewCarriageView& Carriage() { return View(CarriageType::Dining); }
  // The slots are the children of the carriage's "Rubbish" object; the tests below compare by
  // child index.
  static engine::vec3 SlotPosition(int i) {
    return Carriage().object().Find("Rubbish")->child(static_cast<size_t>(i)).transform().position();
  }
};

TEST_F(RubbishTest, DropsFillTheNearestFreeSlotAndTheLaterOfTwoAtOneDistance) {
  NewCarriageView& carriage = Carriage();
  ASSERT_EQ(carriage.RubbishPosNum(), 3);
  // The point is as far from slot 0 as from slot 1, and the later one, 1, must be taken.
  const engine::vec3 halfway = (SlotPosition(0) + SlotPosition(1)) * 0.5f;
  carriage.AddRubbish(halfway, nullptr);
  ASSERT_EQ(carriage.RubbishNum(), 1);
  EXPECT_EQ(&carriage.UseRubbishList[0]->object(), &carriage.object().Find("Rubbish")->child(1));
  EXPECT_EQ(carriage.RubbishPosNum(), 2);

  carriage.waitRubbishList[0]->BeClearingBook = true;  // slot 0, booked by a cleaner
  // Slot 0 is the nearest but booked and slot 1 is filled, so the drop goes to slot 2. The drop
  // after it finds no slot and is discarded without changing the count.
  carriage.AddRubbish(SlotPosition(0), nullptr);
  EXPECT_EQ(&carriage.UseRubbishList[1]->object(), &carriage.object().Find("Rubbish")->child(2));
  carriage.AddRubbish(SlotPosition(0), nullptr);
  EXPECT_EQ(carriage.RubbishNum(), 2) << "only a booked slot is left";
}

TEST_F(RubbishTest, TheNearestUnclaimedRubbishIsHandedOutAndClearingFreesItsSlot) {
  NewCarriageView& carriage = Carriage();
  for (int i = 0; i < 3; ++i) carriage.AddRubbish(SlotPosition(i), nullptr);
  RubbishProxy* nearest = carriage.GetRubbish(SlotPosition(0));
  ASSERT_NE(nearest, nullptr);
  EXPECT_EQ(&nearest->object(), &carriage.object().Find("Rubbish")->child(0));
  // A booked piece stays in use but is no longer offered, so the same question now gives slot 1.
  nearest->BeClearingBook = true;
  EXPECT_EQ(&carriage.GetRubbish(SlotPosition(0))->object(), &carriage.object().Find("Rubbish")->child(1));

  EXPECT_TRUE(carriage.HasUsingRubbish(nearest));
  carriage.RemoveRubbish(nearest);
  EXPECT_FALSE(carriage.HasUsingRubbish(nearest));
  EXPECT_EQ(carriage.RubbishPosNum(), 1);
  EXPECT_EQ(Heard(SendType::ClearOneRubbish).size(), 1u);
  // Removing the same piece again must not list its slot twice, or two drops could land on it. One
  // slot stays free while two are in use.
  carriage.RemoveRubbish(nearest);
  EXPECT_EQ(carriage.RubbishPosNum(), 1) << "a slot is freed once";
}

// A kind of rubbish that lies on a slot beside the slot's own proxy, as a lost item does.
class OtherRubbish : public RubbishProxy {};

TEST_F(RubbishTest, ClearingRubbishOfAnotherKindFreesTheSlotsOwnProxy) {
  NewCarriageView& carriage = Carriage();
  RubbishProxy& slot = *carriage.waitRubbishList[0];
  auto& other = slot.object().Add<OtherRubbish>();
  // Builds by hand the state in which another kind of rubbish lies on slot 0: the slot's own proxy
  // leaves the free list and the other one is listed as in use.
  std::erase_if(carriage.waitRubbishList, [&](const auto& free) { return free.get() == &slot; });
  carriage.UseRubbishList.emplace_back(&other);
  carriage.RemoveRubbish(&other);
  EXPECT_EQ(carriage.RubbishNum(), 0);
  ASSERT_EQ(carriage.RubbishPosNum(), 3);
  // What returns to the free list is the slot's own proxy, not the one removed. Both sit on the
  // same object.
  EXPECT_EQ(carriage.waitRubbishList.back().get(), &slot);
}

TEST_F(RubbishTest, TheCleaningBarOpensAtZeroAndFillsByPieces) {
  NewCarriageView& carriage = Carriage();
  carriage.OpenClearUI();
  EXPECT_FALSE(carriage.clearUI->activeSelf()) << "nothing to clean";
  for (int i = 0; i < 3; ++i) carriage.AddRubbish(SlotPosition(i), nullptr);
  carriage.OpenClearUI();
  ASSERT_TRUE(carriage.clearUI->activeSelf());
  EXPECT_FLOAT_EQ(carriage.Slider->fillAmount, 0);
  const float goals[] = {1.0f / 3, 2.0f / 3, 1};
  for (float goal : goals) {
    // The list shrinks with each removal, so the front is a different piece each time. The goal is
    // the share cleared of the three pieces present at opening, and it changes at once.
    carriage.RemoveRubbish(carriage.UseRubbishList.front().get());
    EXPECT_FLOAT_EQ(carriage.SliderProxy.Goal, goal);
  }
  Frames(0.1);
  EXPECT_FALSE(carriage.clearUI->activeSelf()) << "closed while the cleaners are not at work";
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {
using framework::CarriageType;
using framework::SendType;

TEST_F(LayoutTest, WallsGiveWayOnlyAsFarAsTheCameraNeeds) {
  Build();
  NewCarriageView& seen = View(CarriageType::Sleeper);
  NewCarriageView& below = View(CarriageType::Dining);
  // Over the sleeper, as the camera rests: the dining car lies under the bottom of the picture.
  const engine::vec3 look = seen.transform().position();
  // The camera is placed before the message, because the walls are chosen from its view and the
  // checks follow without a frame in between.
  CameraTransform().SetPosition(look + CameraMgr::FocusLocalPos);
  CameraTransform().LookAt(look);
  auto shown = [](NewCarriageView& view) {
    return std::pair{view.Walls[0]->activeSelf(), view.Walls[1]->activeSelf()};
  };
  framework::Send::SendMsg(SendType::HiddenWall, {false});
  // The pair gives walls 0 and 1 in that order. The carriage in the middle of the picture loses
  // wall 0 alone, while the one below the picture loses both.
  EXPECT_EQ(shown(seen), std::pair(false, true));
  EXPECT_EQ(shown(below), std::pair(false, false));
  framework::Send::SendMsg(SendType::HiddenWall, {true});
  EXPECT_EQ(shown(below), std::pair(true, true));
}

TEST_F(LayoutTest, AnUpgradeOfACarriageNotOnTheTrainIsLoggedByItsType) {
  Build();
  // The bar was not unlocked, so the model has it but the train has no view for it. An upgrade
  // message logs its type, and a direct lookup logs its SID.
  CarriageInfo& parked = CarriageOf(CarriageType::Bar);
  CarriageUpgradeInfo* line = parked.UpgradeInfosList().front().get();
  framework::Send::SendMsg(SendType::CarriageUpgrade, {parked.CarriageSID, line});
  EXPECT_EQ(Logged(engine::LogLevel::Error, "carriageViewDic key Error Bar"), 1);
  EXPECT_EQ(Layout().GetCarriageViewFormSID(parked.CarriageSID), nullptr);
  EXPECT_EQ(Logged(engine::LogLevel::Error, "carriageViewDic key Error " + std::to_string(parked.CarriageSID)), 1);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {
using framework::CarriageType;

// The preview of the next locked line on the real upgrade view, its model counting the pulses.
class PreviewTest : public LayoutTest {
 protected:
  // Replaces the pulse animation with a counter, so that pulses can be counted without looking at
  // the model's scale.
  struct CountedLine : ICarriageUpgradeView {
    using ICarriageUpgradeView::ICarriageUpgradeView;
    void PlayPreviewScaleAnim() override { ++pulses; }
    int pulses = 0;
  };

  // Finds the cheapest line still at level 0, the one the preview is expected to choose, and gives
  // it a counting model. Of two lines at the same cost the earlier is kept.
  PreviewTest() {
    Build();
    upgrades = View(CarriageType::Sleeper).upgradeView.get();
    const CarriageUpgradeInfo* cheapest = nullptr;
    for (const auto& line : upgrades->Data->UpgradeInfosList())
      if (line->Level() == 0 && (!cheapest || line->cost < cheapest->cost)) cheapest = line.get();
    auto made =
        std::make_unique<CountedLine>(Eng().scene().Create("Model"), *const_cast<CarriageUpgradeInfo*>(cheapest));
    // The plain pointer is taken before the move empties made. The dictionary owns the model from
    // then on, and line stays good as long as the entry does.
    line = made.get();
    upgrades->upgradeViewDic[cheapest->SID] = std::move(made);
  }
  void Run(float seconds, bool inView, bool windowOpen = false) {
    // The small margin keeps rounding in the summed steps from adding one more update: a run of 1
    // second makes ten.
    for (float t = 0; t < seconds - 1e-4f; t += kStep) preview.Update(*upgrades, inView, windowOpen, kStep);
  }

  static constexpr float kStep = 0.1f;
  NewCarriageUpgradeView* upgrades = nullptr;
  CountedLine* line = nullptr;
  UnlockPreview preview;
};

TEST_F(PreviewTest, ShowsAfterTenSecondsInViewCountingTimeAwayDown) {
  // Time away is taken off, neither ignored nor treated as a fresh start. Ignoring it would give
  // 10.5 seconds here and show the preview too early. The last 0.6 then brings 9.5 to 10.1.
  Run(9.5f, true);
  Run(1, false);
  Run(1, true);
  EXPECT_FALSE(preview.isUnlockPreviewShown) << "9.5 - 1 + 1 seconds";
  Run(0.6f, true);
  EXPECT_TRUE(preview.isUnlockPreviewShown);
  EXPECT_EQ(upgrades->unlockPreviewView, line);
}

TEST_F(PreviewTest, WaitsWhileTheUpgradeWindowIsOpen) {
  Run(12, true, true);
  EXPECT_FALSE(preview.isUnlockPreviewShown);
  // A single step after the window closes is enough, so the time in view went on counting while it
  // was open.
  Run(kStep, true);
  EXPECT_TRUE(preview.isUnlockPreviewShown);
}

TEST_F(PreviewTest, PulsesEveryFiveSecondsInViewAndGoesAfterFiveAway) {
  Run(10, true);
  ASSERT_TRUE(preview.isUnlockPreviewShown);
  // Pulses fall at about 5 and 10 seconds after the preview appears, and the extra 0.3 keeps the
  // second clear of the boundary.
  Run(10.3f, true);
  EXPECT_EQ(line->pulses, 2);
  Run(4.9f, false);
  EXPECT_TRUE(preview.isUnlockPreviewShown);
  // The time away reaches 4.9 + 0.2 = 5.1 seconds, past the limit of five.
  Run(0.2f, false);
  EXPECT_FALSE(preview.isUnlockPreviewShown);
  EXPECT_EQ(upgrades->unlockPreviewView, nullptr);
}

TEST_F(PreviewTest, HidingKeepsTheTimeInViewSoItComesBackAtOnce) {
  Run(10, true);
  ASSERT_TRUE(preview.isUnlockPreviewShown);
  // Unlike five seconds out of view, Hide leaves the counted time alone, so one step in view
  // brings the preview back.
  preview.Hide(upgrades);
  EXPECT_FALSE(preview.isUnlockPreviewShown);
  Run(kStep, true);
  EXPECT_TRUE(preview.isUnlockPreviewShown);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Both pieces start with index 7, so a 0 can only have been written by Init. The bare child B lies
// between them and uses up no number, which makes the piece on C number 1 and not 2.
TEST_F(LayoutTest, NumberedCarriagesCountOnlyTheChildrenThatAreEquipment) {
  Build();
  engine::Object& carriage = Eng().scene().Create("Toilets");
  auto& view = carriage.Add<ToiletCarriageView>();
  engine::Object& point = Eng().scene().Create("EquipmentPoint", &carriage);
  auto& first = Eng().scene().Create("A", &point).Add<EquipmentBar>();
  Eng().scene().Create("B", &point);
  auto& third = Eng().scene().Create("C", &point).Add<EquipmentBar>();
  first.Index = third.Index = 7;
  view.Init(&CarriageOf(framework::CarriageType::Dining));
  EXPECT_EQ(first.Index, 0);
  EXPECT_EQ(third.Index, 1);
}

}  // namespace
}  // namespace game::testing
