// Names of the 32 layers. The engine names the first few; the game names its own (a rubbish layer for taps, a
// layer a camera leaves out) when it starts.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

class LayerNames {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kUi = 5;

  LayerNames() {
    names_[kDefault] = "Default";
    names_[kIgnoreRaycast] = "Ignore Raycast";
    names_[kUi] = "UI";
  }

  // Names layer `layer`; a name given twice keeps only its latest layer.
  void Define(int layer, std::string name);
  // The layer of that name, or -1.
  [[nodiscard]] int NameToLayer(std::string_view name) const;

 private:
  std::array<std::string, kCount> names_;
};

}  // namespace engine
