/*
 * Instantiates the unlock panel prefab in a bare engine and checks by path that its expected
 * children exist, carry the right components and start in the right state.
 */
#include "content/train/unlock/unlock_panel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace content {
namespace {

// The panel carries every part its controller and the management row look up, and its buttons can be tapped in
// the world.
TEST(UnlockPanel, CarriesTheRowAndBothButtonsOnAWorldCanvas) {
  // Declared before the engine, which is built on it, so it is also destroyed after the engine.
  engine::FixedHost host(std::filesystem::temp_directory_path() / "unlock-panel-test");
  engine::Engine engine(host);
  // Has to come before Instantiate, which looks the prefab up by path in this engine's resources.
  AddUnlockPanel(engine);
  engine::Object* panel = engine.resources().Instantiate("Prefab/Other/UnlockUI");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->Get<engine::Canvas>(), nullptr);
  EXPECT_EQ(panel->Get<engine::Canvas>()->space, engine::Canvas::Space::World);

  for (const char* path : {"btnADS", "btnHire"}) {
    const engine::Object* button = panel->Find(path);
    ASSERT_NE(button, nullptr) << path;
    EXPECT_NE(button->Get<engine::Button>(), nullptr) << path;
    EXPECT_NE(button->Get<engine::BoxCollider>(), nullptr) << path << ": world canvases take taps by collider";
  }
  // The conditional turns a missing child into a null pointer, so a renamed path fails with its
  // name printed instead of crashing on Get.
  for (const char* path : {"btnHire/txtCount", "txtName", "txtName (1)", "staff/staff (1)/txtName (2)"})
    EXPECT_NE(panel->Find(path) ? panel->Find(path)->Get<engine::Text>() : nullptr, nullptr) << path;
  for (const char* path : {"btnHire/txt", "btnHire/imgMax"}) EXPECT_NE(panel->Find(path), nullptr) << path;
  EXPECT_NE(panel->Find("staff/Not hired") ? panel->Find("staff/Not hired")->Get<engine::Image>() : nullptr, nullptr);
  // The image must exist yet start hidden. Find reaches inactive children, so its presence alone
  // says nothing about being shown.
  EXPECT_FALSE(panel->Find("btnHire/imgMax")->activeSelf());
}

}  // namespace
}  // namespace content
