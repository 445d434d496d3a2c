// The black cover of a world change: the screen goes dark through a shrinking round hole around a point, the
// change happens behind it, and the hole grows open again. The cover's look is its cut-out graphic, driven by
// three values named as the cover's shader names them.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "framework/window/window_mgr.h"

namespace framework {

// A black rectangle with a round hole. The centre is a fraction of the rectangle (0.5, 0.5 is its middle); at
// process 1 the hole uncovers the whole rectangle, at 0 there is none.
class CircleCutImage : public engine::Graphic {
 public:
  static constexpr std::string_view kCenterX = "_CullCenter_x";
  static constexpr std::string_view kCenterY = "_CullCenter_y";
  static constexpr std::string_view kProcess = "_CullProcess";

  CircleCutImage() { color = engine::Color{0, 0, 0, 1}; }

  // The cover's three values by name; other names are ignored.
  void SetFloat(std::string_view name, float value);
  [[nodiscard]] float GetFloat(std::string_view name) const;

  void Populate(engine::WidgetMesh& mesh, engine::Rect rect) override;

  engine::vec2 center{0.5f};
  float process = 1;
  int segments = 64;

 private:
  std::vector<float> angles_;  // scratch, kept so a steady frame does not allocate
};

class BlackFocusWindow : public BaseWindowWrapper<BlackFocusWindow> {
 public:
  static constexpr std::string_view kImageName = "BlackImg";
  static constexpr float kDefaultSpeed = 0.5f;

  void InitCtrl() override;
  void Update() override;

  // Closes in around `center` at `speed` (of the whole way a second), calls `action` once dark, and opens out
  // again by itself when `autoClose`.
  void OpenBlack(std::function<void()> callback, engine::vec2 center, bool autoClose, float speed);
  // Starts opening out.
  void CloseBlack();
  void SetBackgroundColor(engine::Color color);

  engine::Handle<CircleCutImage> BlackImg;
  bool IsOpen = true;
  bool IsWorking = false;
  bool AutoClose = false;
  std::function<void()> action;
  float Speed = kDefaultSpeed;
  float timer = 1;
  float CloseBlackWindow_LogDeltaTime = 0;

 private:
  void SetProcess(float value);
  bool darkReached_ = false;  // dark: the action waits for the next frame
};

}  // namespace framework
