// The train's stage on the real engine: three straight test lanes a fixed width apart (so a blend shows as a plain
// sideways shift), a camera, the light rig, and the managers of the track, camera and clock driven in the main
// loop's order by a small component.
#pragma once

#include <functional>

#include "../train_test.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/spline/spline.h"
#include "framework/pool/object_pool.h"
#include "framework/time/delay_call_back_mgr.h"
#include "train/camera/camera_mgr.h"
#include "train/daytime/day_time_mgr.h"
#include "train/daytime/light_mgr.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/track/train_line_mgr.h"

namespace game::testing {

class StageTest : public TrainTest {
 protected:
  // Lane i lies at x = kLaneX[i], from z = 135 (distance 0) toward -z.
  static constexpr float kLaneX[] = {0, 4, -4};
  static constexpr float kLaneLength = 500;

  StageTest() {
    Start();
    auto& engine = Eng();
    framework::ObjectPool::Instance().Init();
    engine.resources().AddTemplate("Prefab/Carriage/BaseLines", [](engine::Object& root) {
      for (size_t i = 0; i < 3; ++i) {
        auto& lane = Eng().scene().Create(std::string(TrainLineMgr::kLaneNames[i]), &root);
        lane.Add<engine::SplineComputer>(
            std::vector<engine::SplinePoint>{{.position = {kLaneX[i], 0, 135}},
                                             {.position = {kLaneX[i], 0, 135 - kLaneLength}}},
            engine::SplineType::Linear);
      }
    });
    auto& camera = engine.scene().Create("Main Camera").Add<engine::Camera>();
    camera.fieldOfView = 50;
    camera.transform().LookAt(-CameraMgr::FocusLocalPos);  // the scene's look direction
    auto& rig = engine.scene().Create("LightMgr");
    engine.scene().Create(std::string(LightMgr::kLightName), &rig).Add<engine::Light>();
    rig.Add<LightMgr>();
    TrainLineMgr::Instance().Init();
    CameraMgr::Instance().Init();
    DayTimeMgr::Instance().Init();
    LightMgr::Instance().Init();
    engine.scene().Create("Driver").Add<Driver>();
  }

  static engine::Engine& Eng() { return engine::Engine::Current(); }
  static TrainLineMgr& Lanes() { return TrainLineMgr::Instance(); }
  static CameraMgr& View() { return CameraMgr::Instance(); }
  static engine::Transform& CameraTransform() { return View().MainCamera()->transform(); }

  // Whole frames for that many seconds of game time.
  static void Frames(double seconds) {
    const double end = Eng().time().time() + seconds;
    while (Eng().time().time() < end - 1e-9) Eng().Frame();
  }
  // Frames until `done` holds, at most `limit` seconds; whether it came.
  static bool WaitFor(const std::function<bool()>& done, double limit = 10) {
    const double end = Eng().time().time() + limit;
    while (!done()) {
      if (Eng().time().time() > end) return false;
      Eng().Frame();
    }
    return true;
  }

 private:
  // The main loop's steps of these managers, in its order.
  class Driver : public engine::Component {
   public:
    void Update() override {
      framework::DelayCallBackMgr::Instance().Update();
      DayTimeMgr::Instance().Update();
      TrainLineMgr::Instance().Update();
    }
    void LateUpdate() override { CameraMgr::Instance().LateUpdate(); }
  };
};

}  // namespace game::testing
