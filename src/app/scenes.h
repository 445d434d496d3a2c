// The scenes the game can start in, by name: what `--scene` chooses, in the game and in the play-test.
#pragma once

#include <optional>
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

[[nodiscard]] std::span<const SceneEntry> Scenes();
[[nodiscard]] const SceneEntry* FindScene(std::string_view name);
// "a, b, c": for messages that list the choices.
[[nodiscard]] std::string SceneNames();

// Opens the saved store in the host's data folder and builds the scene. An error text when either fails.
[[nodiscard]] std::optional<std::string> StartGame(engine::Engine& engine, std::string_view scene);

}  // namespace app
