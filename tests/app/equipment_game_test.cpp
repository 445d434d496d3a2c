// The equipment as passengers use it in the whole game: a full train (every carriage, line and level, as the
// developer panel's unlock gives it), the first tutorial behind the player, and the passengers' own trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "whole_game.h"

#include "agents/movement/rvo_ai.h"
#include "agents/passengers/head_tips.h"
#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/people_skin.h"
#include "agents/rubbish/rubbish_proxy.h"
#include "app/launch.h"
#include "engine/anim/particles.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "framework/pool/object_pool.h"
#include "framework/save/local_save.h"
#include "train/economy/upgrade_mgr.h"
#include "train/equipment/equipment_dinner.h"
#include "train/equipment/equipment_luggage.h"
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
  static bool Dreaming(const NewCustomerView& guest) { return guest.SleepFX && guest.SleepFX->activeSelf(); }
  // Pooled effects are named by their path, so they are found by name among the children.
  static bool ShowsChild(const engine::Object& parent, std::string_view name) {
    for (size_t i = 0; i < parent.childCount(); ++i)
      if (const auto& child = parent.child(i); child.name() == name && child.activeSelf()) return true;
    return false;
  }
  // Across the floor: walks and paths keep their own heights.
  static float FlatDistance(engine::vec3 a, engine::vec3 b) {
    return glm::distance(engine::vec2(a.x, a.z), {b.x, b.z});
  }
  static float DistanceToPath(engine::vec3 at, const std::vector<engine::vec3>& path) {
    float nearest = FlatDistance(at, path.front());
    for (size_t i = 1; i < path.size(); ++i) {
      const engine::vec2 a{path[i - 1].x, path[i - 1].z}, b{path[i].x, path[i].z}, p{at.x, at.z};
      const float length = glm::dot(b - a, b - a);
      const float along = length > 0 ? std::clamp(glm::dot(p - a, b - a) / length, 0.0f, 1.0f) : 0.0f;
      nearest = std::min(nearest, glm::distance(p, a + along * (b - a)));
    }
    return nearest;
  }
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
  EXPECT_NEAR(result.orderDone - result.ordered, game::EquipmentDinner::kOrderSeconds / factor, kFrames);
  EXPECT_NEAR(result.eaten - result.seated, timed->Data->Duration() / factor, kFrames);
  ASSERT_FALSE(orderDrops.empty());
  for (int dropped : orderDrops) EXPECT_EQ(dropped, 1);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// The meal goes from the counter to the table by a walk like any other: the walk asks the nav graph for a path that
