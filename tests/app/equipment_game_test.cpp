// The equipment as passengers use it in the whole game: a full train (every carriage, line and level, as the
// developer panel's unlock gives it), the first tutorial behind the player, and the passengers' own trees.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "whole_game.h"

#include "agents/passengers/head_tips.h"
#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/people_skin.h"
#include "app/launch.h"
#include "engine/anim/particles.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "framework/save/local_save.h"
#include "train/economy/upgrade_mgr.h"
#include "train/equipment/equipment_dinner.h"
#include "train/equipment/equipment_seats.h"
#include "train/equipment/equipment_sleep.h"
#include "train/equipment/equipment_wash.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/views/new_carriage_view.h"
#include "train/world/world_mgr.h"

namespace app {
namespace {

using game::NewCustomerView;

// Bedtime poses, in bed and on a lobby seat, and what a passenger does in bed between them.
const std::set<std::string> kBedPoses{"Sleep",      "SCall",     "SListen",     "SReading",   "SThinking",
                                      "Sit_Listen", "Sit_Sleep", "Sit_Reading", "Sit_JustSit"};
const std::set<std::string> kInBed{"DrinkingTea"};

class EquipmentGameTest : public testing::WholeGameTest {
 protected:
  void StartFullTrain() {
    Start([] { framework::LocalSave::SetInt(Launch::GuideFirstCustomerSaveKey, 1); });
    game::CarriageMgr::Instance().CheatAllUnlock();
    game::UpgradeMgr::Instance().CheatAllUnlock();
  }

  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> found;
    engine->scene().FindAll(found);
    return found;
  }
  double Now() const { return engine->time().time(); }

