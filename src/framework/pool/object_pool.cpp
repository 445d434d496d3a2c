/*
 * Hands out scene objects and takes them back, using the object's name as the key. The public
 * getters only build strings (key, template cache name, template path) and leave the work to Hand,
 * which reuses a parked object or instantiates the cached template. Recycle reads the key back
 * from the name, so the name given by Hand must not change while the object is out. Objects,
 * templates and the root are held by handle, so one destroyed elsewhere is noticed rather than
 * used.
 */
#include "framework/pool/object_pool.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "framework/assets/local_asset_mgr.h"

namespace framework {

void ObjectPool::Init() { root(); }

engine::Object* ObjectPool::root() {
  // The root is made on first use, and made again if the handle shows that the earlier one has
  // gone.
  if (engine::Object* found = poolTrans.get()) return found;
  engine::Scene& scene = engine::Engine::Current().scene();
  engine::Object& made = scene.Create(std::string(kRootName));
  scene.KeepOnClear(made);
  poolTrans = made.handle();
  return &made;
}

// Counts one by one because handles of destroyed objects stay queued until Hand pops them: five
// parked with two destroyed since gives 3. Looking up with find keeps a mere question from adding
// an empty queue for the key.
size_t ObjectPool::parked(std::string_view key) const {
  auto found = poolDic.find(std::string(key));
  if (found == poolDic.end()) return 0;
  return static_cast<size_t>(std::ranges::count_if(found->second, [](const engine::Handle<engine::Object>& parked) {
    const engine::Object* object = parked.get();
    return object && !object->destroyed();
  }));
}

engine::Object* ObjectPool::Get(std::string_view prefabName, engine::Object* parent, bool isResetPos) {
  const std::string name(prefabName);
  return Hand(name + std::string(kCloneSuffix), name, name, Source::Prefab, parent, isResetPos);
}

engine::Object* ObjectPool::Get(std::string_view path, std::string_view prefabName, engine::Object* parent,
                                bool isResetPos) {
  const std::string name(prefabName);
  return Hand(name + std::string(kCloneSuffix), name, std::string(path) + "/" + name, Source::Prefab, parent,
              isResetPos);
}

engine::Object* ObjectPool::GetWithPathKey(std::string_view path, std::string_view prefabName, engine::Object* parent,
                                           bool isResetPos) {
  const std::string full = std::string(path) + "/" + std::string(prefabName);
  return Hand(full + std::string(kCloneSuffix), full, full, Source::Prefab, parent, isResetPos);
}

engine::Object* ObjectPool::GetUIPrefab(std::string_view prefabName, engine::Object* parent, bool isResetPos) {
  const std::string name(prefabName);
  return Hand(name + std::string(kCloneSuffix), "UI/" + name, name, Source::UIPrefab, parent, isResetPos);
}

engine::Object* ObjectPool::Hand(const std::string& key, const std::string& cacheName, const std::string& templatePath,
                                 Source source, engine::Object* parent, bool isResetPos) {
  if (!parent) parent = root();
  engine::Object* object = nullptr;
  if (auto list = poolDic.find(key); list != poolDic.end()) {
    // Objects parked under a parent that has since gone are gone with it; skip them.
    while (!object && !list->second.empty()) {
      // Recycle adds at the back and this takes from the front, so the object that has waited
      // longest goes out first.
      object = list->second.front().get();
      list->second.pop_front();
      if (object && object->destroyed()) object = nullptr;
    }
    if (object) object->SetParent(parent, true);
  }
  if (!object) {
    // A name not seen before gets an empty handle here, which reads as null just like that of a
    // template that has gone; both lead to a load.
    engine::Object* original = GODic[cacheName].get();
    if (!original) {
      auto& assets = LocalAssetMgr::Instance();
      original = source == Source::Prefab ? assets.Load_Prefab(templatePath) : assets.Load_UIPrefab(templatePath);
      if (!original) return nullptr;
      GODic[cacheName] = original->handle();
    }
    object = &engine::Engine::Current().scene().Instantiate(*original, parent);
  }
  // Done for new and reused objects alike, since Recycle parks by this name: asking for "Box"
  // gives an object named "Box(Clone)".
  object->SetName(key);
  if (isResetPos) {
    object->transform().SetLocalPosition(engine::vec3{0});
    object->transform().SetLocalEulerAngles(engine::vec3{0});
  }
  // Comes last, so that a parked object wakes with its name, parent and any reset placement
  // already settled.
  object->SetActive(true);
  return object;
}

engine::Object* ObjectPool::RecycleKeeping(engine::Object* o, size_t keep, bool isResetParent) {
  if (!o) return nullptr;
  // With `keep` at 2, a third object coming back while two live ones wait is destroyed; with 0
  // nothing is ever parked.
  if (parked(o->name()) >= keep) {
    o->Destroy();
    return nullptr;
  }
  return Recycle(o, isResetParent);
}

engine::Object* ObjectPool::Recycle(engine::Object* o, bool isResetParent) {
  if (!o) return nullptr;
  poolDic[o->name()].push_back(o->handle());
  // Without this the object waits under the parent it was used with, and is lost to the pool if
  // that parent is destroyed.
  if (isResetParent) o->SetParent(root(), true);
  o->SetActive(false);
  return o;
}

}  // namespace framework