// ends at the table, the passenger keeps to that path (avoidance may bend it a little), and at the table it eats,
// and the meal pays over it.
TEST_F(EquipmentGameTest, TheMealIsCarriedToTheTableAlongASearchedPathAndEatenThere) {
  StartFullTrain();
  // The most the avoidance may push a walker off its path, and how near the path's end lies to the table's marker.
  constexpr float kOffPath = 1.2f;
  constexpr float kNearGoal = 1.0f;
  const std::string paidLabel = "Particles/FX_Income" + std::string(framework::ObjectPool::kCloneSuffix);
  std::map<game::EquipmentDinner*, engine::Handle<NewCustomerView>> carrying, eating;
  int paid = 0;
  bool answered = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (game::EquipmentDinner* table : All<game::EquipmentDinner>()) {
          NewCustomerView* guest = table->LogGuest.get();
          if (table->inMove && guest) {
            carrying[table] = guest;
            const game::RVOAI* mover = guest->AI();
            const engine::vec3 goal = table->ActionPos->Position();
            EXPECT_LT(FlatDistance(mover->destination(), goal), kNearGoal) << "the walk heads for the table";
            // The answer to the walk's own search: the path to the counter ended elsewhere.
            if (!mover->vectorPath || FlatDistance(mover->vectorPath->back(), goal) > kNearGoal) continue;
            answered = true;
            EXPECT_LT(DistanceToPath(guest->transform().position(), *mover->vectorPath), kOffPath);
            continue;
          }
          if (const auto held = carrying.find(table); held != carrying.end()) {
            if (NewCustomerView* diner = held->second.get()) {
              EXPECT_TRUE(table->HasMoveOver) << "the walk ended without reaching the table";
              EXPECT_LT(FlatDistance(diner->transform().position(), table->sitTR->transform().position()), 0.01f);
              EXPECT_TRUE(table->foodGO->activeSelf());
              EXPECT_EQ(diner->LastTriggerName(), "Eat");
              eating[table] = diner;
            }
            carrying.erase(held);
          }
          // The meal pays over the diner when it is eaten.
          if (const auto held = eating.find(table); held != eating.end()) {
            if (held->second && ShowsChild(held->second->object(), paidLabel)) {
              ++paid;
              eating.erase(held);
            }
          }
        }
        return paid >= 3;
      },
      900));
  EXPECT_TRUE(answered) << "no path was answered for the walk to the table";
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// The bed itself wakes its sleeper when it pays: with the passenger's own tree stopped, nothing else could. Laid in
// a lower bunk it sleeps, without its shadow and with its "Z z z"; a cup of tea gives the shadow back and leaves it
// asleep in bed; and with the pay at the station after the next ride the "Z z z" is gone.
TEST_F(EquipmentGameTest, TheBedWakesItsSleeperWhenItPaysAndATeaInBedLeavesItAsleep) {
  StartFullTrain();
  NewCustomerView* guest = nullptr;
  game::EquipmentSleep* bed = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        const auto guests = All<NewCustomerView>();
        for (game::EquipmentSleep* candidate : All<game::EquipmentSleep>())
          if (candidate->IsUnlock && !candidate->IsUsing() && !candidate->SelfIsUpperBunk()) bed = candidate;
        for (NewCustomerView* candidate : guests)
          if (candidate->object().activeInHierarchy() && !candidate->sleepEquip && candidate->Shadow) guest = candidate;
        return bed && guest;
      },
      120));
  const engine::Handle<NewCustomerView> sleeper = *guest;
  const engine::Handle<game::EquipmentSleep> held = *bed;
  guest->SetBehavior(false);
  guest->isInDealAtArrive = false;
  bed->SetUse(true);
  int paid = 0;
  bed->DoAction(*guest, [&](bool ok) { paid += ok ? 1 : 0; });
  EXPECT_EQ(guest->LastTriggerName(), "Sleep");
  EXPECT_FALSE(Shadowed(*guest));
  EXPECT_TRUE(Dreaming(*guest));

  bool teaOver = false;
  bed->SetDrinkOverAction([&] { teaOver = true; }, nullptr);
  bed->DoDrinkTea(*guest, "TeaCup");
  const auto inBed = [&] {
    if (held && sleeper) held->KeepPosUpdate(*sleeper);
    return !held || !sleeper;
  };
  ASSERT_TRUE(RunUntil([&] { return inBed() || teaOver; }, 10));
  ASSERT_TRUE(teaOver && sleeper && held);
  EXPECT_TRUE(Shadowed(*guest)) << "the tea's end shows it";
  EXPECT_EQ(guest->LastTriggerName(), "Sleep");
  EXPECT_TRUE(Dreaming(*guest)) << "still asleep in bed after the tea";

  ASSERT_TRUE(RunUntil([&] { return inBed() || paid > 0; }, 900));
  ASSERT_TRUE(sleeper);
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(Shadowed(*guest));
  EXPECT_FALSE(Dreaming(*guest));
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

