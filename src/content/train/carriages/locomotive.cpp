#include <array>

#include "content/train/carriages/carriage_kit.h"
#include "content/train/carriages/carriage_types.h"
#include "engine/core/object.h"

namespace content::carriages {
namespace {

constexpr float kLength = 15;
constexpr float kBoilerRadius = 2.6f;
constexpr float kWheelRadius = 1.1f;
constexpr Color kSnowCap{0.97f, 0.98f, 1, 1};

// A chunky steam engine pointing forward (+z): boiler, chimney and dome in front, the cab behind, big driving
// wheels with their rods, a lamp, and what the world asks of it in front, on the chimney and over the cab.
void AddEngine(Model& m, const Palette& p) {
  const Color black{0.16f, 0.16f, 0.2f, 1};
  m.Box({2 * kHalfWidth - 1, 1, kLength}, {0, 2.0f, 0}, p.chassis, 0.2f);
  // The running board: dark like the frame, edged with a line of the accent as the carriages' walls are.
  m.Box({2 * kHalfWidth - 0.6f, 0.3f, kLength - 0.4f}, {0, 2.55f, 0}, p.chassis, 0.1f);
  for (float x : {-1.f, 1.f}) m.Box({0.12f, 0.12f, kLength - 0.5f}, {x * (kHalfWidth - 0.32f), 2.74f, 0}, p.accent, 0);
  m.Cylinder(kBoilerRadius, 9, {0, 5.0f, 2.5f}, p.body, {90, 0, 0}, 18);
  for (float z : {-1.2f, 1.8f, 4.8f}) m.Cylinder(kBoilerRadius + 0.08f, 0.3f, {0, 5.0f, z}, p.gold, {90, 0, 0}, 18);
  m.Cylinder(kBoilerRadius - 0.2f, 0.4f, {0, 5.0f, 7.1f}, black, {90, 0, 0}, 18);  // smokebox door
  m.Sphere(0.35f, {0, 5.0f, 7.35f}, p.gold);
  m.Sphere(0.9f, {0, 7.4f, 1.6f}, p.gold, {1, 0.8f, 1});                       // steam dome
  m.Box({2 * kHalfWidth - 1.2f, 5.2f, 4.2f}, {0, 5.0f, -4.8f}, p.body, 0.3f);  // cab
  for (float x : {-1.f, 1.f}) {
    m.Box({0.2f, 1.5f, 1.8f}, {x * (kHalfWidth - 0.55f), 5.8f, -4.6f}, Glowing(p.glass, 0.5f), 0.1f);  // cab windows
    for (float z : {-4.8f, -1.6f, 1.6f, 4.6f}) {
      m.Cylinder(kWheelRadius, 0.5f, {x * (kHalfWidth - 1.2f), kWheelRadius, z}, p.accent, {0, 0, 90}, 16);
      m.Cylinder(0.4f, 0.6f, {x * (kHalfWidth - 1.2f), kWheelRadius, z}, p.gold, {0, 0, 90}, 10);
    }
    m.Box({0.2f, 0.3f, 9.8f}, {x * (kHalfWidth - 0.85f), kWheelRadius, 0}, p.metal, 0.1f);  // coupling rod
  }
  m.Cylinder(0.55f, 0.5f, {0, 3.3f, 7.6f}, p.gold, {90, 0, 0}, 12);  // lamp
  m.Cylinder(0.4f, 0.55f, {0, 3.3f, 7.65f}, Glowing({1, 0.95f, 0.7f, 1}), {90, 0, 0}, 12);
  m.Box({0.7f, 0.5f, 1.2f}, {0, 1.5f, -kLength / 2 - 0.3f}, p.metal, 0.15f);  // coupling
  switch (p.world) {
    case World::Desert: {
      // A short flared stack, water tanks along the boiler, and a fringed awning over the cab against the sun.
      const std::array<engine::vec2, 4> stack{{{0.75f, 0}, {0.75f, 1.0f}, {1.2f, 1.5f}, {0, 1.5f}}};
      m.Lathe(stack, {0, 7.3f, 5.6f}, black, 10);
      for (float x : {-1.f, 1.f}) m.Box({1.0f, 2.2f, 6.0f}, {x * (kHalfWidth - 1.0f), 3.9f, 2.4f}, p.trim, 0.3f);
      m.Box({2 * kHalfWidth + 0.4f, 0.3f, 6.0f}, {0, 7.8f, -4.6f}, p.accent, 0.12f);
      for (float x : {-1.f, 1.f})
        for (int i = 0; i < 6; ++i)
          m.Box({0.12f, 0.5f, 0.7f}, {x * (kHalfWidth + 0.1f), 7.45f, -7.1f + 1.0f * static_cast<float>(i)},
                i % 2 == 0 ? p.trim : p.accent, 0);
      m.Box({2 * kHalfWidth - 1.2f, 0.5f, 0.6f}, {0, 0.8f, 7.8f}, p.metal, 0.1f);  // sand guard
      break;
    }
    case World::Snow: {
      // A balloon stack against sparks, a steep cab roof under snow, and a wedge plough in front.
      const std::array<engine::vec2, 5> balloon{{{0.6f, 0}, {0.6f, 0.8f}, {1.3f, 1.7f}, {1.1f, 2.3f}, {0, 2.3f}}};
      m.Lathe(balloon, {0, 7.3f, 5.6f}, black, 10);
      for (float x : {-1.f, 1.f}) {
        m.Box({kHalfWidth + 0.3f, 0.4f, 5.0f}, {x * 2.2f, 8.3f, -4.8f}, p.accent, 0.15f, {0, 0, -x * 28});
        m.Box({kHalfWidth - 0.2f, 0.2f, 4.8f}, {x * 2.1f, 8.62f, -4.8f}, kSnowCap, 0.08f, {0, 0, -x * 28});
        m.Box({0.4f, 1.8f, 3.4f}, {x * 1.3f, 1.0f, 8.1f}, p.metal, 0.12f, {0, -x * 35, 0});  // the plough
      }
      break;
    }
    case World::Meadow: {
      const std::array<engine::vec2, 5> chimney{{{0.7f, 0}, {0.6f, 1.2f}, {0.9f, 2.0f}, {0.95f, 2.3f}, {0, 2.3f}}};
      m.Lathe(chimney, {0, 7.3f, 5.6f}, black, 12);
      m.Box({2 * kHalfWidth - 0.8f, 0.5f, 5.0f}, {0, 7.8f, -4.8f}, p.accent, 0.25f);  // roof
      // The cow-catcher: slats raked forward.
      for (int i = 0; i < 5; ++i)
        m.Box({0.3f, 1.4f, 0.3f}, {-2.4f + 1.2f * static_cast<float>(i), 1.0f, 7.9f}, p.accent, 0.08f, {-30, 0, 0});
      break;
    }
  }
}

}  // namespace

void BuildTrainRoot(engine::Object& root, int model) {
  engine::Object& train = Child(root, "Train");
  Model engine;
  AddEngine(engine, PaletteOf(model));
  engine.Into(train);
}

}  // namespace content::carriages
