/*
 * Checks that the object pool reuses parked objects, limits how many it keeps and files them under
 * the right key. Objects are taken with the Get family and handed back with Recycle or
 * RecycleKeeping; parked counts are asked for by the cloned name, such as "Coin(Clone)". The
 * fixture counts template builds, which shows whether a new object came from a fresh build or from
 * a template already loaded.
 */
#include "framework/pool/object_pool.h"

#include <gtest/gtest.h>

#include "../framework_test.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"

namespace framework {
namespace {

class ObjectPoolTest : public testing::FrameworkTest {
 protected:
  // The templates are registered before Init and before any Get. Each one captures its path
  // pointer by value; it points to a string literal, so it stays valid after the loop.
  ObjectPoolTest() {
    for (const char* path : {"Prefab/Coin", "Prefab/Fx/Coin", "ui/Prefab/Coin"})
      engine.resources().AddTemplate(path, [this, path](engine::Object& root) {
        ++builds;
        root.SetName(path);
      });
    ObjectPool::Instance().Init();
  }
  int builds = 0;
};

TEST_F(ObjectPoolTest, HandsBackParkedObjectsOldestFirst) {
  auto& pool = ObjectPool::Instance();
  engine::Object* a = pool.Get("Coin", false);
  engine::Object* b = pool.Get("Coin", false);
  engine::Object* c = pool.Get("Coin", false);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->name(), "Coin(Clone)");
  // Three objects but one build: the template is built once and then copied.
  EXPECT_EQ(builds, 1);
  // Handed back in the order b, a, c, which is the order they must come out in, whatever order
  // they were made in.
  for (engine::Object* o : {b, a, c}) pool.Recycle(o, true);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool.Get("Coin", false), b);
  EXPECT_EQ(pool.Get("Coin", false), a);
  EXPECT_EQ(pool.Get("Coin", false), c);
  EXPECT_TRUE(c->activeSelf());
}

TEST_F(ObjectPoolTest, RecycleKeepingParksUpToItsNumberAndDestroysTheRest) {
  auto& pool = ObjectPool::Instance();
  engine::Scene& scene = engine::Engine::Current().scene();
  engine::Object* a = pool.Get("Coin", false);
  engine::Object* b = pool.Get("Coin", false);
  engine::Object* c = pool.Get("Coin", false);
  const size_t objects = scene.objectCount();
  EXPECT_EQ(pool.RecycleKeeping(a, 2, true), a);
  EXPECT_EQ(pool.RecycleKeeping(b, 2, true), b);
  // The handle turns false once the object is gone, whereas the raw pointer c would dangle after
  // RunDestruction.
  const engine::Handle<engine::Object> dropped = c;
  EXPECT_EQ(pool.RecycleKeeping(c, 2, true), nullptr);
  scene.RunDestruction();
  EXPECT_FALSE(dropped);
  EXPECT_EQ(scene.objectCount(), objects - 1);
  EXPECT_EQ(pool.parked("Coin(Clone)"), 2u);
  EXPECT_EQ(pool.Get("Coin", false), a);
  // A parked one destroyed meanwhile (with a parent that went) leaves room for another.
  b->Destroy();
  // Taking a out left only b parked. With b destroyed the count falls to 0, so a fits again under
  // a limit of 1.
  scene.RunDestruction();
  EXPECT_EQ(pool.parked("Coin(Clone)"), 0u);
  EXPECT_EQ(pool.RecycleKeeping(a, 1, false), a);
  engine::Object* d = pool.Get("Coin", false);
  EXPECT_EQ(d, a);
  EXPECT_EQ(pool.RecycleKeeping(d, 0, false), nullptr) << "keeping none destroys it";
  EXPECT_EQ(builds, 1);
}

TEST_F(ObjectPoolTest, AFolderSharesTheNameUnlessThePathIsPartOfTheKey) {
  auto& pool = ObjectPool::Instance();
  engine::Object* plain = pool.Get("Coin", false);
  // "Coin" is already loaded under the bare name, so the folder is not consulted and no second
  // build happens.
  engine::Object* inFolder = pool.Get("Fx", "Coin", nullptr, false);
  engine::Object* keyed = pool.GetWithPathKey("Fx", "Coin", nullptr, false);
  EXPECT_EQ(builds, 2);  // the folder's template is loaded only for the keyed one
  EXPECT_EQ(inFolder->name(), "Coin(Clone)");
  EXPECT_EQ(keyed->name(), "Fx/Coin(Clone)");
  pool.Recycle(plain, false);
  EXPECT_EQ(pool.GetUIPrefab("Coin", nullptr, false), plain);  // one pool key for both
}

TEST_F(ObjectPoolTest, AMissingTemplateIsLoggedAndYieldsNothing) {
  EXPECT_EQ(ObjectPool::Instance().Get("Nothing", true), nullptr);
  EXPECT_EQ(Logged(engine::LogLevel::Error, "Prefab/Nothing"), 1);
}

}  // namespace
}  // namespace framework
