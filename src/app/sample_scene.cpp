#include "app/sample_scene.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"

namespace app {
namespace {

// Counts presses anywhere on the screen.
class ClickCounter : public engine::Component {
 public:
  void Update() override {
    engine::Engine& engine = engine::Engine::Current();
    if (engine.input().pointerDown()) engine.log().Info("button pressed {}", ++presses_);
  }

 private:
  int presses_ = 0;
};

}  // namespace

void BuildSampleScene(engine::Engine& engine) { engine.scene().Create("Sample").Add<ClickCounter>(); }

}  // namespace app
