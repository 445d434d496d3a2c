/*
 * Runs particle effects frame by frame and checks how many particles live, what mesh they make and
 * how an effect ends. Activating an object starts its system, so the Effect helper fills in the
 * settings while the object is inactive; other tests add a system directly and drive it with Emit,
 * Stop, Clear and Play. Counts are compared with a tolerance of one where the emission rate takes
 * part, since a particle may fall on either side of a frame.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/anim/particles.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

class ParticlesTest : public ::testing::Test {
 protected:
  void Run(float seconds) {
    const double end = engine.time().time() + seconds - 1e-4;
    while (engine.time().time() < end) engine.Frame();
  }
  // An effect object, built inactive so its settings are in place before it plays.
  ParticleSystem& Effect(const std::function<void(ParticleSystem&)>& setUp) {
    effect.SetActive(false);
    auto& system = effect.Add<ParticleSystem>();
    setUp(system);
    effect.SetActive(true);
    return system;
  }

  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Scene& scene = engine.scene();
  Object& effect = scene.Create("Effect");
};

TEST_F(ParticlesTest, RateAndLifetimeSetTheCountAndBurstsAddAtTheirTime) {
  auto& system = Effect([](ParticleSystem& s) {
    s.rateOverTime = 10;
    s.startLifetime = 1;
    s.bursts = {{0, 20}, {1.5f, 5}};
  });
  engine.Frame();
  EXPECT_EQ(system.particleCount(), 20);
  Run(0.5f);
  // The burst of 20 is still alive, and 10 a second for 0.5 s adds 5.
  EXPECT_NEAR(system.particleCount(), 20 + 5, 1);
  Run(0.55f);  // the burst at 0 has died out
  // Just past 1 s the steady count is rate times lifetime, 10 * 1, and the burst at 1.5 s is still
  // to come.
  EXPECT_NEAR(system.particleCount(), 10, 1);
  Run(0.5f);
  EXPECT_NEAR(system.particleCount(), 10 + 5, 1);
  const Mesh& mesh = *system.mesh();
  // Each particle is one quad: four vertices and two triangles.
  EXPECT_EQ(mesh.vertices.size(), static_cast<size_t>(system.particleCount()) * 4);
  EXPECT_EQ(mesh.triangleCount(), static_cast<size_t>(system.particleCount()) * 2);
  EXPECT_TRUE(mesh.dynamic);
}

TEST_F(ParticlesTest, OneShotEffectEndsOnceItsLastParticleDiesAndDisablesItsObject) {
  int stops = 0;
  auto& system = Effect([&](ParticleSystem& s) {
    s.loop = false;
    s.duration = 1;
    s.startLifetime = 0.5f;
    s.rateOverTime = 20;
    s.stopAction = StopAction::Disable;
    s.onStopped = [&] { ++stops; };
  });
  // Emission ends at 1 s, but the last particles live 0.5 s longer. At 1.2 s the effect is
  // therefore alive without emitting, and by 1.55 s it is over.
  Run(1.2f);
  EXPECT_FALSE(system.isEmitting());
  EXPECT_TRUE(system.IsAlive());
  EXPECT_TRUE(effect.activeSelf());
  Run(0.35f);
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(effect.activeSelf());
  effect.SetActive(true);  // back from a pool: plays again
  EXPECT_TRUE(system.isEmitting());
  // A second full run of about 1.5 s fits in, so onStopped is called once more.
  Run(2);
  EXPECT_EQ(stops, 2);
}

TEST_F(ParticlesTest, StopLetsParticlesFinishWhileClearEndsThemAtOnce) {
  Object& child = scene.Create("Sparks", &effect);
  auto& inner = child.Add<ParticleSystem>();
  auto& system = effect.Add<ParticleSystem>();
  // Both systems get the same settings, to show that Stop, Clear and Play on the parent reach the
  // child as well.
  for (ParticleSystem* s : {&system, &inner}) {
    s->startLifetime = 0.6f;
    s->rateOverTime = 30;
  }
  Run(0.5f);
  system.Stop();
  const int left = system.particleCount();
  EXPECT_GT(left, 10);
  EXPECT_FALSE(inner.isEmitting());
  // By now 0.75 s have passed, so the oldest particles are beyond their 0.6 s, while the last ones
  // emitted are only about 0.25 s old.
  Run(0.25f);
  EXPECT_GT(system.particleCount(), 0);
  EXPECT_LT(system.particleCount(), left);
  system.Clear();
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_EQ(inner.particleCount(), 0);
  EXPECT_FALSE(system.IsAlive());
  // The mesh is read after a frame, whereas the counts above drop to 0 at once.
  engine.Frame();
  EXPECT_TRUE(system.mesh()->vertices.empty());
  system.Play();
  Run(0.5f);
  // 30 a second for 0.5 s gives 15, and none has reached 0.6 s yet.
  EXPECT_NEAR(inner.particleCount(), 15, 1);
}

TEST_F(ParticlesTest, WorldParticlesStayBehindWhileLocalOnesMoveWithTheObject) {
  for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    Object& owner = scene.Create("Trail");
    auto& system = owner.Add<ParticleSystem>();
    system.space = space;
    // With no speed, no rate and no radius, the single particle sits at the origin, and only
    // moving the object can shift it.
    system.startSpeed = 0;
    system.rateOverTime = 0;
    system.shape.radius = 0;
    system.Emit(1);
    engine.Frame();
    owner.transform().SetPosition({10, 0, 0});
    engine.Frame();
    const vec3 quadCentre = system.mesh()->bounds.center;  // in the object's space
    // The world particle stays at 0 while its object goes to 10, which is -10 seen from the
    // object.
    const float expected = space == SimulationSpace::World ? -10.0f : 0.0f;
    EXPECT_NEAR(quadCentre.x, expected, 1e-4) << static_cast<int>(space);
  }
}

TEST_F(ParticlesTest, QuadsFaceTheCameraAndGravityPullsThemDown) {
  engine.animation().viewRotation = EulerToQuat({0, 90, 0});  // looking along +x
  auto& system = Effect([](ParticleSystem& s) {
    s.startSpeed = 0;
    s.rateOverTime = 0;
    s.gravity = 1;
    s.shape.radius = 0;
    s.startSize = 2;
  });
  effect.transform().SetLocalScale(vec3(2));  // a quad of size 2 in the object's units, but the fall in world units
  system.Emit(1);
  Run(0.5f);
  const Mesh& mesh = *system.mesh();
  ASSERT_EQ(mesh.vertices.size(), 4u);
  for (const Vertex& vertex : mesh.vertices) EXPECT_NEAR(vertex.position.x, 0, 1e-5);  // in the view's plane
  // A quad of size 2 reaches 1 to each side of its centre, in the object's units.
  EXPECT_NEAR(mesh.bounds.extents.z, 1, 1e-5);
  // The centre times the scale of 2 is the fall in world units: 0.5 * 9.81 * 0.5² = 1.23
  // downwards.
  EXPECT_NEAR(mesh.bounds.center.y * 2, -0.5f * 9.81f * 0.25f, 0.1f);
}

TEST_F(ParticlesTest, CopiesOfATemplateDrawTheirOwnMesh) {
  Object& original = scene.CreateTemplate("Particles/EmojiCool");
  original.Add<ParticleSystem>().bursts = {{0, 3}};
  Object& first = scene.Instantiate(original);
  Object& second = scene.Instantiate(original);
  // Stopped and cleared before its first frame, so the burst at 0 doesn't show in this copy.
  second.Get<ParticleSystem>()->Stop(true, true);
  engine.Frame();
  // Three particles of four vertices each.
  EXPECT_EQ(first.Get<ParticleSystem>()->mesh()->vertices.size(), 12u);
  EXPECT_NE(first.Get<ParticleSystem>()->mesh(), second.Get<ParticleSystem>()->mesh());
  EXPECT_TRUE(second.Get<ParticleSystem>()->mesh()->vertices.empty());
  EXPECT_EQ(original.Get<ParticleSystem>()->particleCount(), 0);
}

}  // namespace
}  // namespace engine
