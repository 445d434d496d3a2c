// Gathers scene objects under its own, in the order of its list, when it is enabled: the list decides the draw
// and walk order of siblings that templates would otherwise leave in the order they were made.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class FixOrder : public engine::Component {
 public:
  void OnEnable() override;

  std::vector<engine::Handle<engine::Object>> transformsOrder;
};

}  // namespace game
