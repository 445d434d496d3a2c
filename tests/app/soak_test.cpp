// The whole game left running: a new train and a full one in each world model, over several seeds, with speed
// boosts, carriages bought in mid-ride and world changes at every point of the ride cycle (the lanes change by
// themselves every 20 ride-seconds). Every stop must end, every booking must belong to someone still there, every
// walker must stay on the ground, nothing may be logged as an error and the scene must stop growing.
//
// The short form runs a few minutes of game time per case. ZZ_SOAK_MINUTES=N runs N minutes per case.
#include <gtest/gtest.h>
#include <cstdlib>
#include <ostream>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/new_customer_view_mgr.h"
#include "agents/rubbish/rubbish_proxy.h"
#include "agents/staff/cleaner_mgr.h"
#include "agents/staff/cleaner_view.h"
#include "app/scenes.h"
#include "engine/bt/behavior_tree.h"
#include "engine/bt/task.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/nav/avoidance_agent.h"
#include "engine/nav/navigation.h"
#include "framework/bus/send.h"
#include "framework/save/local_save.h"
#include "progression/rewards/reward_mgr.h"
#include "support/temp_folder.h"
#include "train/equipment/equipment_dinner.h"
#include "train/equipment/equipment_sleep.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/reception/special_equipment_base.h"
#include "train/unlock/unlock_ui_ctr.h"
#include "train/world/world_mgr.h"

namespace app {
namespace {

using framework::SendType;
using game::WorldMgr;

constexpr double kLongestStop = 300;
constexpr double kShortMinutes = 4;
constexpr size_t kReportedOffGround = 5;
// Checks every few frames keep the soak fast; a stale booking lives far longer than that.
constexpr int kCheckEveryFrames = 6;

// Where in the ride cycle a world change is aimed.
enum class Phase { Cleaning, Reception, Riding, Entering };
constexpr Phase kPhases[] = {Phase::Cleaning, Phase::Reception, Phase::Riding, Phase::Entering};

struct SoakCase {
  int world;
  bool full;
  unsigned seed;
};

void PrintTo(const SoakCase& soak, std::ostream* out) {
  *out << "world " << soak.world << (soak.full ? " full" : " new") << " seed " << soak.seed;
}

std::string Describe(const SoakCase& soak) {
  return "world " + std::to_string(soak.world) + (soak.full ? " full" : " new") + " seed " + std::to_string(soak.seed);
}

double SoakMinutes() {
  const char* minutes = std::getenv("ZZ_SOAK_MINUTES");
  return minutes ? std::max(std::atof(minutes), 0.5) : kShortMinutes;
}

class SoakTest : public ::testing::TestWithParam<SoakCase> {
 protected:
  ~SoakTest() override {
    engine.reset();
    host.reset();
  }

  void Start(const SoakCase& soak) {
    host = std::make_unique<engine::FixedHost>(folder.path());
    engine = std::make_unique<engine::Engine>(*host);
    engine->log().SetConsoleLevel(engine::LogLevel::Error);
    engine->log().AddSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    framework::Send::Instance().SetObserver([this](SendType type, const framework::Payload&) { Heard(type); });
    ASSERT_EQ(StartGame(*engine, "main"), std::nullopt);
    framework::LocalSave::SetInt("GuideFirstCustomer", 1);
    // The VIP's tutorial holds the cleaning until the player taps the VIP, and this player never taps: the
    // tutorials have scripts of their own.
    framework::LocalSave::SetBool("GuideClickRichMan", true);
    framework::LocalSave::SetInt(WorldMgr::CurIndex_SAVE_KEY, soak.world);
    engine->Frame();
    if (soak.full) {
      // Every carriage bought as the player buys them, and every cleaner hired. (The all-lines cheat cannot be used:
      // its upgrade effect throws on a line whose model is hidden.)
      auto& offers = game::WorldMgr::Instance().unlockUICTR;
      while (game::CarriageInfo* offer = offers ? offers->GetNextUnlockInfo() : nullptr) offer->Unlock();
      game::CleanerMgr::Instance().CheatAllUnlock();
    }
    stopStart = Now();
  }

