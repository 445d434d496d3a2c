// The one loader of the game's resources by path (no extension): reference tables, window and UI templates,
// scene templates, sprites from atlases, sound clips and other registered assets. Each call loads synchronously;
// a missing resource is logged at error level and yields nothing, never an exception.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/ui/graphic.h"
#include "framework/core/singleton.h"

namespace framework {

// Sprites by name, registered by content as the resource "Atlas/" + atlas name.
struct SpriteAtlas {
  std::unordered_map<std::string, engine::Sprite> sprites;
};

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
 public:
  static constexpr std::string_view kRefDataPath = "refdata/";

  // The text of the table "refdata/" + name, handed to `callback` at once; nothing when it cannot be read. The
  // tables are files (name + ".tsv") in the refdata folder, which is found from the executable's place.
  void Load_RefData(std::string_view name, const std::function<void(std::optional<std::string>)>& callback);
  [[nodiscard]] const std::filesystem::path& RefDataDirectory();
  void SetRefDataDirectory(std::filesystem::path directory) { refDataDirectory_ = std::move(directory); }

  // The template of the window class `name`: "ui/Win_" + name.
  engine::Object* Load_UI(std::string_view name);
  // "Prefab/" + name.
  engine::Object* Load_Prefab(std::string_view name);
  // "ui/Prefab/" + name.
  engine::Object* Load_UIPrefab(std::string_view name);
  // The sprite `spriteName` of the atlas "Atlas/" + atlasName.
  std::optional<engine::Sprite> Load_UISprite(std::string_view atlasName, std::string_view spriteName);
  // The clip "Sound/" + name. Silent: the clips are made after start-up and arrive a moment later, so a missing
  // one is normal at first; music and effects each say for themselves what a missing clip means.
  std::shared_ptr<const engine::AudioClip> Load_Music(std::string_view name);
  // The asset of kind T registered as path + "/" + name; one of another kind counts as missing.
  template <class T>
  std::shared_ptr<const T> Load_Asset(std::string_view path, std::string_view name);

 private:
  engine::Object* LoadTemplate(const std::string& path, std::string_view failure);
  std::optional<std::filesystem::path> refDataDirectory_;
};

// The refdata folder found from the executable's place: next to it, one level up (the tests), or in the
// installed share/zirar-ezera/; the first candidate when none exists.
[[nodiscard]] std::filesystem::path FindRefDataDirectory();

template <class T>
std::shared_ptr<const T> LocalAssetMgr::Load_Asset(std::string_view path, std::string_view name) {
  engine::Engine& engine = engine::Engine::Current();
  const std::string fullPath = std::string(path) + "/" + std::string(name);
  auto asset = engine.resources().Get<T>(fullPath);
  if (!asset) engine.log().Error("Failed Load_Asset from {0}", fullPath);
  return asset;
}

}  // namespace framework
