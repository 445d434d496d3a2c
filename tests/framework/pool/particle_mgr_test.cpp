#include "framework/pool/particle_mgr.h"
#include "framework/random/bounds_tool.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "../framework_test.h"
#include "engine/anim/particles.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_kit.h"
#include "engine/render/mesh_renderer.h"
#include "framework/core/co_delegator.h"
#include "framework/pool/object_pool.h"
#include "framework/pool/recycle_fx.h"

namespace framework {
namespace {

class ParticleMgrTest : public testing::FrameworkTest {
 protected:
  ParticleMgrTest() {
    engine.scene().Create("Runner").Add<CoDelegator>();
    // A looping burst of radius 1, as an upgrade template may come; the upgrade plays it once.
    engine.resources().AddTemplate("Prefab/Particles/HealOnce", [](engine::Object& root) {
      root.transform().SetLocalEulerAngles({-90, 0, 0});
      auto& system = root.Add<engine::ParticleSystem>();
      system.shape.radius = 1;
      system.duration = 0.5f;
      system.startLifetime = 0.5f;
      engine::Engine::Current().scene().Create("Child", &root).Add<engine::ParticleSystem>();
    });
    engine.resources().AddTemplate("Prefab/Particles/Puff", [](engine::Object& root) {
      auto& system = root.Add<engine::ParticleSystem>();
      system.loop = false;
      system.duration = 0.25f;
      system.startLifetime = 0.25f;
    });
    engine.resources().AddTemplate("Prefab/Particles/Empty", [](engine::Object&) {});
    ObjectPool::Instance().Init();
  }

  // A box of that size standing with its foot at `foot`.
  engine::Object& Model(engine::vec3 size, engine::vec3 foot) {
    engine::Object& model = engine.scene().Create("Model", &parent);
    model.transform().SetPosition(foot + engine::vec3{0, size.y / 2, 0});
    model.Add<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::kit::RoundedBox(size, 0.1f, 1)),
                                    engine::Material::Make("M", "Toon/Lit"));
    return model;
  }
  // The burst's pool key holds a slash, so it is looked for by name, not by path.
  engine::Object* Burst() const {
    for (size_t i = 0; i < parent.childCount(); ++i)
      if (parent.child(i).name() == "Particles/HealOnce(Clone)") return &parent.child(i);
    return nullptr;
  }
  engine::Object& parent = engine.scene().Create("Carriage");
};

TEST_F(ParticleMgrTest, UpgradeBurstIsSizedToTheModelAndSitsBelowIt) {
  parent.transform().SetLocalScale(engine::vec3(2));
  parent.transform().SetLocalEulerAngles({0, 30, 0});
  engine::Object& model = Model({2, 4, 2}, {3, 1, 5});  // 4 x 8 x 4 in the world, from y -1 to 7
  ParticleMgr::Instance().PlayCarriageUpgradeEffect(model, parent);
  auto& pool = ObjectPool::Instance();
  engine::Object* fx = Burst();
  ASSERT_NE(fx, nullptr);
  // s = 8 / (2 x radius 1) = 4, divided by the carriage's scale of 2.
  const engine::vec3 at = fx->transform().position();
  EXPECT_NEAR(at.x, 3, 1e-4f);
  EXPECT_NEAR(at.y, -1 - 0.2f * 4, 1e-4f);
  EXPECT_NEAR(at.z, 5, 1e-4f);
  EXPECT_NEAR(fx->transform().localScale().x, 2, 1e-5f);
  // The template's own turn, in the world: its emitter points up whatever the carriage's turn.
  EXPECT_NEAR(glm::distance(fx->transform().rotation() * engine::kForward, engine::kUp), 0, 1e-4f);
  auto* system = fx->Get<engine::ParticleSystem>();
  EXPECT_TRUE(system->isEmitting());
  EXPECT_FALSE(system->loop);
  EXPECT_FALSE(fx->Find("Child")->Get<engine::ParticleSystem>()->loop);
  // Back in the pool once 1.5 s have passed, still under the carriage.
  RunFor(1.4);
  EXPECT_TRUE(fx->activeSelf());
  RunFor(0.2);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(fx->parent(), &parent);
  EXPECT_EQ(pool.parked("Particles/HealOnce(Clone)"), 1u);
}

// A hidden line has nothing to frame: the burst is left out, and the purchase that asked for it goes on.
TEST_F(ParticleMgrTest, AModelWithoutAMeshPlaysNothingAndTakesNothingFromThePool) {
  engine::Object& bare = engine.scene().Create("Bare", &parent);
  EXPECT_THROW((void)BoundsTool::GetModelBounds(bare), std::runtime_error);
  EXPECT_NO_THROW(ParticleMgr::Instance().PlayCarriageUpgradeEffect(bare, parent));
  EXPECT_EQ(Burst(), nullptr);
  EXPECT_EQ(lines.size(), 0u);
}

TEST_F(ParticleMgrTest, CreatedParticlePlaysAndReturnsAfterItsRun) {
  engine::Object* fx = ParticleMgr::Instance().CreateParticle("Puff", &parent, {0, 4, 0});
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->name(), "Puff(Clone)");
  EXPECT_EQ(fx->transform().localPosition(), (engine::vec3{0, 4, 0}));
  EXPECT_TRUE(fx->Get<engine::ParticleSystem>()->isEmitting());
  RunFor(0.45);
  EXPECT_TRUE(fx->activeSelf());
  RunFor(0.1);  // duration + lifetime = 0.5 s
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(fx->parent(), ObjectPool::Instance().root());
  // Handed out again, it is the same object, playing again.
  EXPECT_EQ(ParticleMgr::Instance().CreateParticle("Puff", &parent, {}), fx);
  EXPECT_TRUE(fx->Get<engine::ParticleSystem>()->isEmitting());
}

TEST_F(ParticleMgrTest, AnEffectWithoutParticlesIsNeverReturned) {
  engine::Object* fx = ParticleMgr::Instance().CreateParticle("Empty", &parent, {});
  ASSERT_NE(fx, nullptr);
  RunFor(3);
  EXPECT_TRUE(fx->activeSelf());
}

TEST_F(ParticleMgrTest, AutoRecycledEffectReturnsWhenItStopsAndKeepsItsWorldAngles) {
  engine.resources().AddTemplate("Prefab/Spark", [](engine::Object& root) {
    auto& system = root.Add<engine::ParticleSystem>();
    system.loop = false;
    system.duration = 0.2f;
    system.startLifetime = 0.2f;
    root.Add<AutoRecycleFX>().fixedAngle = true;
  });
  engine::Object* fx = ObjectPool::Instance().Get("Spark", &parent, true);
  ASSERT_NE(fx, nullptr);
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  engine.Frame();
  EXPECT_NEAR(fx->transform().eulerAngles().y, 0, 1e-3f);
  RunFor(0.5);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(fx->parent(), ObjectPool::Instance().root());
  EXPECT_EQ(ObjectPool::Instance().parked("Spark(Clone)"), 1u);
}

TEST_F(ParticleMgrTest, RecycleProxyCountsFromEachEnable) {
  engine::Object& fx = engine.scene().Create("Fx(Clone)", &parent);
  auto& proxy = fx.Add<RecycleProxy>();
  proxy.waitTime = 1;
  RunFor(0.6);
  fx.SetActive(false);
  fx.SetActive(true);
  RunFor(0.6);
  EXPECT_TRUE(fx.activeSelf());
  RunFor(0.45);
  EXPECT_FALSE(fx.activeSelf());
  EXPECT_EQ(fx.parent(), &parent);
}

}  // namespace
}  // namespace framework