  double Now() const { return engine->time().time(); }

  void Heard(SendType type) {
    switch (type) {
      case SendType::TrainArrival:
        stopStart = Now();
        break;
      case SendType::TrackDriveOut:
        if (stopStart) longestStop = std::max(longestStop, Now() - *stopStart);
        stopStart.reset();
        ++departures;
        break;
      case SendType::WorldChange_View:
        // A new world starts at a station of its own.
        stopStart = Now();
        break;
      case SendType::WorldChange_Info:
        graphReady = false;
        break;
      case SendType::RefreshPathSuccess:
        graphReady = true;
        break;
      default:
        break;
    }
  }

  [[nodiscard]] Phase CurrentPhase() const {
    const auto& world = WorldMgr::Instance();
    switch (world.moveState) {
      case WorldMgr::TrainMoveState::Move:
        return Phase::Riding;
      case WorldMgr::TrainMoveState::EnterStation:
        return Phase::Entering;
      case WorldMgr::TrainMoveState::Arrive:
        break;
    }
    return world.cleanerState == WorldMgr::TrainCleanerState::Doing ? Phase::Cleaning : Phase::Reception;
  }

  // The player's doings, drawn from the seed: boosts, purchases and world changes aimed at each phase in turn.
  void Play(std::mt19937& random) {
    if (Now() < nextAction) return;
    std::uniform_int_distribution<int> pick(0, 9);
    const int action = pick(random);
    if (action < 3) {
      game::RewardMgr::Instance().AddReward(game::RewardItemType::SpeedUp, 60);
    } else if (action < 7) {
      if (auto& unlock = WorldMgr::Instance().unlockUICTR)
        if (game::CarriageInfo* offer = unlock->GetNextUnlockInfo()) offer->Unlock();
    } else {
      pendingWorldChange = true;
    }
    nextAction = Now() + std::uniform_real_distribution<double>(8, 40)(random);
  }

  void ChangeWorldWhenDue(std::mt19937& random) {
    if (!pendingWorldChange || CurrentPhase() != kPhases[worldChanges % std::size(kPhases)]) return;
    pendingWorldChange = false;
    ++worldChanges;
    auto& world = WorldMgr::Instance();
    const int next =
        world.CurWorldIndex % WorldMgr::WorldCycleNum + 1 + std::uniform_int_distribution<int>(0, 1)(random) * 3;
    world.ChangeToWorld(next);
  }

  // Bookings that outlive their holders, and walkers off the ground.
  void Check(const std::string& where) {
    auto& scene = engine->scene();
    const auto present = [](const engine::Handle<game::NewCustomerView>& guest) {
      return guest && guest->object().activeInHierarchy();
    };
    std::vector<game::EquipmentSleep*> beds;
    scene.FindAll(beds);
    for (game::EquipmentSleep* bed : beds)
      if (bed->LogGuest) {
        EXPECT_TRUE(present(bed->LogGuest) && bed->LogGuest->sleepEquip.get() == bed)
            << where << ": a bed is held by someone who left it, at " << Now();
      }
    std::vector<game::EquipmentDinner*> tables;
    scene.FindAll(tables);
    for (game::EquipmentDinner* table : tables)
      if (table->LogGuest) {
        EXPECT_TRUE(present(table->LogGuest)) << where << ": a table is held by someone gone, at " << Now();
      }
    std::vector<game::SpecialEquipmentBase*> desks;
    scene.FindAll(desks);
    for (game::SpecialEquipmentBase* desk : desks)
      for (const auto& slot : desk->QueueList)
        if (slot.Obj) {
          EXPECT_TRUE(slot.Obj->activeInHierarchy()) << where << ": a desk slot is held by someone gone, at " << Now();
        }
    std::vector<game::RubbishProxy*> rubbish;
    scene.FindAll(rubbish, true);
    for (game::RubbishProxy* piece : rubbish)
      if (piece->BeClearingBook) {
        EXPECT_TRUE(piece->IsUse && piece->object().activeInHierarchy())
            << where << ": a booking on rubbish already gone, at " << Now();
      }
    CheckGround();
  }

