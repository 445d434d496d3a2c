// Reuse of scene objects by name: objects that come and go during play are handed out and taken back, never
// destroyed. The name an object carries when it comes back is the key it is parked under, so callers never
// rename pooled objects and return each one once per hand-out (the pool does not look for one already parked).
//
// Keys and template names, for template name N and folder F:
//   Get(N)              template "Prefab/N",    cached as N,       key "N(Clone)"
//   Get(F, N)           template "Prefab/F/N",  cached as N,       key "N(Clone)"
//   GetWithPathKey(F,N) template "Prefab/F/N",  cached as "F/N",   key "F/N(Clone)"
//   GetUIPrefab(N)      template "ui/Prefab/N", cached as "UI/N",  key "N(Clone)"
// A template that is missing is logged by the loader and the call yields null.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/core/singleton.h"

namespace framework {

class ObjectPool : public Singleton<ObjectPool> {
 public:
  static constexpr std::string_view kRootName = "Pool";
  static constexpr std::string_view kCloneSuffix = "(Clone)";

  // Makes the pool root. Once, during start-up.
  void Init();

  // An active object under `parent` (the pool root when null); local position and angles zeroed when asked. An
  // object parked before keeps its world placement when it moves under `parent`.
  engine::Object* Get(std::string_view prefabName, engine::Object* parent, bool isResetPos);
  engine::Object* Get(std::string_view prefabName, bool isResetPos) { return Get(prefabName, nullptr, isResetPos); }
  engine::Object* Get(std::string_view path, std::string_view prefabName, engine::Object* parent, bool isResetPos);
  engine::Object* GetWithPathKey(std::string_view path, std::string_view prefabName, engine::Object* parent,
                                 bool isResetPos);
  engine::Object* GetUIPrefab(std::string_view prefabName, engine::Object* parent, bool isResetPos);

  // Parks the object under its name: inactive, and under the pool root when `isResetParent`.
  engine::Object* Recycle(engine::Object* o, bool isResetParent);
  // Parks it as Recycle does while fewer than `keep` wait under its name, and destroys it otherwise (null then).
  // For objects drawn from many names at random, such as the passengers' looks: parked in full, each name would
  // keep as many as were ever out at once, and the pool would go on growing long after the game stopped.
  engine::Object* RecycleKeeping(engine::Object* o, size_t keep, bool isResetParent);

  engine::Object* root();
  // How many wait under the key, not counting any destroyed meanwhile.
  [[nodiscard]] size_t parked(std::string_view key) const;

 private:
  enum class Source { Prefab, UIPrefab };
  engine::Object* Hand(const std::string& key, const std::string& cacheName, const std::string& templatePath,
                       Source source, engine::Object* parent, bool isResetPos);

  std::unordered_map<std::string, std::deque<engine::Handle<engine::Object>>> poolDic;
  std::unordered_map<std::string, engine::Handle<engine::Object>> GODic;
  engine::Handle<engine::Object> poolTrans;
};

}  // namespace framework
