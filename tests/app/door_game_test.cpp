// The carriages' sliding doors in the whole game: the passengers walking on board open them, as the player sees it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "whole_game.h"

#include "agents/movement/rvo_ai.h"
#include "app/launch.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/save/local_save.h"
#include "framework/sound/sound_mgr.h"
#include "train/actors/door_proxy.h"
#include "train/camera/camera_mgr.h"

namespace app::testing {
namespace {

class DoorGameTest : public WholeGameTest {
 protected:
  void SetUp() override {
    Start([] { framework::LocalSave::SetInt(Launch::GuideFirstCustomerSaveKey, 1); });
  }
  static float LeafZ(const game::DoorProxy& door) { return door.DoorTR->transform().localPosition().z; }
  static bool Shut(const game::DoorProxy& door) { return LeafZ(door) == door.OriginZ; }
  // Runs until a door that was shut starts to slide, and gives it.
  game::DoorProxy* RunUntilADoorOpens(double seconds) {
    std::vector<game::DoorProxy*> doors;
    std::vector<engine::Handle<game::DoorProxy>> shut;
    game::DoorProxy* opening = nullptr;
    RunUntil(
        [&] {
          for (const auto& door : shut)
            if (door && !Shut(*door)) opening = door.get();
          doors.clear();
          engine->scene().FindAll(doors);
          shut.clear();
          for (game::DoorProxy* door : doors)
            if (door->DoorTR && Shut(*door)) shut.emplace_back(door);
          return opening != nullptr;
        },
        seconds);
    return opening;
  }
  // The volume of the effect player now sounding the door's clip, if one is.
  [[nodiscard]] std::optional<float> DoorSoundVolume() const {
    const auto players = Sounding("Door");
    if (players.empty()) return std::nullopt;
    return players.front()->volume();
  }
};

TEST_F(DoorGameTest, AWalkerOnTheStepSlidesTheDoorOpenWithItsSoundAndItShutsAfter) {
  // The sounds are made in the first frames: a door opened before the door's sound is in is not heard.
  ASSERT_TRUE(RunUntilTheSoundIsMade("Door"));
  game::DoorProxy* door = RunUntilADoorOpens(300);
  ASSERT_NE(door, nullptr) << "no door opened";
  const engine::Handle<game::DoorProxy> held = door;
  const double opened = Now();

  ASSERT_FALSE(door->customerList.empty());
  const engine::Object* walker = door->customerList.front().get();
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(walker->name(), game::RVOAI::kDoorSensorName) << "opened by something other than a walker";
  ASSERT_NE(walker->parent(), nullptr);
  EXPECT_NE(walker->parent()->Get<game::RVOAI>(), nullptr);

  EXPECT_EQ(framework::SoundMgr::Instance().lastPlayed, framework::SoundType::Door);
  const float distance = glm::distance(door->transform().position(), game::CameraMgr::Instance().CameraViewCenter());
  const auto volume = DoorSoundVolume();
  ASSERT_TRUE(volume) << "the door made no sound";
  EXPECT_NEAR(*volume, game::DoorProxy::SoundVolume(distance), 1e-3f) << "at " << distance;

  const float open = door->OriginZ + door->OpenZ;
  ASSERT_TRUE(RunUntil([&] { return held && LeafZ(*held) == open; }, 2)) << "the leaf stopped short";
  EXPECT_NEAR(Now() - opened, game::DoorProxy::animTime, kFrames);

  ASSERT_TRUE(RunUntil([&] { return held && held->customerList.empty() && LeafZ(*held) == held->OriginZ; }, 30))
      << "the door stayed open";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace app::testing