  // The people on a platform away from the train (the next station's, sliding in, or the last one's, left behind)
  // are carried by it, off the train's ground.
  [[nodiscard]] static bool RidesThePlatform(const engine::AvoidanceAgent& walker) {
    const auto& world = WorldMgr::Instance();
    if (world.moveState == WorldMgr::TrainMoveState::Arrive || !world.railEnterTR) return false;
    for (const engine::Object* above = walker.object().parent(); above; above = above->parent())
      if (above == world.railEnterTR.get()) return true;
    return false;
  }

  void CheckGround() {
    auto& navigation = engine->navigation();
    // Until the world's first scan is done there is no ground to walk on.
    if (!graphReady || navigation.scanning() || !navigation.graph()) return;
    std::vector<engine::AvoidanceAgent*> walkers;
    engine->scene().FindAll(walkers);
    for (engine::AvoidanceAgent* walker : walkers) {
      if (!walker->walking() || !walker->keepOnGraph || RidesThePlatform(*walker)) continue;
      // A walker may step a little off the graph onto its seat or bed; no ground within reach is outside.
      const engine::vec3 feet = walker->transform().position();
      const auto ground = navigation.graph()->FindPath(feet, feet);
      if (!ground && offGround.size() < kReportedOffGround)
        offGround.push_back(fmt::format("{} at ({:.1f}, {:.1f}, {:.1f}), {:.1f} s", walker->object().name(), feet.x,
                                        feet.y, feet.z, Now()));
      offGroundChecks += ground ? 0 : 1;
    }
  }

  // The running branch of a tree, root first: where a walker waits.
  static void RunningTasks(const engine::bt::Task& task, std::string& out) {
    if (!task.running()) return;
    out += fmt::format("{}>", task.name());
    if (const auto* composite = dynamic_cast<const engine::bt::Composite*>(&task))
      for (int i = 0; i < composite->childCount(); ++i) RunningTasks(composite->child(i), out);
  }

  [[nodiscard]] static std::string Doing(const engine::Object& agent) {
    const auto* tree = agent.Get<engine::BehaviorTree>();
    std::string tasks;
    if (tree && tree->root()) RunningTasks(*tree->root(), tasks);
    const engine::vec3 at = agent.transform().position();
    return fmt::format("at ({:.1f}, {:.1f}) in {}: {};", at.x, at.z, tree ? tree->definition().name() : "no tree",
                       tasks);
  }

  // The passengers in play and parked for reuse, and the objects they are made of. The pool is sized by the busiest
  // station it has served, which a short run may meet late; the rest of the scene must level off regardless.
  struct Passengers {
    size_t pooled = 0;
    size_t objects = 0;
  };

  [[nodiscard]] static Passengers CountPassengers() {
    const auto& passengers = game::NewCustomerViewMgr::Instance();
    Passengers count;
    for (const auto* list :
         {&passengers.useCustomerViewList, &passengers.waitCustomerViewList, &passengers.waitRichManViewList})
      for (const auto& view : *list)
        if (view) {
          ++count.pooled;
          view->object().Visit([&](engine::Object&) { return ++count.objects > 0; });
        }
    return count;
  }

  // Who the train waits for at a stall: the cleaners still out and the passengers still to be dealt with, each with
  // its running tasks.
  [[nodiscard]] std::string HoldingUp() const {
    std::string out = fmt::format("cleaners back: {};", game::CleanerMgr::Instance().IsAllCleanrRecycle());
    std::vector<game::CleanerView*> cleaners;
    engine->scene().FindAll(cleaners);
    for (const game::CleanerView* cleaner : cleaners) out += " a cleaner " + Doing(cleaner->object());
    for (const auto& held : game::NewCustomerViewMgr::Instance().useCustomerViewList) {
      const game::NewCustomerView* guest = held.get();
      if (!guest || !guest->isInDealAtArrive) continue;
      out += " a passenger " + Doing(guest->object());
    }
    return out;
  }

