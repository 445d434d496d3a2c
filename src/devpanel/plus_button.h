// The panel's cheat buttons, under "Right/Layer" of the panel's "Root" and shown by "Right/btnOpen". Each cheat is
// one line of kCheats: its button's name, its caption and what a press does. Presses go through the game's own
// managers, so what they change is saved as in normal play.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

namespace engine {
class Image;
class Object;
class ShadowEffect;
}  // namespace engine

namespace devpanel {

class PlusButton : public engine::Live {
 public:
  struct Cheat {
    std::string_view button;  // under "Right/Layer"
    std::string_view caption;
    void (*press)(PlusButton& cheats, engine::Image* image);
  };
  static const std::span<const Cheat> kCheats;

  // Wires the buttons that the panel's builder made under `root`.
  explicit PlusButton(engine::Object& root);
  void OpenAndClose();

  void MoneyCheat();
  void ADCheat();
  void UITest(engine::Image* image);
  void LaunchTest(engine::Image* image);
  void TeskParticalSystem();
  void OutLineTest(engine::Image* image);

  [[nodiscard]] bool isOpenUI() const { return isOpenUI_; }
  [[nodiscard]] size_t heldShadows() const { return shadows_.size(); }
  [[nodiscard]] size_t heldOutlines() const { return outLines_.size(); }

 private:
  // Every effect of that kind under the four UI canvases, switched off; or, when some are held, those switched
  // back on. The button turns red while it holds any.
  template <class Effect>
  void SwitchEffects(std::vector<engine::Handle<engine::ShadowEffect>>& held, engine::Image* image);

  engine::Handle<engine::Object> layerRoot_;
  std::vector<engine::Handle<engine::ShadowEffect>> shadows_;
  std::vector<engine::Handle<engine::ShadowEffect>> outLines_;
  bool isOpenUI_ = true;
};

}  // namespace devpanel
