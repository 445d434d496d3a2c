/*
 * Places colliders in the scene of a running engine and checks ray casts, shape overlaps, trigger
 * contacts and the routing of pointer events. Ray casts and pointer dispatch are called directly
 * and answer at once for the transforms as they stand. Trigger contacts are worked out while a
 * frame runs, so those tests move, disable or destroy something, run frames, and then compare a
 * journal that the handlers write. Most rays start at x = -10 and run along x, so expected
 * distances are the x of the surface plus 10.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/pointer.h"

namespace engine {
namespace {

class PhysicsTest : public ::testing::Test {
 protected:
  // The collider goes on last, when the object already has its parent, layer and position. It is
  // returned by reference so that a test can go on to turn, scale or disable it.
  template <class C>
  C& Place(std::string name, vec3 position, int layer = 0, Object* parent = nullptr) {
    Object& object = scene.Create(std::move(name), parent);
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    return object.Add<C>();
  }

  // The engine is built on the host, and the two references below are taken from the engine, so
  // this order has to stay.
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Scene& scene = engine.scene();
  Physics& physics = engine.physics();
};

constexpr Ray kAlongX{{-10, 0, 0}, {1, 0, 0}};

TEST_F(PhysicsTest, RaycastTakesTheNearestColliderOnTheMaskWithinReach) {
  Place<BoxCollider>("near", {0, 0, 0}, 3);
  Place<SphereCollider>("far", {5, 0, 0}, 5);
  // The near box's face is at x = -0.5, which is 9.5 from the ray's start: a reach of 9.4 falls
  // short and one of exactly 9.5 still hits. The far sphere's centre is 15 away, so a reach of 10
  // misses it even when the mask lets it through.
  const struct {
    uint32_t mask;
    float reach;
    const char* hit;  // null: nothing
  } cases[] = {{kAllLayers, kUnlimited, "near"},   {LayerBit(5), kUnlimited, "far"}, {LayerBit(5), 10, nullptr},
               {LayerBit(4), kUnlimited, nullptr}, {kAllLayers, 9.4f, nullptr},      {kAllLayers, 9.5f, "near"}};
  for (const auto& [mask, reach, name] : cases) {
    auto hit = physics.Raycast(kAlongX, reach, mask);
    // An ASSERT, as a wrong answer here would leave no name to compare below.
    ASSERT_EQ(hit.has_value(), name != nullptr) << mask << " " << reach;
    if (hit) {
      EXPECT_EQ(hit->collider->object().name(), name);
    }
  }
  auto hit = physics.Raycast(kAlongX);
  ASSERT_TRUE(hit);
  EXPECT_FLOAT_EQ(hit->distance, 9.5f);
  EXPECT_EQ(hit->point, vec3(-0.5f, 0, 0));
  EXPECT_EQ(hit->normal, vec3(-1, 0, 0));
}

TEST_F(PhysicsTest, RaycastAllListsEveryHitNearestFirstAndSkipsDisabledColliders) {
  // Made in the order c, a, b, so the expected order can only come from the distances.
  Place<SphereCollider>("c", {6, 0, 0});
  Place<BoxCollider>("a", {0, 0, 0}).isTrigger = true;  // triggers are hit too
  Place<BoxCollider>("b", {3, 0, 0});
  // Lies on the ray between a and b, so it would show up in the list if disabling did not take it
  // out.
  Place<BoxCollider>("off", {1.5f, 0, 0}).SetEnabled(false);
  std::vector<std::string> names;
  for (const RaycastHit& hit : physics.RaycastAll(kAlongX)) names.push_back(hit.collider->object().name());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PhysicsTest, BoxesTurnAndStretchWithTheirTransforms) {
  Object& parent = scene.Create("parent");
  parent.transform().SetLocalScale(vec3(2));
  auto& box = Place<BoxCollider>("box", {0, 0, 0}, 0, &parent);
  // The parent's scale of 2 makes the half side 1, so the turned box has its corners sqrt(2),
  // about 1.414, from the middle.
  box.transform().SetLocalEulerAngles({0, 45, 0});  // seen from above, a diamond: |x| + |z| <= sqrt(2)
  auto side = physics.Raycast({{-10, 0, 0.2f}, {1, 0, 0}});
  ASSERT_TRUE(side);
  // At z = 0.2 the diamond's near side is where |x| = 1.414 - 0.2, so the ray enters at x =
  // -1.214.
  EXPECT_NEAR(side->point.x, 0.2f - std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(glm::dot(side->normal, glm::normalize(vec3(-1, 0, 1))), 1, 1e-4f);
  // Straight down: inside the axis-aligned box around the diamond, only the inner ray meets the box itself.
  const Ray down{{0.9f, 10, 0.9f}, {0, -1, 0}};
  // 0.9 + 0.9 = 1.8 is outside the diamond, though each 0.9 is under 1.414. The next ray, with 0.6
  // + 0.6 = 1.2, is inside and meets the top at y = 1, 9 below its start.
  EXPECT_FALSE(physics.Raycast(down));
  auto top = physics.Raycast({{0.6f, 10, 0.6f}, {0, -1, 0}});
  ASSERT_TRUE(top);
  EXPECT_NEAR(top->distance, 9, 1e-4f);
  EXPECT_NEAR(glm::dot(top->normal, kUp), 1, 1e-4f);
}

TEST_F(PhysicsTest, CopyOfALiveColliderTakesPartOnItsOwn) {
  auto& original = Place<BoxCollider>("original", {0, 0, 0});
  Object& copy = scene.Instantiate(original.object());
  copy.transform().SetPosition({4, 0, 0});
  // The original stands nearer on the ray than the copy, so a hit on the copy shows that the
  // original's collider is gone.
  original.object().Destroy();
  engine.Frame();
  auto hit = physics.Raycast(kAlongX);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->object(), &copy);
  copy.Destroy();
  engine.Frame();
  EXPECT_FALSE(physics.Raycast(kAlongX));
}

TEST_F(PhysicsTest, RayStartingInsideHitsAtOnce) {
  auto& sphere = Place<SphereCollider>("s", {0, 0, 0});
  sphere.transform().SetLocalScale({1, 3, 1});  // the largest scale sets the radius
  // Starts 1.2 above the centre and runs along x, where the scale is just 1: it is inside only
  // because the y scale of 3 counts for the sphere.
  auto hit = physics.Raycast({{0, 1.2f, 0}, {1, 0, 0}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->distance, 0);
}

// The shape test behind trigger contacts, with a box turned by its transform.
TEST_F(PhysicsTest, ShapesOverlapOnlyWhereTheyTouch) {
  const Shape ball = Place<SphereCollider>("ball", {0, 0, 0}).worldShape();
  auto& box = Place<BoxCollider>("crate", {3, 0, 0});
  box.transform().SetLocalEulerAngles({0, 45, 0});
  // Taken after the turn, since the shape is worked out from the transform at the time of the
  // call.
  const Shape crate = box.worldShape();
  const quat turn = EulerToQuat({0, 45, 0});
  // The crate's nearest edge is at x = 3 - 0.707 = 2.293, so the big sphere, reaching 2.7, touches
  // it and the small one, reaching 2.0, does not. Both cubes sit 0.8 from the crate's centre,
  // straight out from a face: the turned one needs 0.5 + 0.25 = 0.75 to touch, while the upright
  // one's corner reaches 0.5 + 0.354 = 0.854.
  const struct {
    const char* what;
    Shape probe;
    bool touchesBall, touchesCrate;
  } cases[] = {
      {"a sphere between them", Sphere{{1.5f, 0, 0}, 1.2f}, true, true},
      {"a small sphere between them", Sphere{{1.5f, 0, 0}, 0.5f}, false, false},
      // Just off the middle of one of the crate's slanted faces: an upright cube reaches it with a corner, the
      // same cube turned like the crate stays 0.05 short.
      {"an upright cube", OrientedBox{{2.434f, 0, 0.566f}, {kRight, kUp, kForward}, vec3(0.25f)}, false, true},
      {"a turned cube", OrientedBox{{2.434f, 0, 0.566f}, {turn * kRight, turn * kUp, turn * kForward}, vec3(0.25f)},
       false, false},
  };
  for (const auto& [what, probe, touchesBall, touchesCrate] : cases) {
    EXPECT_EQ(Overlaps(probe, ball), touchesBall) << what;
    EXPECT_EQ(Overlaps(probe, crate), touchesCrate) << what;
    EXPECT_EQ(Overlaps(crate, probe), touchesCrate) << what << ", the other way round";
  }
}

// Writes every trigger call of its object into a shared journal.
class TriggerLog : public Component, public TriggerHandler {
 public:
  // Keeps a pointer to the caller's journal, so that several logs write into one list and the
  // order of calls between objects can be checked.
  explicit TriggerLog(std::vector<std::string>& journal) : journal_(&journal) {}
  void OnTriggerEnter(Collider& other) override {
    // Written before the hook runs, because the hook may destroy the other object.
    journal_->push_back(object().name() + " enter " + other.object().name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    journal_->push_back(object().name() + " exit " + other.object().name());
  }
  std::function<void(Collider&)> onEnter;

 private:
  std::vector<std::string>* journal_;
};

TEST_F(PhysicsTest, TriggerContactsEnterAndExitOnceOnBothObjects) {
  std::vector<std::string> journal;
  auto& door = Place<BoxCollider>("door", {0, 0, 0});
  door.isTrigger = true;
  door.object().Add<TriggerLog>(journal);
  auto& walker = Place<SphereCollider>("walker", {5, 0, 0});
  walker.object().Add<TriggerLog>(journal);
  // Overlaps the door from z = 0 to 0.5. It will also touch the walker, but neither of those is a
  // trigger, so that pair writes nothing.
  Place<BoxCollider>("wall", {0, 0, 0.5f});

  using Lines = std::vector<std::string>;
  engine.Frame();
  EXPECT_EQ(journal, (Lines{"door enter wall"}));  // the wall has no handler of its own
  journal.clear();
  walker.transform().SetPosition({0.5f, 0, 0});
  // Three frames, so that a contact reported again in each frame would show as extra lines.
  for (int i = 0; i < 3; ++i) engine.Frame();
  EXPECT_EQ(journal, (Lines{"door enter walker", "walker enter door"}));
  journal.clear();
  walker.transform().SetPosition({5, 0, 0});
  for (int i = 0; i < 3; ++i) engine.Frame();
  EXPECT_EQ(journal, (Lines{"door exit walker", "walker exit door"}));
  journal.clear();
  walker.transform().SetPosition({0, 0, 0});
  engine.Frame();
  walker.SetEnabled(false);  // a disabled collider leaves its contacts
  engine.Frame();
  // One more frame, to show that the exit is not told twice.
  engine.Frame();
  EXPECT_EQ(journal, (Lines{"door enter walker", "walker enter door", "door exit walker", "walker exit door"}));
}

TEST_F(PhysicsTest, TriggersInARowTouchOnlyTheirNeighboursWhicheverWayTheRowLies) {
  using Lines = std::vector<std::string>;
  for (const vec3 along : {vec3(1, 0, 0), vec3(0, 1, 0), vec3(0, 0, 1)}) {
    std::vector<std::string> journal;
    std::vector<Object*> row;
    // Unit boxes 0.9 apart overlap the next one only; a row of spheres beside them touches none.
    for (int i = 0; i < 4; ++i) {
      // Shifting the components round gives a direction at right angles to the row: x becomes y, y
      // becomes z and z becomes x.
      const vec3 across = vec3(along.z, along.x, along.y) * 1.5f;
      // Boxes two places apart are 1.8 from centre to centre, more than their width of 1.
      auto& box = Place<BoxCollider>("box" + std::to_string(i), along * (0.9f * static_cast<float>(i)));
      box.isTrigger = true;
      box.object().Add<TriggerLog>(journal);
      row.push_back(&box.object());
      row.push_back(&Place<SphereCollider>("far" + std::to_string(i), box.transform().position() + across).object());
    }
    engine.Frame();
    // Sorted, because the order in which the pairs are found is not what is being checked.
    std::ranges::sort(journal);
    EXPECT_EQ(journal, (Lines{"box0 enter box1", "box1 enter box0", "box1 enter box2", "box2 enter box1",
                              "box2 enter box3", "box3 enter box2"}))
        << along.x << along.y << along.z;
    for (Object* object : row) object->Destroy();
    // Runs the destruction while this round's journal still exists, as the logs point to it, and
    // leaves the scene empty for the next direction.
    engine.Frame();
  }
}

TEST_F(PhysicsTest, TriggerHandlerMayDestroyWhatEntered) {
  std::vector<std::string> journal;
  auto& pit = Place<SphereCollider>("pit", {0, 0, 0});
  pit.isTrigger = true;
  pit.object().Add<TriggerLog>(journal).onEnter = [](Collider& other) { other.object().Destroy(); };
  // Handles rather than references, since both objects are expected to be gone when they are next
  // looked at.
  Handle<Object> first = Place<SphereCollider>("first", {0.2f, 0, 0}).object().handle();
  Handle<Object> second = Place<SphereCollider>("second", {-0.2f, 0, 0}).object().handle();
  engine.Frame();
  // A second frame, in which an exit or a repeated enter would be written if there were one.
  engine.Frame();
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  // Each fell in once; the destroyed ones never hear of it, and nobody hears an exit from a vanished collider.
  std::ranges::sort(journal);
  EXPECT_EQ(journal, (std::vector<std::string>{"pit enter first", "pit enter second"}));
}

// Counts the pointer events it takes; it may want only some kinds.
class Tappable : public Component, public PointerHandler {
 public:
  explicit Tappable(bool clicksOnly = false) : clicksOnly_(clicksOnly) {}
  void OnPointerDown(PointerEventData& /*event*/) override { ++downs; }
  void OnPointerClick(PointerEventData& /*event*/) override { ++clicks; }
  // Turning a kind down makes the dispatch look further up the parents, which is how a press on
  // the seat gets to the carriage.
  [[nodiscard]] bool Handles(PointerEventType type) const override {
    return !clicksOnly_ || type == PointerEventType::Click;
  }
  int downs = 0;
  int clicks = 0;

 private:
  bool clicksOnly_;
};