  testing_support::TempFolder folder{"app-soak-test"};
  std::unique_ptr<engine::FixedHost> host;
  std::unique_ptr<engine::Engine> engine;
  std::vector<std::string> errors;
  std::optional<double> stopStart;
  double longestStop = 0;
  int departures = 0;
  double nextAction = 0;
  bool pendingWorldChange = false;
  int worldChanges = 0;
  bool graphReady = false;
  std::vector<std::string> offGround;
  int offGroundChecks = 0;
};

TEST_P(SoakTest, TheHotelRunsByItself) {
  const SoakCase soak = GetParam();
  const std::string where = Describe(soak);
  Start(soak);
  std::mt19937 random(soak.seed);
  nextAction = Now() + 30;
  const double seconds = SoakMinutes() * 60;
  // The player acts in the first half; the second half shows whether the scene levels off once it stops.
  const double playerStops = seconds / 2;
  const double lastQuarter = seconds * 3 / 4;
  size_t thirdQuarterMostObjects = 0;
  size_t lastQuarterMostObjects = 0;
  size_t mostInPlay = 0;
  std::optional<Passengers> lastQuarterStart;
  size_t mostInPlayBeforeLastQuarter = 0;
  for (int frame = 0; Now() < seconds; ++frame) {
    engine->Frame();
    mostInPlay = std::max(mostInPlay, game::NewCustomerViewMgr::Instance().useCustomerViewList.size());
    if (Now() < playerStops) Play(random);
    ChangeWorldWhenDue(random);
    if (frame % kCheckEveryFrames) continue;
    Check(where);
    if (stopStart) {
      ASSERT_LE(Now() - *stopStart, kLongestStop) << where << ": the train stands at the station; " << HoldingUp();
    }
    if (Now() >= lastQuarter && !lastQuarterStart) {
      lastQuarterStart = CountPassengers();
      mostInPlayBeforeLastQuarter = mostInPlay;
    }
    size_t& most = Now() >= lastQuarter ? lastQuarterMostObjects : thirdQuarterMostObjects;
    if (Now() >= playerStops + seconds / 8)
      most = std::max(most, engine->scene().objectCount() - CountPassengers().objects);
    if (HasFailure()) return;
  }
  EXPECT_GE(departures, 1) << where;
  EXPECT_LE(longestStop, kLongestStop) << where;
  EXPECT_EQ(offGroundChecks, 0) << where
                                << ": walkers off the ground: " << fmt::format("{}", fmt::join(offGround, "; "));
  EXPECT_TRUE(errors.empty()) << where << ": " << (errors.empty() ? "" : errors.front());
  // Pools grow to the busiest moment they have seen, then level off.
  const Passengers passengers = CountPassengers();
  ASSERT_TRUE(lastQuarterStart) << where;
  EXPECT_LE(passengers.pooled, lastQuarterStart->pooled + (mostInPlay - mostInPlayBeforeLastQuarter))
      << where << ": the passengers' pool grew past its busiest station";
  EXPECT_LE(lastQuarterMostObjects, thirdQuarterMostObjects + thirdQuarterMostObjects / 20)
      << where << ": objects besides the passengers";
  std::cout << where << ": " << departures << " departures, longest stop " << longestStop << " s, " << worldChanges
            << " world changes, objects besides the passengers " << thirdQuarterMostObjects << " then "
            << lastQuarterMostObjects << ", passengers " << passengers.pooled << " pooled of " << mostInPlay
            << " at most in play\n";
}

INSTANTIATE_TEST_SUITE_P(Worlds, SoakTest,
                         ::testing::Values(SoakCase{1, false, 1}, SoakCase{2, false, 2}, SoakCase{3, false, 3},
                                           SoakCase{1, true, 4}, SoakCase{2, true, 5}, SoakCase{3, true, 6}),
                         [](const auto& info) {
                           return "World" + std::to_string(info.param.world) + (info.param.full ? "Full" : "New") +
                                  "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace app
