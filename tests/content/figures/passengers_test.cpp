/*
 * Drives the passenger manager through station calls and checks who turns up, where they stand and
 * what is reused once they are gone. The fixture sets up tables, figure templates, pool and
 * message handling in that order; its helpers then unlock beds, send a station's call and run
 * frames until the group is complete. The manager is a singleton whose list of passengers in play
 * grows from station to station within a test, so the helpers compare counts before and after a
 * call. The last test needs none of this and exercises the mood rule on a bare record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "agents/movement/rvo_ai.h"
#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/new_customer_view_mgr.h"
#include "agents/passengers/overhead_widgets.h"
#include "content/figures/figures.h"
#include "content/figures/looks.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "framework/bus/send.h"
#include "framework/lang/language_mgr.h"
#include "framework/pool/object_pool.h"
#include "train/economy/upgrade_mgr.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/train_test.h"

namespace game {
namespace {

using framework::CarriageUpgradeType;
using framework::SendType;

// The passenger manager on the real tables, templates and pool, with the stations sent by hand.
class PassengersTest : public testing::TrainTest {
 protected:
  // The order matters: the engine has to be running before figures can be added to it, and the
  // templates and the pool have to be in place before the first message makes a passenger.
  void SetUp() override {
    Start();
    content::AddFigures(engine::Engine::Current());
    framework::ObjectPool::Instance().Init();
    Mgr().InitMsg();
  }
  static NewCustomerViewMgr& Mgr() { return NewCustomerViewMgr::Instance(); }
  // Unlocks exactly `beds` bed lines of the world.
  static void SetBeds(int beds) {
    // The count is used up across all carriages and both bed types: with 2, the first two lines
    // met get level 1 and the rest get 0. It goes on below zero, which still reads as locked, so a
    // later call with a smaller number takes beds away again.
    for (CarriageInfo* carriage : Carriages().GetUnlockCarriageInfo())
      for (CarriageUpgradeType type : {CarriageUpgradeType::Bed, CarriageUpgradeType::Bed2})
        for (CarriageUpgradeInfo* line : carriage->GetCarriageUpgradeInfo(type)) line->SetLevel(beds-- > 0 ? 1 : 0);
  }
  // Entries in the list may be empty, so each is tested before it is asked.
  static int RichMen() {
    return static_cast<int>(
        std::ranges::count_if(Mgr().useCustomerViewList, [](const auto& view) { return view && view->isRichMan(); }));
  }
  // A station's call, and the frames that make its whole group.
  static void Station() {
    // The call itself makes the first few passengers and the loop makes the rest. The tests call
    // OnUpdate by hand after each frame; without it the group would not be finished and the loop
    // would not end.
    framework::Send::SendMsg(SendType::EnterStation);
    while (Mgr().MakingGroup()) {
      engine::Engine::Current().Frame();
      Mgr().OnUpdate();
    }
  }
  // Which of `stations` brought a VIP.
  static std::vector<int> StationsWithRichMan(int stations) {
    // Stations are numbered from 1 within this call, not from the start of the test. A VIP is
    // noticed by the count going up, which works because nobody is cleared away between stations.
    std::vector<int> found;
    for (int station = 1; station <= stations; ++station) {
      const int before = RichMen();
      Station();
      if (RichMen() > before) found.push_back(station);
    }
    return found;
  }
};

// The first VIP comes a station sooner than the steady gap of three: 2, then 2 + 3 = 5, then 5 + 3
// = 8.
TEST_F(PassengersTest, AVipComesAtTheSecondStationThenEveryThird) {
  SetBeds(2);
  ASSERT_EQ(Carriages().HasBedNum(), 2);
  EXPECT_EQ(StationsWithRichMan(8), (std::vector<int>{2, 5, 8}));
}

// Two stations pass with one bed, so the VIP due at the second does not come. With two beds the
// very next station, the third overall, brings one, and the gap of three runs from there: 3 + 3 =
// 6, which is the fourth of the second call.
TEST_F(PassengersTest, TooFewBedsPutTheVipOffUntilAStationWithTwo) {
  SetBeds(1);
  ASSERT_EQ(Carriages().HasBedNum(), 1);
  EXPECT_TRUE(StationsWithRichMan(2).empty());
  SetBeds(2);
  EXPECT_EQ(StationsWithRichMan(4), (std::vector<int>{1, 4})) << "the third and the sixth station";
}

TEST_F(PassengersTest, AStationPutsAGroupInALineOnThePlatformHeldUntilArrival) {
  Station();
  const auto& group = Mgr().useCustomerViewList;
  // Adding a half before the cut rounds to the nearest whole number: 4.6 becomes 5 and 4.4 becomes
  // 4. The group may differ from this figure by up to two either way.
  const int fixed = static_cast<int>(UpgradeMgr::Instance().PreTimeCustomerNum() + 0.5f);
  EXPECT_GE(static_cast<int>(group.size()), fixed - 2);
  EXPECT_LE(static_cast<int>(group.size()), fixed + 2);
  for (size_t i = 0; i < group.size(); ++i) {
    // Each place is 1.5 further along negative x than the one before: 0, -1.5, -3 and so on.
    EXPECT_FLOAT_EQ(group[i]->customerInfo.Position.x, -1.5f * static_cast<float>(i));
    EXPECT_TRUE(group[i]->isInDealAtArrive);
    EXPECT_FALSE(group[i]->AI()->enabled()) << "held on the platform";
  }
  EXPECT_EQ(Mgr().m_platformPassengerCount, static_cast<int>(group.size()));
  EXPECT_FALSE(Mgr().IsAllCostomDealOver()) << "the new passengers must be dealt with first";
}

TEST_F(PassengersTest, ATopLevelGroupIsMadeAFewAFrameInItsLineAndTheVipComesLast) {
  SetBeds(2);
  UpgradeMgr::Instance().SetRewardPlusLv(UpgradeMgr::MaxLv);
  // Sets the station counter one short of its period, so that the very next call is the one that
  // brings the VIP.
  Mgr().LogEnterStationTime = Mgr().ApearRichmanPerEnterStation - 1;
  const int fixed = static_cast<int>(UpgradeMgr::Instance().PreTimeCustomerNum() + 0.5f);
  // With more than two frames' worth of passengers the group cannot be finished at the call or in
  // the frame after it, so the spreading over frames is really put to the test.
  ASSERT_GT(fixed, 2 * NewCustomerViewMgr::kGroupMadePerFrame);
  framework::Send::SendMsg(SendType::EnterStation);
  const auto& group = Mgr().useCustomerViewList;
  // Holds the size of the group after the call and then after each frame, so neighbouring entries
  // differ by what one frame made.
  std::vector<int> made{static_cast<int>(group.size())};
  for (int frame = 0; frame < 10; ++frame) {
    engine::Engine::Current().Frame();
    Mgr().OnUpdate();
    made.push_back(static_cast<int>(group.size()));
  }
  EXPECT_EQ(made.front(), NewCustomerViewMgr::kGroupMadePerFrame) << "the first few at the station's call";
  for (size_t i = 1; i < made.size(); ++i) EXPECT_LE(made[i] - made[i - 1], NewCustomerViewMgr::kGroupMadePerFrame);
  EXPECT_FALSE(Mgr().MakingGroup());
  // Here the size has to match exactly, unlike the ordinary station above with its spread of two.
  // The check is fatal because the loop below indexes the group up to this figure.
  ASSERT_EQ(static_cast<int>(group.size()), fixed + 1) << "the whole group, then the VIP";
  for (int i = 0; i < fixed; ++i) {
    EXPECT_FALSE(group[static_cast<size_t>(i)]->isRichMan()) << i;
    EXPECT_FLOAT_EQ(group[static_cast<size_t>(i)]->customerInfo.Position.x, -1.5f * static_cast<float>(i)) << i;
  }
  EXPECT_TRUE(group.back()->isRichMan());
  EXPECT_EQ(Mgr().m_platformPassengerCount, fixed + 1);
}

TEST_F(PassengersTest, NobodyAboardHoldsTheTrainAndTheTutorialsPassengerDoesNot) {
  // An empty list does not count as everybody dealt with; code that waits for this answer needs at
  // least one passenger in play.
  EXPECT_FALSE(Mgr().IsAllCostomDealOver()) << "with nobody in play the train waits";
  EXPECT_EQ(Mgr().GetRandomUsedCustomer(), nullptr);
  framework::Send::SendMsg(SendType::CheatCreateCustomer);
  ASSERT_EQ(Mgr().useCustomerViewList.size(), 1u);
  EXPECT_TRUE(Mgr().IsAllCostomDealOver());
}

TEST_F(PassengersTest, AParkedPassengerComesBackAsANewPerson) {
  Station();
  NewCustomerView& first = *Mgr().useCustomerViewList.front();
  // Each of these four calls leaves a trace that would show on the next person if it were not
  // reset: an item in the hand, a raised animator layer, a changed mood and a foreign object
  // layer.
  first.SwitchHandEquipment(CarryEquipment::Book);
  first.SetTakeAnimLayerWeight(1);
  first.FeelingChange(true);
  first.root->SetLayerRecursively(5);  // as a window's portrait leaves it
  // The handle remembers which object this was, so the second station can be checked for reusing
  // it rather than making another.
  const engine::Handle<NewCustomerView> parked = first;
  Mgr().ClearForWorldChange();
  EXPECT_TRUE(Mgr().useCustomerViewList.empty());
  ASSERT_FALSE(Mgr().waitCustomerViewList.empty());

  Station();
  NewCustomerView& again = *Mgr().useCustomerViewList.front();
  EXPECT_EQ(&again, parked.get()) << "the parked object is used first";
  EXPECT_EQ(again.GetHandEquipment(), CarryEquipment::None);
  for (const auto& [item, object] : again.CarryEquipments)
    EXPECT_FALSE(object->activeSelf()) << framework::EnumName(item);
  EXPECT_EQ(again.customerInfo.Emotion, CustomerInfo::DefaultEmotion);
  ASSERT_TRUE(again.Luggage);
  EXPECT_EQ(again.Luggage->name(), again.customerInfo.Luggage_SID);
  EXPECT_TRUE(again.Luggage->activeSelf());
  // The layer is compared with that of the view's own object, not with a fixed number, so the 5
  // set above has to be gone.
  EXPECT_EQ(again.root->layer(), again.object().layer());
  auto* animator = again.Anim();
  ASSERT_NE(animator, nullptr);
  EXPECT_FLOAT_EQ(animator->layerWeight(1), 0) << "the carrying layer is off again";
}

// Looks are drawn at random, so now and then several passengers of one look are in play at once. Had the pool kept
// every such model, each look would hold as many as ever walked at once, and the scene would grow for as long as
// the game ran.
TEST_F(PassengersTest, EachLookKeepsOneSpareModelHoweverManyWoreItAtOnce) {
  constexpr std::string_view kLook = "Male_01_v1_sf";
  // Instantiated models carry this suffix in their name, and the pool is asked for its spares by
  // the same full name.
  const std::string key = std::string(kLook) + "(Clone)";
  auto& pool = framework::ObjectPool::Instance();
  // Dresses three passengers in one look at the same time and then clears them all. The look is
  // forced by replacing the skin's name in an otherwise random record. A fatal check in here
  // leaves only the lambda, not the test.
  const auto sameLook = [&] {
    for (int i = 0; i < 3; ++i) framework::Send::SendMsg(SendType::CheatCreateCustomer);
    ASSERT_EQ(Mgr().useCustomerViewList.size(), 3u);
    for (const auto& view : Mgr().useCustomerViewList) {
      CustomerInfo info = NewCustomerViewMgr::RandomCustomerInfo();
      info.SkinName = kLook;
      view->SetData(std::move(info), true, NewCustomerInsetStart::None);
      ASSERT_TRUE(view->root);
      EXPECT_EQ(view->root->name(), key);
    }
    Mgr().ClearForWorldChange();
    RunFor(0.1);
  };
  // Counts the models under the pool's root by name, apart from the pool's own tally, so one that
  // was neither kept nor destroyed would show up. Returning true lets the visit go on.
  const auto modelsAlive = [&] {
    size_t alive = 0;
    pool.root()->Visit([&](engine::Object& object) {
      alive += object.name() == key;
      return true;
    });
    return alive;
  };
  sameLook();
  EXPECT_EQ(pool.parked(key), 1u);
  EXPECT_EQ(modelsAlive(), 1u);
  // The second round needs three models again with one spare at hand, so a pool that kept each
  // returned model would end with more than one.
  sameLook();
  EXPECT_EQ(pool.parked(key), 1u) << "the spare is used again, the others are dropped";
  EXPECT_EQ(modelsAlive(), 1u);
  for (const auto& look : content::figures::PassengerLooks())
    EXPECT_LE(pool.parked(look.name + "(Clone)"), 1u) << look.name;
}

TEST_F(PassengersTest, TheCallForMoreWaitersSpeaksThePlayersLanguage) {
  // The language is chosen before the passenger is made, and the words are read only after Show().
  framework::LanguageMgr::Instance().SetCurLang(framework::Language::German);
  framework::Send::SendMsg(SendType::EnterStation);
  NewCustomerView& guest = *Mgr().useCustomerViewList.front();
  // The search takes in inactive objects, since the hint is looked up before it is shown.
  auto* hint = guest.object().GetInChildren<NeedMoreWaiter>(true);
  ASSERT_NE(hint, nullptr);
  hint->Show();
  const auto* words = hint->object().GetInChildren<engine::Text>();
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->text, "Mehr Kellner!");
}

TEST_F(PassengersTest, ClosingTheReceptionSendsAwayEveryoneWithoutABed) {
  framework::Send::SendMsg(SendType::EnterStation);
  // Reception closes straight after the call with no frame in between, so nobody has had time to
  // be given a bed and every mood has to drop to 0.
  Mgr().StopReception();
  for (const auto& view : Mgr().useCustomerViewList) EXPECT_EQ(view->customerInfo.Emotion, 0);
  EXPECT_TRUE(std::ranges::any_of(messages, [](const Message& m) { return m.type == SendType::StopReception; }));
}

TEST(CustomerMood, TheThirdBadExperienceEmptiesItAndGoodOnesAddTwentyUpToAHundred) {
  // In the first case the good event adds 20 to reach 70, so two bad ones leave 50; a third
  // empties it. After that 0 + 20 gives 20, and one more bad event leaves the 20 alone. Three good
  // ones stop at 100.
  const struct {
    std::vector<bool> events;
    int mood;
  } cases[] = {{{false, false, true}, 70},
               {{false, false, false}, 0},
               {{false, false, false, true}, 20},
               {{false, false, false, true, false}, 20},
               {{true, true, true}, 100}};
  for (const auto& [events, mood] : cases) {
    CustomerInfo info;
    for (bool good : events) info.FeelingChange(good);
    EXPECT_EQ(info.Emotion, mood) << events.size();
  }
}

}  // namespace
}  // namespace game
