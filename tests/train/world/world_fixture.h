// A world on the real engine: the stage's lanes and camera, small stand-in templates for the world's scene (a
// platform with its sign and entry point, a walkable deck for the graph, empty trees, stones and rail pieces),
// and the ride cycle driven every frame after the stage's managers.
#pragma once

#include <string>

#include <fmt/format.h>

#include "../track/stage_test.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"
#include "engine/ui/text.h"
#include "train/scenery/world_decorate.h"
#include "train/world/path_graph.h"
#include "train/world/rail_view.h"
#include "train/world/world_mgr.h"

namespace game::testing {

class WorldTest : public StageTest {
 protected:
  // Marks the test's rail pieces.
  class RailMark : public engine::Component {};

  WorldTest() {
    AddTemplates();
    Eng().scene().Create("Ride").Add<RideDriver>();
  }

  static WorldMgr& World() { return WorldMgr::Instance(); }
  static void InitWorld() { WorldMgr::Instance().Init(); }
  [[nodiscard]] size_t Count(framework::SendType type) const { return Heard(type).size(); }
  // The error lines other than the missing unlock panel and black cover, which these tests do not build.
  [[nodiscard]] int OtherErrors() const {
    return Errors() - Logged(engine::LogLevel::Error, "UnlockUI") - Logged(engine::LogLevel::Error, "BlackFocusWindow");
  }
  [[nodiscard]] double Now() const { return Eng().time().time(); }

  static bool RunUntil(const std::function<bool()>& done, double limit) { return WaitFor(done, limit); }

 private:
  class RideDriver : public engine::Component {
   public:
    void Update() override { WorldMgr::Instance().Update(); }
  };

  static void AddTemplates() {
    auto& resources = Eng().resources();
    auto& scene = Eng().scene();
    resources.AddTemplate("Prefab/Env/A_Start", [](engine::Object& root) { root.Add<PathGraph>(); });
    for (int model = 1; model <= 3; ++model) {
      resources.AddTemplate(fmt::format("Prefab/Env/World{}", model), [](engine::Object&) {});
      resources.AddTemplate(fmt::format("Prefab/Env/Tree_W{}", model), [](engine::Object&) {});
      resources.AddTemplate(fmt::format("Prefab/Env/Rail_PlatformW{}", model), [&scene](engine::Object& root) {
        auto& enter = scene.Create("EnterTrainPoint", &root);
        enter.transform().SetLocalPosition({-5.8f, 2.5f, -2});
        auto& brand = scene.Create("Brand", &root);
        auto& face = scene.Create("SS1", &brand);
        scene.Create("Text (TMP)", &face).Add<engine::Text>();
        auto& deck = scene.Create("Ground", &root).Add<engine::NavSurface>();
        deck.center = {-16.9f, 2.5f, -11};
        deck.size = {24.9f, 0.2f, 50};
      });
    }
    resources.AddTemplate("Prefab/Env/Stone", [](engine::Object&) {});
    resources.AddTemplate("Prefab/Env/SingleRail", [](engine::Object& root) { root.Add<RailMark>(); });
  }
};

}  // namespace game::testing
