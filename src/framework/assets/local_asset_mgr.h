// The one loader of the game's resources by path (no extension): window and UI templates, scene templates,
// sprites from atlases and sound clips. Each call loads synchronously; a missing resource is logged at error
// level and yields nothing, never an exception.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "framework/core/singleton.h"

namespace framework {

// Sprites by name, registered by content as the resource "Atlas/" + atlas name.
struct SpriteAtlas {
  std::unordered_map<std::string, engine::Sprite> sprites;
};

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
 public:
  // The template of the window class `name`: "ui/Win_" + name.
  engine::Object* Load_UI(std::string_view name);
  // "Prefab/" + name.
  engine::Object* Load_Prefab(std::string_view name);
  // "ui/Prefab/" + name.
  engine::Object* Load_UIPrefab(std::string_view name);
  // The sprite `spriteName` of the atlas "Atlas/" + atlasName.
  std::optional<engine::Sprite> Load_UISprite(std::string_view atlasName, std::string_view spriteName);
  // The clip "Sound/" + name. Silent: music and effects each say for themselves what a missing clip means.
  std::shared_ptr<const engine::AudioClip> Load_Music(std::string_view name);

 private:
  engine::Object* LoadTemplate(const std::string& path, std::string_view failure);
};

}  // namespace framework
