/*
 * Holds the table of named start scenes and starts the game in one of them. Listing, lookup and
 * the error text read the same table, so a new row is all that a new scene needs.
 */
#include "app/scenes.h"

#include <array>

#include "app/game_scene.h"
#include "content/figures/gallery.h"
#include "devpanel/dev_tools.h"
#include "devpanel/scroll_demo.h"
#include "devpanel/tree_demo.h"
#include "engine/core/engine.h"
#include "engine/store/store.h"

namespace app {
namespace {

// The builders are plain function pointers; the lambda fits because it captures nothing. It adds
// the tools on top of the finished main scene.
constexpr std::array kScenes{
    SceneEntry{"main", &BuildGameScene},
    SceneEntry{"dev", [](engine::Engine& engine) { BuildGameScene(engine), devpanel::AddDevTools(engine); }},
    SceneEntry{"scroll-demo", &devpanel::BuildScrollDemoScene},
    SceneEntry{"tree-demo", &devpanel::BuildTreeDemoScene},
    SceneEntry{"figure-poses", &content::figures::BuildPosesGallery},
    SceneEntry{"figure-widgets", &content::figures::BuildOverheadGallery},
    SceneEntry{"figure-skins", &content::figures::BuildSkinsGallery},
};

}  // namespace

std::span<const SceneEntry> Scenes() { return kScenes; }

const SceneEntry* FindScene(std::string_view name) {
  for (const SceneEntry& entry : kScenes)
    if (entry.name == name) return &entry;
  return nullptr;
}

std::string SceneNames() {
  std::string names;
  for (const SceneEntry& entry : kScenes) names += (names.empty() ? "" : ", ") + std::string(entry.name);
  return names;
}

std::optional<std::string> StartGame(engine::Engine& engine, std::string_view scene) {
  const SceneEntry* entry = FindScene(scene);
  // The name is checked before the store is opened, so a mistyped one touches no saved data. The
  // store opens before the build, so the scene can read it.
  if (!entry) return "unknown scene '" + std::string(scene) + "' (scenes: " + SceneNames() + ")";
  if (auto error = engine.store().Open(engine.host().DataDir())) return error;
  entry->build(engine);
  return std::nullopt;
}

}  // namespace app
