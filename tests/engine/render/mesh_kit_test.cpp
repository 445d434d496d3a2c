/*
 * Checks generated meshes by their geometry instead of comparing lists of vertices. Two helpers
 * walk the triangles: one adds up their area vectors to find holes, the other compares each
 * triangle's winding with its vertex normals. A table runs the primitives through both, and the
 * merge test applies them again to a mesh assembled from several parts. Other tests pin down what
 * those sums can't show, such as texture coordinates, corner radius and colour.
 */
#include "engine/render/mesh_kit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace engine::kit {
namespace {

// Sum of the triangles' area vectors: zero for a closed surface, whatever its shape.
vec3 OpenArea(const Mesh& mesh) {
  vec3 sum{0};
  // Written as i + 2 < size because the size is unsigned: size - 2 would wrap round for an empty
  // mesh.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
               c = mesh.vertices[mesh.indices[i + 2]].position;
    // The cross product is twice the triangle's area, so the sum for a flat mesh must be halved to
    // give its real area.
    sum += glm::cross(b - a, c - a);
  }
  return sum;
}

// Every triangle turns its front (clockwise seen from outside) the way its vertex normals point.
int InsideOutTriangles(const Mesh& mesh) {
  int wrong = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                 &c = mesh.vertices[mesh.indices[i + 2]];
    const vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // The sum of the three normals stands for the outward direction, which also works on curved
    // surfaces where they differ. Counting 0 as wrong catches triangles without area too.
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++wrong;
  }
  return wrong;
}

