#include "app/scenes.h"

#include <algorithm>

#include "app/sample_scene.h"

namespace app {
namespace {

constexpr SceneEntry kScenes[] = {
    {"main", BuildSampleScene},
};

}  // namespace

std::span<const SceneEntry> Scenes() { return kScenes; }

const SceneEntry* FindScene(std::string_view name) {
  auto found = std::ranges::find(kScenes, name, &SceneEntry::name);
  return found == std::end(kScenes) ? nullptr : &*found;
}

std::string SceneNames() {
  std::string names;
  for (const SceneEntry& scene : kScenes) names += (names.empty() ? "" : ", ") + std::string(scene.name);
  return names;
}

}  // namespace app