TEST_F(PhysicsTest, PointerEventsGoToTheNearestHitOrItsFirstParentThatHandlesThem) {
  Object& carriage = scene.Create("carriage");
  auto& onCarriage = carriage.Add<Tappable>();
  auto& seat = Place<BoxCollider>("seat", {0, 0, 0}, 0, &carriage);
  auto& onSeat = seat.object().Add<Tappable>(/*clicksOnly=*/true);
  // On the same ray but further off; the targets checked below show that neither event goes on to
  // it.
  Place<BoxCollider>("behind", {4, 0, 0}).object().Add<Tappable>();

  PointerEventData down;
  down.type = PointerEventType::Down;
  EXPECT_TRUE(physics.DispatchPointer(kAlongX, down));
  EXPECT_EQ(down.target, &carriage);
  PointerEventData click;
  click.type = PointerEventType::Click;
  EXPECT_TRUE(physics.DispatchPointer(kAlongX, click));
  EXPECT_EQ(click.target, &seat.object());
  EXPECT_EQ(onCarriage.downs, 1);
  // The seat took the click, and the search ended there: the parent does not get it as well.
  EXPECT_EQ(onCarriage.clicks, 0);
  EXPECT_EQ(onSeat.clicks, 1);

  // Passes 5 above everything, so there is no hit, and the target stays empty.
  PointerEventData miss;
  EXPECT_FALSE(physics.DispatchPointer({{-10, 5, 0}, {1, 0, 0}}, miss));
  EXPECT_FALSE(miss.target);
}

TEST_F(PhysicsTest, PointerEventsPassThroughTheIgnoreRaycastLayerToWhatIsBehind) {
  Object& walker = scene.Create("walker");
  walker.Add<Tappable>();
  // A child of the walker, which does handle pointer events: if the dispatch took this hit, the
  // press would go up to the walker and not on to the carriage.
  Place<SphereCollider>("body", {0, 0, 0}, LayerNames::kIgnoreRaycast, &walker);
  Place<BoxCollider>("carriage", {4, 0, 0}).object().Add<Tappable>();

  PointerEventData down;
  down.type = PointerEventType::Down;
  EXPECT_TRUE(physics.DispatchPointer(kAlongX, down));
  EXPECT_EQ(down.target->name(), "carriage");
  EXPECT_TRUE(physics.Raycast(kAlongX)) << "a plain ray cast still sees the layer";
  EXPECT_EQ(physics.Raycast(kAlongX)->collider->object().name(), "body");
}

}  // namespace
}  // namespace engine