// A dropped rubbish leaves the passenger's hand and flies, in the carriage it was dropped in, to one of that
// carriage's free slots, where it lands after its flight's time.
TEST_F(EquipmentGameTest, DroppedRubbishFliesFromThePassengerToAFreeSlotOfItsCarriage) {
  StartFullTrain();
  constexpr float kInHand = 0.5f;
  constexpr float kOnSlot = 1e-3f;
  struct Flight {
    engine::Handle<game::RubbishProxy> rubbish;
    std::vector<engine::vec3> freeSlots;  // in the carriage's own space, as they were before the drop
    double since;
  };
  std::vector<Flight> flights;
  std::map<const game::NewCarriageView*, std::vector<engine::vec3>> freeSlots;
  std::set<const game::RubbishProxy*> wasFlying;
  int landed = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        const auto guests = All<NewCustomerView>();
        std::set<const game::RubbishProxy*> flying;
        for (const auto& view : game::NewCarriageViewMgr::Instance().CarriageViewList()) {
          if (!view) continue;
          for (const auto& held : view->UseRubbishList) {
            const game::RubbishProxy* rubbish = held.get();
            if (!rubbish || !rubbish->flying()) continue;
            flying.insert(rubbish);
            if (wasFlying.contains(rubbish) || !freeSlots.contains(view.get())) continue;
            const engine::vec3 at = rubbish->transform().position();
            float nearest = std::numeric_limits<float>::max();
            for (const NewCustomerView* guest : guests)
              if (guest->object().activeInHierarchy())
                nearest = std::min(nearest, FlatDistance(at, guest->transform().position()));
            EXPECT_LT(nearest, kInHand) << "a rubbish starts its flight in a passenger's hand";
            flights.push_back({held, freeSlots[view.get()], Now()});
          }
        }
        std::erase_if(flights, [&](const Flight& flight) {
          const game::RubbishProxy* rubbish = flight.rubbish.get();
          if (!rubbish || !rubbish->IsUse) return true;  // cleared on the way
          if (rubbish->flying()) return false;
          EXPECT_NEAR(Now() - flight.since, game::RubbishProxy::FLY_BACK_DURATION, kFrames);
          const engine::vec3 lies = rubbish->transform().localPosition();
          EXPECT_TRUE(std::ranges::any_of(flight.freeSlots, [&](engine::vec3 slot) {
            return glm::distance(lies, slot) < kOnSlot;
          })) << "landed off the carriage's free slots";
          ++landed;
          return true;
        });
        wasFlying = std::move(flying);
        freeSlots.clear();
        for (const auto& view : game::NewCarriageViewMgr::Instance().CarriageViewList())
          if (view)
            for (const auto& slot : view->waitRubbishList)
              if (slot) freeSlots[view.get()].push_back(slot->transform().localPosition());
        return landed >= 3;
      },
      600));
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// A suitcase put up flies from the passenger's hand onto its rack's shelf, and lies there after its flight's time.
TEST_F(EquipmentGameTest, ASuitcasePutUpFliesFromThePassengersHandOntoTheRack) {
  StartFullTrain();
  constexpr float kInHand = 0.3f;
  constexpr float kOnShelf = 1e-3f;
  struct Flight {
    engine::Handle<engine::Object> suitcase;
    engine::Handle<engine::Object> shelf;
    double since;
  };
  std::map<const game::EquipmentLuggage*, Flight> flights;
  int landed = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        const auto guests = All<NewCustomerView>();
        for (game::EquipmentLuggage* rack : All<game::EquipmentLuggage>()) {
          engine::Object* suitcase = rack->stored.get();
          engine::Object* shelf = rack->object().childCount() > 0 ? &rack->object().child(0) : &rack->object();
          const bool flying = suitcase && suitcase->activeInHierarchy() && suitcase->parent() == shelf &&
                              glm::length(suitcase->transform().localPosition()) > kOnShelf;
          const auto flight = flights.find(rack);
          if (flying && flight == flights.end()) {
            // Just put up: it leaves from where the passenger held the suitcase it now hides.
            float nearest = std::numeric_limits<float>::max();
            for (const NewCustomerView* guest : guests)
              if (guest->Luggage && !guest->Luggage->activeSelf() && guest->object().activeInHierarchy())
                nearest = std::min(
                    nearest, glm::distance(suitcase->transform().position(), guest->Luggage->transform().position()));
            EXPECT_LT(nearest, kInHand) << "it leaves from a passenger's hand";
            flights[rack] = {*suitcase, *shelf, Now()};
          } else if (!flying && flight != flights.end()) {
            const Flight done = flight->second;
            flights.erase(flight);
            if (!done.suitcase || !done.shelf || done.suitcase->parent() != done.shelf.get()) continue;
            EXPECT_NEAR(Now() - done.since, game::EquipmentLuggage::kFlightSeconds, kFrames);
            EXPECT_LT(glm::distance(done.suitcase->transform().position(), done.shelf->transform().position()),
                      kOnShelf);
            ++landed;
          }
        }
        return landed >= 3;
      },
      600));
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