  // Runs frames until `done`, calling `watch` after each frame with the rubbish each carriage held before it.
  bool Watch(const std::function<bool(const std::map<const game::NewCarriageView*, int>&)>& watch, double seconds) {
    std::map<const game::NewCarriageView*, int> before;
    return RunUntil(
        [&] {
          const bool done = !before.empty() && watch(before);
          before.clear();
          for (const auto& view : game::NewCarriageViewMgr::Instance().CarriageViewList())
            if (view) before[view.get()] = view->RubbishNum();
          return done;
        },
        seconds);
  }
  // The rubbish the carriage nearest to the passenger gained in the last frame; none when it had no free slot.
  static const game::NewCarriageView* CarriageOf(const NewCustomerView& guest) {
    return game::NewCarriageViewMgr::Instance().NearestCarriageView(guest.transform().position());
  }
  static std::optional<int> Dropped(const NewCustomerView& guest,
                                    const std::map<const game::NewCarriageView*, int>& before) {
    return Dropped(CarriageOf(guest), before);
  }
  // The rubbish a carriage gained since `before`.
  static std::optional<int> Dropped(const game::NewCarriageView* carriage,
                                    const std::map<const game::NewCarriageView*, int>& before) {
    const auto was = before.find(carriage);
    if (!carriage || was == before.end() || carriage->RubbishPosNum() == 0) return std::nullopt;
    return carriage->RubbishNum() - was->second;
  }
  static int ChefLevels(const game::EquipmentDinner& table) {
    int levels = 0;
    for (const auto* chef :
         table.Data->belongCarriageInfo->GetCarriageUpgradeInfo(framework::CarriageUpgradeType::Chef))
      levels += chef->Level();
    return levels;
  }
  static bool Shadowed(const NewCustomerView& guest) { return guest.Shadow && guest.Shadow->activeSelf(); }
};

// With the chefs hired, the order and the meal each take their time over the chefs' factor, once; ordering drops
// one rubbish in the dining car.
TEST_F(EquipmentGameTest, AMealWithChefsHiredTakesItsTimeOverTheChefsFactorAndTheOrderDropsRubbish) {
  StartFullTrain();
  struct Meal {
    double ordered = -1, orderDone = -1, seated = -1, eaten = -1;
  };
  std::map<game::EquipmentDinner*, Meal> meals;
  std::map<game::EquipmentDinner*, engine::Handle<NewCustomerView>> diners;
  std::vector<int> orderDrops;
  const game::EquipmentDinner* timed = nullptr;
  Meal result;
  ASSERT_TRUE(Watch(
      [&](const auto& before) {
        for (game::EquipmentDinner* table : All<game::EquipmentDinner>()) {
          Meal& meal = meals[table];
          NewCustomerView* guest = table->LogGuest.get();
          if (guest && diners[table].get() != guest && !table->inMove && !table->HasMoveOver) meal = {Now()};
          diners[table] = guest;
          if (!guest || meal.ordered < 0) continue;
          if (meal.orderDone < 0 && table->inMove) {
            meal.orderDone = Now();
            if (auto dropped = Dropped(*guest, before)) orderDrops.push_back(*dropped);
          }
          if (meal.orderDone >= 0 && meal.seated < 0 && table->HasMoveOver) meal.seated = Now();
          const auto* tips = guest->object().Get<game::HeadTips>();
          if (meal.seated >= 0 && meal.eaten < 0 && tips && !tips->InWork) {
            meal.eaten = Now();
            timed = table;
            result = meal;
            return true;
          }
        }
        return false;
      },
      600));
  const int chefs = ChefLevels(*timed);
  ASSERT_GT(chefs, 0) << "the unlock hires the chefs";
  const double factor = 1 + 0.1 * chefs;
  constexpr double kFrames = 3.0 / 60;
  EXPECT_NEAR(result.orderDone - result.ordered, game::EquipmentDinner::kOrderSeconds / factor, kFrames);
  EXPECT_NEAR(result.eaten - result.seated, timed->Data->Duration() / factor, kFrames);
  ASSERT_FALSE(orderDrops.empty());
  for (int dropped : orderDrops) EXPECT_EQ(dropped, 1);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// A passenger lying down or sitting up in bed drops one rubbish, loses its blob shadow, and gets it back from the bed
// itself when the bed pays at the next station.
TEST_F(EquipmentGameTest, LyingDownDropsRubbishHidesTheShadowAndTheBedWakesThePassengerWhenItPays) {
  StartFullTrain();
  std::map<NewCustomerView*, std::string> poses;
  std::map<game::EquipmentSleep*, engine::Handle<NewCustomerView>> sleepers;
  std::vector<int> drops;
  // Those who lay without their shadow at the end of the last frame: a drink in bed gives it back before the pay.
  std::set<const NewCustomerView*> unshadowed;
  int woken = 0;
  ASSERT_TRUE(Watch(
      [&](const auto& before) {
        // What those who lay down in this frame drop, by carriage: two may lie down in one carriage at once.
        std::map<const game::NewCarriageView*, int> expected;
        for (NewCustomerView* guest : All<NewCustomerView>()) {
          const std::string pose = guest->LastTriggerName();
          const std::string was = std::exchange(poses[guest], pose);
          const bool layDown =
              kBedPoses.contains(pose) && !kBedPoses.contains(was) && !kInBed.contains(was) && guest->sleepEquip;
          if (!layDown) continue;
          EXPECT_FALSE(Shadowed(*guest)) << was << " to " << pose;
          // One who calls for tea as it lies down sits up at once, and sitting up drops one more.
          expected[CarriageOf(*guest)] += guest->InWaitingTea ? 2 : 1;
          sleepers[guest->sleepEquip.get()] = guest;
        }
        for (const auto& [carriage, want] : expected) {
          if (auto dropped = Dropped(carriage, before)) {
            drops.push_back(*dropped);
            EXPECT_EQ(*dropped, want) << "at " << Now();
          }
        }
        // Entering a station frees every piece of equipment, and a bed stays complete from its last sleeper: a
        // bed pays and frees itself in the frame the train stands at the station again.
        const bool atStation = game::WorldMgr::Instance().moveState == game::WorldMgr::TrainMoveState::Arrive;
        for (auto& [bed, held] : sleepers) {
          NewCustomerView* guest = held.get();
          if (!guest || !atStation || bed->IsUsing() || !bed->IsComplete) continue;
          // The frame the bed paid and freed itself.
          EXPECT_TRUE(Shadowed(*guest));
          EXPECT_FALSE(guest->SleepFX && guest->SleepFX->activeSelf());
          if (unshadowed.contains(guest)) ++woken;
          held = {};
        }
        unshadowed.clear();
        for (const auto& [bed, held] : sleepers)
          if (held && !Shadowed(*held)) unshadowed.insert(held.get());
        return woken >= 3;
      },
      900));
  EXPECT_GE(drops.size(), 3u);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// At the bar a patron sits and drinks by turns with its cup in hand, for as long as it stays; the cup goes when
// it gets up.
TEST_F(EquipmentGameTest, APatronAtTheBarSitsAndDrinksByTurnsCupInHand) {
  StartFullTrain();
  const std::set<std::string> atBar{"BarSit", "BarDrink"};
  std::map<NewCustomerView*, std::set<std::string>> seen;
  bool drank = false;
  int gotUp = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (NewCustomerView* guest : All<NewCustomerView>()) {
          const std::string pose = guest->LastTriggerName();
          const bool cup = guest->Cup && guest->Cup->activeSelf();
          auto& poses = seen[guest];
          if (atBar.contains(pose)) {
            poses.insert(pose);
            drank = drank || poses == atBar;
            EXPECT_TRUE(cup) << pose;
          } else if (!poses.empty()) {
            EXPECT_FALSE(cup) << "up and away: " << pose;
            poses.clear();
            ++gotUp;
          }
        }
        return drank && gotUp > 0;
      },
      900));
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// In the bath a passenger is out of its clothes while the water runs and steams; both end with the bath.
TEST_F(EquipmentGameTest, ABatherIsUndressedWhileTheBathRunsAndSteams) {
  StartFullTrain();
  engine::Handle<NewCustomerView> bather;
  engine::Handle<game::EquipmentBathroom> bath;
  bool bathed = false;
  const auto wearing = [](const NewCustomerView& guest) {
    const game::PeopleSkin* skin = guest.peopleSkin.get();
    const auto* body = skin ? skin->object().Find("Body") : nullptr;
    const auto* renderer = body ? body->Get<engine::MeshRenderer>() : nullptr;
    return renderer ? renderer->material : nullptr;
  };
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!bather)
          for (game::EquipmentBathroom* candidate : All<game::EquipmentBathroom>())
            if (candidate->IsUsing() && candidate->WaterFall && candidate->WaterFall->isEmitting())
              for (NewCustomerView* guest : All<NewCustomerView>())
                if (guest->LastTriggerName() == "Bath" && candidate->washPoint &&
                    glm::distance(guest->transform().position(), candidate->washPoint->transform().position()) <
                        0.01f) {
                  bather = guest;
                  bath = candidate;
                }
        NewCustomerView* guest = bather.get();
        if (!guest || !bath) return false;
        if (guest->LastTriggerName() == "Bath") {
          bathed = true;
          EXPECT_EQ(wearing(*guest), guest->peopleSkin->SkinMat);
          EXPECT_TRUE(bath->Steam && bath->Steam->isEmitting());
          return false;
        }
        EXPECT_EQ(wearing(*guest), guest->peopleSkin->unifiedMat);
        EXPECT_FALSE(bath->WaterFall->isEmitting());
        EXPECT_FALSE(bath->Steam->isEmitting());
        return true;
      },
      900));
  EXPECT_TRUE(bathed);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace app
