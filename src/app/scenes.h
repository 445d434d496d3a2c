// The scenes the game can start in, by the names the command line uses.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace app {

struct SceneEntry {
  std::string_view name;
  void (*build)(engine::Engine&);
};

std::span<const SceneEntry> Scenes();
// Null when there is no scene of that name.
const SceneEntry* FindScene(std::string_view name);
// "main, ..." for messages.
std::string SceneNames();

}  // namespace app
