#include "framework/assets/local_asset_mgr.h"

#include "engine/audio/audio.h"
#include "engine/core/resources.h"

namespace framework {

engine::Object* LocalAssetMgr::LoadTemplate(const std::string& path, std::string_view failure) {
  engine::Engine& engine = engine::Engine::Current();
  // Asked first, so a missing one logs the game's own line rather than the engine's.
  if (!engine.resources().HasTemplate(path)) {
    engine.log().Error("{}{}", failure, path);
    return nullptr;
  }
  return engine.resources().LoadTemplate(path);
}

engine::Object* LocalAssetMgr::Load_UI(std::string_view name) {
  return LoadTemplate("ui/Win_" + std::string(name), "Failed UIPrb_Local from ");
}

engine::Object* LocalAssetMgr::Load_Prefab(std::string_view name) {
  return LoadTemplate("Prefab/" + std::string(name), "Failed Load_UIPrefab from ");
}

engine::Object* LocalAssetMgr::Load_UIPrefab(std::string_view name) {
  return LoadTemplate("ui/Prefab/" + std::string(name), "Failed Load_UIPrefab from ");
}

std::optional<engine::Sprite> LocalAssetMgr::Load_UISprite(std::string_view atlasName, std::string_view spriteName) {
  engine::Engine& engine = engine::Engine::Current();
  auto atlas = engine.resources().Get<SpriteAtlas>("Atlas/" + std::string(atlasName));
  if (!atlas) {
    engine.log().Error("Load_UISprite: spriteAtlas = {}, failed!", atlasName);
    return std::nullopt;
  }
  auto found = atlas->sprites.find(std::string(spriteName));
  if (found == atlas->sprites.end()) {
    engine.log().Error("Load_UISprite: sprite = {}, failed!", spriteName);
    return std::nullopt;
  }
  return found->second;
}

std::shared_ptr<const engine::AudioClip> LocalAssetMgr::Load_Music(std::string_view name) {
  return engine::Engine::Current().audio().Clip("Sound/" + std::string(name));
}

}  // namespace framework
