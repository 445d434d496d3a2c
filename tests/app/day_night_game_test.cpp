// Day and night in the whole game: by dusk the scenery, the stations and the train have dimmed as far as the
// player's variant lets them, so the three variants look apart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "whole_game.h"

#include "app/launch.h"
#include "content/train/carriages/carriage_kit.h"
#include "content/train/platform/platform.h"
#include "content/train/scenery/scenery.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "framework/save/local_save.h"
#include "sdk/ab/version_mgr.h"
#include "sdk/core/settings.h"
#include "train/daytime/day_time_mgr.h"
#include "train/daytime/hsv.h"

namespace app {
namespace {

constexpr int kDusk = 19;

class DayNightGameTest : public testing::WholeGameTest {};

TEST_F(DayNightGameTest, ByDuskEachVariantHasDimmedTheWorldAndTheTrainToItsOwnDepth) {
  const struct {
    int variant;
    float dimmed;  // off the value: five steps of 0.03, down to the variant's floor of 0.15 × its rate
  } cases[] = {{1, 0.15f}, {2, 0.12f}, {3, 0.09f}};
  for (const auto& [variant, dimmed] : cases) {
    // A build that places its players in groups by itself, and a player put in that group.
    Start([&] {
      framework::LocalSave::SetInt(Launch::GuideFirstCustomerSaveKey, 1);
      auto settings = engine->resources().Get<sdk::SDKBundleSettings>(sdk::SDKBundleSettings::SETTING_RESOURCES_PATH);
      settings->enableAutoBuildNumber = false;
      settings->manualBuilds = {"01", "02", "03"};
      sdk::VersionMgr::Instance().ForceSet(variant);
    });
    auto& resources = engine->resources();
    const std::vector<std::shared_ptr<engine::Material>> materials{
        resources.Get<engine::Material>(content::kSceneryMaterial),
        resources.Get<engine::Material>(content::kStationMaterial), content::carriages::CarriageMaterial()};
    std::vector<float> start;
    for (const auto& material : materials) {
      ASSERT_NE(material, nullptr);
      start.push_back(game::RgbToHsv(material->color).z);
    }
    ASSERT_TRUE(RunUntil([] { return game::DayTimeMgr::Instance().GetHour() >= kDusk; }, 400)) << variant;
    for (size_t i = 0; i < materials.size(); ++i)
      EXPECT_NEAR(start[i] - game::RgbToHsv(materials[i]->color).z, dimmed, 1e-4)
          << "variant " << variant << ", " << materials[i]->name;
    EXPECT_EQ(errors, std::vector<std::string>{});
    Quit();
  }
}

}  // namespace
}  // namespace app
