#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/train/platform/platform.h"
#include "content/train/scenery/scenery.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/nav/navigation.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"

namespace content {
namespace {

class SceneryContentTest : public ::testing::Test {
 protected:
  SceneryContentTest() : host(std::filesystem::temp_directory_path() / "scenery-content-test"), engine(host) {
    AddScenery(engine);
    AddPlatforms(engine);
  }

  engine::Object& Make(const std::string& path) {
    engine::Object* made = engine.resources().Instantiate(path);
    EXPECT_NE(made, nullptr) << path;
    return *made;
  }
  // Triangles of the object and every descendant, shown or not.
  static size_t Triangles(const engine::Object& root) {
    std::vector<engine::MeshRenderer*> renderers;
    root.GetAllInChildren(renderers, true);
    size_t count = 0;
    for (const auto* renderer : renderers) count += renderer->mesh ? renderer->mesh->triangleCount() : 0;
    return count;
  }

  engine::FixedHost host;
  engine::Engine engine;
};

// The rescan of the platform area at the first scan of a run is all the graph knows of the platform: a row of
// sixteen passengers, 1.5 apart along -x from the entry point, must stand on it, and it must reach the doors.
TEST_F(SceneryContentTest, EachPlatformHoldsARowOfSixteenFromTheFirstRescanAndReachesTheTrain) {
  for (int model = 1; model <= 3; ++model) {
    engine::Object& platform = Make(fmt::format("Prefab/Env/Rail_PlatformW{}", model));
    engine::Object* entry = platform.Find("EnterTrainPoint");
    ASSERT_NE(entry, nullptr) << model;
    engine::Object* sign = platform.Find("Brand/SS1/Text (TMP)");
    ASSERT_NE(sign, nullptr) << model;
    EXPECT_NE(sign->Get<engine::Text>(), nullptr) << model;

    auto& navigation = engine.navigation();
    navigation.UpdateBox({{-13.7f, 0, -11.5f}, {10, 5, 25}});
    for (int frame = 0; frame < 600 && navigation.scanning(); ++frame) engine.Frame();
    ASSERT_FALSE(navigation.scanning()) << model;

    const engine::vec3 start = entry->transform().position();
    const engine::vec3 last = start + engine::vec3{-1.5f * 15, 0, 0};
    const engine::Path row = navigation.FindPathNow(start, last);
    ASSERT_FALSE(row.failed) << model;
    EXPECT_FALSE(row.partial) << model;
    // The ground runs on under the carriages' sides, where their floors begin (x -4.5).
    const engine::Path aboard = navigation.FindPathNow(start, {-4.5f, start.y, start.z});
    EXPECT_FALSE(aboard.partial) << model;
    platform.Destroy();
    engine.Frame();
  }
}

// A view holds about 25 trees, 12 stones, 40 rail pieces and a platform; it stays well under 40,000 triangles.
TEST_F(SceneryContentTest, EachPieceKeepsToItsShareOfTheTriangles) {
  const struct {
    std::string path;
    size_t most;
  } cases[] = {{"Prefab/Env/Rail_PlatformW1", 8000},
               {"Prefab/Env/Rail_PlatformW2", 8000},
               {"Prefab/Env/Rail_PlatformW3", 8000},
               {"Prefab/Env/SingleRail", 120},
               {"Prefab/Env/World1", 4}};
  for (const auto& [path, most] : cases) EXPECT_LE(Triangles(Make(path)), most) << path;
  // Trees and stones show one of their variants at a time.
  for (const std::string path : {"Prefab/Env/Tree_W1", "Prefab/Env/Tree_W2", "Prefab/Env/Tree_W3"}) {
    engine::Object& tree = Make(path);
    ASSERT_GT(tree.childCount(), 1u) << path;
    for (size_t i = 0; i < tree.childCount(); ++i) EXPECT_LE(Triangles(tree.child(i)), 700u) << path << " " << i;
  }
  engine::Object& stone = Make("Prefab/Env/Stone");
  ASSERT_EQ(stone.childCount(), 3u);  // one look for each world model
  for (size_t model = 0; model < 3; ++model)
    for (size_t i = 0; i < stone.child(model).childCount(); ++i)
      EXPECT_LE(Triangles(stone.child(model).child(i)), 400u) << model << " " << i;
}

}  // namespace
}  // namespace content
