/*
 * Checks how rendering quality is picked by level, limited to supported values and adapted to the
 * graphics device. An engine built without a window is enough, because the renderer's name is
 * passed in as a string. Order counts in the last test: the device shapes the default until a
 * level is chosen, and after that the choice stands.
 */
#include <utility>  // first: an engine header below uses it without including it

#include "engine/render/quality.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"

namespace engine {
namespace {

class QualityTest : public ::testing::Test {
 protected:
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Quality& quality = engine.quality();
};

TEST_F(QualityTest, LevelsSetTheirSettingsAndUnknownOnesChangeNothing) {
  EXPECT_EQ(quality.levelName(), "Medium");
  quality.SetLevel("Low");
  EXPECT_EQ(quality.level(), 0);
  EXPECT_EQ(quality.settings(), kQualityLevels[0].settings);
  EXPECT_FALSE(quality.settings().blobShadows);
  int warnings = 0;
  engine.log().AddSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
  quality.SetLevel("Ultra");
  // Neither the unknown name nor the index past the last level changes anything, but each logs one
  // warning.
  quality.SetLevel(7);
  EXPECT_EQ(warnings, 2);
  EXPECT_EQ(quality.levelName(), "Low");
  quality.SetLevel(2);
  EXPECT_EQ(quality.settings().antiAliasing, 4);
}

TEST_F(QualityTest, SettingsAreKeptToWhatTheRendererCanDo) {
  // Fields not named keep their defaults, so a case asks for one odd value and also checks that
  // the others stay put. Sample counts go down to a supported one (3 to 2, 16 to 4, 1 to 0), and
  // the render scale is held between 0.25 and 1.
  const struct {
    QualitySettings asked;
    QualitySettings kept;
  } cases[] = {
      {{.antiAliasing = 3}, {.antiAliasing = 2}},   {{.antiAliasing = 16}, {.antiAliasing = 4}},
      {{.antiAliasing = 1}, {.antiAliasing = 0}},   {{.renderScale = 2}, {.renderScale = 1}},
      {{.renderScale = 0}, {.renderScale = 0.25f}}, {{.maxLights = 8}, {.maxLights = 1}},
      {{.vsyncCount = 0}, {.vsyncCount = 1}},
  };
  for (const auto& [asked, kept] : cases) {
    quality.Set(asked);
    EXPECT_EQ(quality.settings(), kept);
  }
}

TEST(IsSoftwareRasteriser, KnowsTheProcessorsRasterisersByTheirRendererString) {
  // The AMD entry mentions LLVM and is still hardware, so that word alone can't decide. An empty
  // name counts as hardware too.
  const struct {
    std::string_view renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"Apple Software Renderer", true},
      {"Software Rasterizer", true},
      {"Microsoft Basic Render Driver", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"", false},
  };
  for (const auto& [renderer, software] : cases) EXPECT_EQ(IsSoftwareRasteriser(renderer), software) << renderer;
}

TEST_F(QualityTest, TheDefaultFollowsTheDeviceButAChoiceIsKept) {
  quality.FollowDevice("llvmpipe (LLVM 15.0.6, 256 bits)");
  // The level keeps its name on a software renderer; anti-aliasing is switched off while the blob
  // shadows remain.
  EXPECT_EQ(quality.levelName(), "Medium");
  EXPECT_EQ(quality.settings().antiAliasing, 0);
  EXPECT_TRUE(quality.settings().blobShadows);

  quality.FollowDevice("NVIDIA GeForce RTX 3060/PCIe/SSE2");
  // The full preset returns, so the reduction for the earlier device doesn't stick.
  EXPECT_EQ(quality.settings(), kQualityLevels[Quality::kDefaultLevel].settings);

  quality.SetLevel("High");
  quality.FollowDevice("llvmpipe (LLVM 15.0.6, 256 bits)");
  // Anti-aliasing stays at 4 on the same renderer that turned it off above, because the level was
  // now set explicitly.
  EXPECT_EQ(quality.settings().antiAliasing, 4);
}

}  // namespace
}  // namespace engine