void ExpectVec(vec3 actual, vec3 expected, const std::string& what, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(MeshKit, PrimitivesAreCentredOutwardFacingAndClosed) {
  // The outline runs from the bottom up as radius and height. The largest radius is 1 and the
  // heights go from -1 to 1, hence the half-size of 1 on each axis.
  const std::array<vec2, 4> vase{vec2{0.5f, -1}, vec2{1, 0}, vec2{0.4f, 0.8f}, vec2{0.6f, 1}};
  const struct {
    std::string name;
    Mesh mesh;
    vec3 halfSize;
    // The sums follow the shape: a bevelled box has 2 triangles for each of 6 faces and 12 edges
    // and 1 for each of 8 corners, 44 together; the lathe has 3 bands of 12 sides with 2 each,
    // plus two caps of 12, making 96.
    size_t triangles;  // 0: not checked
    bool closed;
  } cases[] = {
      {"sharp box", RoundedBox({2, 4, 6}, 0, 0), {1, 2, 3}, 12, true},
      {"bevelled box", RoundedBox({2, 4, 6}, 0.5f, 1), {1, 2, 3}, 6 * 2 + 12 * 2 + 8, true},
      {"rounded box", RoundedBox({2, 4, 6}, 0.5f, 3), {1, 2, 3}, 0, true},
      {"fully rounded box", RoundedBox({1, 1, 1}, 0.5f, 2), {0.5f, 0.5f, 0.5f}, 0, true},
      {"cylinder", Cylinder(1, 2, 8), {1, 1, 1}, 8 * 2 + 8 + 8, true},
      {"cone", Cone(1, 3, 8), {1, 1.5f, 1}, 8 + 8, true},
      {"sphere", Sphere(2, 12), {2, 2, 2}, 0, true},
      {"capsule", Capsule(0.5f, 3, 8), {0.5f, 1.5f, 0.5f}, 0, true},
      {"lathe", Lathe(vase, 12), {1, 1, 1}, 3 * 12 * 2 + 12 + 12, true},
      {"plane", Plane({4, 2}), {2, 0, 1}, 2, false},
      {"quad", Quad({4, 2}), {2, 1, 0}, 2, false},
  };
  for (const auto& [name, mesh, halfSize, triangles, closed] : cases) {
    ExpectVec(mesh.bounds.center, vec3{0}, name + " centre", 1e-3f);
    ExpectVec(mesh.bounds.extents, halfSize, name + " size", 1e-3f);
    if (triangles) {
      EXPECT_EQ(mesh.triangleCount(), triangles) << name;
    }
    EXPECT_EQ(InsideOutTriangles(mesh), 0) << name;
    // ASSERT ends the test at the first bad vertex, so one broken shape doesn't print thousands of
    // failures.
    for (const Vertex& vertex : mesh.vertices) ASSERT_NEAR(glm::length(vertex.normal), 1, 1e-4f) << name;
    for (uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size()) << name;
    // The plane and the quad are left out: an open flat shape sums to twice its area, not to zero.
    if (closed) ExpectVec(OpenArea(mesh), vec3{0}, name + " closed", 1e-3f);
  }
}

TEST(MeshKit, FlatPrimitivesFaceTheWayTheirNamesSay) {
  // Binding the member of the temporary mesh to the loop's range keeps the whole mesh alive until
  // the loop ends.
  for (const Vertex& vertex : Plane({1, 1}).vertices) ExpectVec(vertex.normal, {0, 1, 0}, "plane");
  for (const Vertex& vertex : Quad({1, 1}).vertices) ExpectVec(vertex.normal, {0, 0, -1}, "quad");
  // The normals were checked above; these sums come from the order of the indices, so they check
  // the winding on its own.
  EXPECT_GT(OpenArea(Plane({1, 1})).y, 0);
  EXPECT_LT(OpenArea(Quad({1, 1})).z, 0);
}

// A disc stands in for a plane under a round texture: what it cuts away must lie outside the circle, and what it
// keeps must be textured as the plane is.
TEST(MeshKit, DiscHoldsItsCircleInsideItsPlanesSquareTexturedAsThePlane) {
  constexpr float kRadius = 2;
  const Mesh disc = Disc(kRadius);
  const std::span<const vec2, 8> corners = RoundCorners();
  for (size_t i = 0; i < corners.size(); ++i) {
    // The remainder joins the last corner to the first, which closes the outline.
    const vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    const vec2 along = glm::normalize(b - a);
    // Crossing a point on a line with the line's unit direction gives the line's distance from the
    // origin, here the radius of the unit circle.
    EXPECT_NEAR(std::abs(a.x * along.y - a.y * along.x), 1, 1e-5f) << i;  // the side touches the circle
  }
  for (const Vertex& vertex : disc.vertices) {
    const vec2 at{vertex.position.x, vertex.position.z};
    EXPECT_LE(glm::max(std::abs(at.x), std::abs(at.y)), kRadius + 1e-5f);
    EXPECT_EQ(vertex.position.y, 0);
    // Positions from -2 to 2 map to 0 to 1: the centre is 0.5 and an edge of the square is 0 or 1.
    EXPECT_NEAR(vertex.uv.x, (at.x / kRadius + 1) / 2, 1e-6f);
    EXPECT_NEAR(vertex.uv.y, (at.y / kRadius + 1) / 2, 1e-6f);
  }
  // Faces up and covers the whole octagon: the square less its four corners.
  const float corner = (1 - std::tan(glm::pi<float>() / 8)) * kRadius;
  // The sum is twice the area, hence the half. Each corner cut off is a right triangle with legs
  // of (1 - 0.414) * 2 = 1.17, so four of them take away 2 * 1.17 * 1.17 = 2.75, leaving about
  // 13.25 of the square's 16.
  EXPECT_NEAR(OpenArea(disc).y / 2, 4 * kRadius * kRadius - 2 * corner * corner, 1e-4f);
}

TEST(MeshKit, RoundedBoxCornersLieOnTheirRadius) {
  const Mesh box = RoundedBox({2, 2, 2}, 0.5f, 4);
  for (const Vertex& vertex : box.vertices) {
    // The box reaches 1 from its centre, so taking off the radius leaves a core reaching 0.5. The
    // clamp finds the nearest core point, which is 0.5 away for vertices on flat faces as well as
    // on rounded corners.
    const vec3 core = glm::clamp(vertex.position, vec3{-0.5f}, vec3{0.5f});
    ASSERT_NEAR(glm::distance(vertex.position, core), 0.5f, 1e-4f);
  }
}

TEST(MeshKit, PrimitivesCarryTheirColour) {
  const Color wood{0.6f, 0.4f, 0.2f, 1};
  for (const Vertex& vertex : Cylinder(1, 1, 6, wood).vertices) ASSERT_EQ(vertex.color, wood);
}

TEST(MeshKit, MergePlacesTintsAndKeepsMirroredPartsOutward) {
  const Mesh box = RoundedBox({1, 1, 1}, 0, 0);
  const Mesh cone = Cone(0.5f, 1, 6);
  const Color red{1, 0, 0, 1};
  // Parts point to their meshes, so one mesh can be placed several times and has to outlive the
  // merge. Without a tint a part keeps its own colours.
  const Part parts[] = {
      {&box, Place({-2, 0, 0}), std::nullopt},
      {&cone, Place({2, 1, 0}, {0, 0, 90}), red},
      {&box, Place({0, 0, 3}, {}, {-1, 2, 1}), std::nullopt},  // mirrored in x
  };
  const Mesh merged = Merge(parts);
  EXPECT_EQ(merged.vertices.size(), 2 * box.vertices.size() + cone.vertices.size());
  EXPECT_EQ(merged.triangleCount(), 2 * box.triangleCount() + cone.triangleCount());
  // A scale of -1 on one axis reverses the winding, so the mirrored box would be counted here if
  // the merge left the order of its indices alone.
  EXPECT_EQ(InsideOutTriangles(merged), 0);
  ExpectVec(OpenArea(merged), vec3{0}, "closed");
  // The first box sets x to -2.5 and z to -0.5, the box stretched to twice its height sets y to -1
  // and z to 3.5. The cone, laid on its side at (2, 1), adds half its height in x for 2.5 and its
  // radius in y for 1.5.
  ExpectVec(merged.bounds.min(), {-2.5f, -1, -0.5f}, "min");
  ExpectVec(merged.bounds.max(), {2.5f, 1.5f, 3.5f}, "max");
  // Vertices are joined in the order of the parts, so the cone's begin right after the first
  // box's.
  const size_t coneFirst = box.vertices.size();
  EXPECT_EQ(merged.vertices[coneFirst].color, red);
  EXPECT_EQ(merged.vertices[0].color, Color{1});
  for (uint32_t index : merged.indices) ASSERT_LT(index, merged.vertices.size());
}

}  // namespace
}  // namespace engine::kit
