// Reuse of scene objects by name: objects that come and go during play are handed out and taken back, never
// destroyed. Only what the helpers already written call is declared so far; the pool itself comes with the asset
// loader and the particles.
#pragma once

#include <string_view>

#include "engine/core/object.h"
#include "framework/core/singleton.h"

namespace framework {

class ObjectPool : public Singleton<ObjectPool> {
 public:
  // An active object of the template "Prefab/" + prefabName, under the pool root; its placement reset when asked.
  engine::Object* Get(std::string_view prefabName, bool isResetPos);
};

}  // namespace framework
