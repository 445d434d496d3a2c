/*
 * Finds the refdata folder, reads tables from it, and turns short resource names into the paths
 * under which templates, sprites and clips are registered. The folder is searched for on the first
 * table load and then remembered. The three template loaders differ only in path prefix and log
 * text and share LoadTemplate.
 */
#include "framework/assets/local_asset_mgr.h"

#include <array>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/audio/audio.h"
#include "engine/core/resources.h"

namespace framework {

// For an executable in /opt/game/bin the places tried are /opt/game/bin/refdata, /opt/game/refdata
// and the share folder under /opt/game. When the link cannot be read, the working directory stands
// in for the executable's folder.
std::filesystem::path FindRefDataDirectory() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  const auto folder = error ? std::filesystem::current_path() : executable.parent_path();
  const std::array candidates{folder / "refdata", folder.parent_path() / "refdata",
                              folder.parent_path() / "share" / "zirar-ezera" / "refdata"};
  for (const auto& candidate : candidates)
    if (std::filesystem::is_directory(candidate, error)) return candidate;
  // Still a usable path, so a later failed load can log where it looked.
  return candidates.front();
}

// SetRefDataDirectory fills the same optional, so a folder set before the first load means no
// search at all. The reference is to the member and shows a later change.
const std::filesystem::path& LocalAssetMgr::RefDataDirectory() {
  if (!refDataDirectory_) refDataDirectory_ = FindRefDataDirectory();
  return *refDataDirectory_;
}

// The callback runs once, before this returns, on either path. An empty file yields an empty
// string, which is different from nullopt.
void LocalAssetMgr::Load_RefData(std::string_view name,
                                 const std::function<void(std::optional<std::string>)>& callback) {
  const std::filesystem::path file = RefDataDirectory() / (std::string(name) + ".tsv");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // The folder it looked in says more than the resource path when the tables were not installed.
    engine::Engine::Current().log().Error("Failed Load_RefData from {0}{1} ({2})", kRefDataPath, name, file.string());
    callback(std::nullopt);
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  callback(std::move(text).str());
}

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

// The sprite is returned by value, so the caller's copy does not depend on the atlas staying
// loaded.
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
