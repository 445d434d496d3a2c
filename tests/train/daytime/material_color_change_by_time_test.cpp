/*
 * Runs a material through minutes of engine time and checks how its HSV value is darkened step by
 * step, forced early and put back. The fixture owns one wall material and one active component
 * that darkens it; the tests read the colour back from the shared material.
 */
#include "train/daytime/material_color_change_by_time.h"

#include "../train_test.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "sdk/ab/version_mgr.h"
#include "train/daytime/hsv.h"

namespace game {
namespace {

class MaterialColorChangeByTimeTest : public testing::TrainTest {
 protected:
  static constexpr float kStartValue = 0.8f;

  MaterialColorChangeByTimeTest() {
    Start();
    material = engine::Material::Make("Wall", "Toon/Lit", HsvToRgb({0.1f, 0.5f, kStartValue}));
    auto& object = Eng().scene().Create("Darkener");
    // The object stays inactive until the component has its materials, so the list is already
    // filled when activation starts the darkening.
    object.SetActive(false);
    darkener = &object.Add<MaterialColorChangeByTime>();
    darkener->materials = {material};
    object.SetActive(true);
  }
  static engine::Engine& Eng() { return engine::Engine::Current(); }
  [[nodiscard]] float Value() const { return RgbToHsv(material->color).z; }
  // Counts unscaled time in whole frames. The 1e-9 keeps a rounding error in the summed frame
  // times from costing an extra frame.
  static void Minutes(double minutes) {
    const double end = Eng().time().unscaledTime() + minutes * 60;
    while (Eng().time().unscaledTime() < end - 1e-9) Eng().Frame();
  }

  std::shared_ptr<engine::Material> material;
  MaterialColorChangeByTime* darkener = nullptr;
};

TEST_F(MaterialColorChangeByTimeTest, DarkensEachMinuteDownToTheFirstVariantsFloorWithoutAVariant) {
  Minutes(0.99);
  EXPECT_FLOAT_EQ(Value(), kStartValue);
  // Each step takes off 0.03, and six of them reach the floor: 0.8 - 6 * 0.03 = 0.62. The checks
  // fall at 1.99, 2.99 and so on, just before the next step is due.
  const float expected[] = {0.77f, 0.74f, 0.71f, 0.68f, 0.65f, 0.62f, 0.62f, 0.62f};
  for (float value : expected) {
    Minutes(1);
    EXPECT_NEAR(Value(), value, 1e-4) << darkener->HasPassMin;
  }
  EXPECT_NEAR(RgbToHsv(material->color).x, 0.1f, 1e-4);
}

TEST_F(MaterialColorChangeByTimeTest, AForcedStepComesAtOnceAndRestartsThePeriod) {
  Minutes(0.5);
  darkener->FurceChange = true;
  Eng().Frame();
  EXPECT_NEAR(Value(), 0.77f, 1e-4);
  EXPECT_FALSE(darkener->FurceChange);
  // The old period would have ended 0.5 minutes after the forced step. No change by 0.9 shows that
  // the count began anew, and 1.1 is past the new period.
  Minutes(0.9);
  EXPECT_NEAR(Value(), 0.77f, 1e-4);
  Minutes(0.2);
  EXPECT_NEAR(Value(), 0.74f, 1e-4);
}

TEST_F(MaterialColorChangeByTimeTest, DisablingPutsTheStartColourBack) {
  Minutes(3.1);
  darkener->object().SetActive(false);
  EXPECT_NEAR(Value(), kStartValue, 1e-5);
}

}  // namespace
}  // namespace game
