/*
 * Builds vertex and index buffers for simple solids, flat shapes and merged models. The shapes go
 * through Builder, which drops collapsed triangles and turns the others to agree with their vertex
 * normals, so corners may be given in either direction round. Cylinder, Cone and Capsule prepare a
 * profile and hand it to Lathe, and Sphere is a Capsule with no straight part. Merge joins
 * finished meshes without Builder, so it has to take care of winding itself. On both routes the
 * bounds are computed after the last vertex is in.
 */
#include "engine/render/mesh_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace engine::kit {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegenerate = 1e-12f;  // squared area below which a triangle is dropped

// Collects vertices and triangles; every triangle is wound to face the way its vertex normals point.
class Builder {
 public:
  explicit Builder(Color color) : color_(color) {}

  // The returned index stays good as the mesh grows, while a reference from operator[] lasts only
  // until the next Vertex call, which may reallocate the storage.
  uint32_t Vertex(vec3 position, vec3 normal, vec2 uv) {
    mesh_.vertices.push_back({position, normal, uv, color_});
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
  }

  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh_.vertices;
    const vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::dot(face, face) < kDegenerate) return;
    const vec3 facing = v[a].normal + v[b].normal + v[c].normal;
    if (glm::dot(face, facing) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  // a, b, c, d in order round the quad.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Each half is tested on its own, so a quad with two coinciding corners, as at the tip of a
    // cone, still leaves one triangle.
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  Mesh Build() {
    mesh_.RecomputeBounds();
    return std::move(mesh_);
  }

  engine::Vertex& operator[](uint32_t index) { return mesh_.vertices[index]; }
  [[nodiscard]] uint32_t size() const { return static_cast<uint32_t>(mesh_.vertices.size()); }

 private:
  Color color_;
  Mesh mesh_;
};

// Grid coordinates along one axis of a rounded box: the rounded band at each end, spaced so that the normals
// step through equal angles, and one flat span between.
std::vector<float> RoundedAxis(float half, float radius, int segments) {
  std::vector<float> at;
  if (radius <= 0 || segments <= 0) return {-half, half};
  // With half 1, radius 0.5 and 2 segments this gives -1, -0.707, -0.5: the tangents of 45, 22.5
  // and 0 degrees, scaled by the radius and measured from the inner box.
  for (int i = 0; i <= segments; ++i)
    at.push_back(-half + radius - radius * std::tan(kPi / 4 * (1 - static_cast<float>(i) / segments)));
  for (int i = 0; i <= segments; ++i) {
    const float value = half - radius + radius * std::tan(kPi / 4 * static_cast<float>(i) / segments);
    // When the radius is the whole half size the flat span has no length: both bands meet at 0,
    // and the second 0 is left out.
    if (value > at.back()) at.push_back(value);
  }
  return at;
}

// One step round each edge: six faces inset by the radius, a bevel strip on each edge and a triangle on each
// corner, 44 triangles where the grid of the general case takes 108. The bevels share the faces' vertices, so
// their shading turns smoothly from one face to the next as a rounded edge does.
Mesh ChamferedBox(vec3 half, float radius, Color color) {
  Builder builder(color);
  const vec3 inner = half - radius;
  // The vertex of face (axis, side) nearest the corner with signs `corner`.
  uint32_t vertex[3][2][8] = {};
  // Bit n of a corner number is its side on axis n: corner 5 is +x, -y, +z.
  const auto sign = [](int corner, int axis) { return corner >> axis & 1 ? 1.f : -1.f; };
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side)
      for (int corner = 0; corner < 8; ++corner) {
        // Each face owns four of the eight corners; its other slots stay 0 and are not read.
        if ((corner >> axis & 1) != side) continue;
        vec3 position{sign(corner, 0), sign(corner, 1), sign(corner, 2)};
        position *= inner;
        position[axis] = (side ? 1.f : -1.f) * half[axis];
        vec3 normal{0};
        normal[axis] = side ? 1.f : -1.f;
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        vertex[axis][side][corner] =
            builder.Vertex(position, normal, {(sign(corner, u) + 1) / 2, (sign(corner, v) + 1) / 2});
      }
  const auto bit = [](int axis, int side) { return side << axis; };
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int side = 0; side < 2; ++side) {
      const auto at = [&](int su, int sv) { return vertex[axis][side][bit(axis, side) | bit(u, su) | bit(v, sv)]; };
      builder.Quad(at(0, 0), at(1, 0), at(1, 1), at(0, 1));
      // The strip to the face across the u axis, on each side of it along v.
      for (int su = 0; su < 2; ++su) {
        const auto own = [&](int sv) { return at(su, sv); };
        // The same corner number on the neighbouring face. Pairing each axis only with the next
        // one visits the 12 edges once each: 3 axes, 2 sides, 2 values of su.
        const auto next = [&](int sv) { return vertex[u][su][bit(axis, side) | bit(u, su) | bit(v, sv)]; };
        builder.Quad(own(0), own(1), next(1), next(0));
      }
    }
  }
  for (int corner = 0; corner < 8; ++corner) {
    const auto on = [&](int axis) { return vertex[axis][corner >> axis & 1][corner]; };
    builder.Triangle(on(0), on(1), on(2));
  }
  return builder.Build();
}

void CapRing(Builder& builder, uint32_t first, int segments, float y, float radius, bool up) {
  const vec3 normal{0, up ? 1.f : -1.f, 0};
  const uint32_t centre = builder.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
  std::vector<uint32_t> ring;
  for (int j = 0; j <= segments; ++j) {
    // Copied before Vertex is called, since that call can move the storage it came from. The rim
    // is duplicated so that the cap has its own flat normal and the edge stays sharp.
    const vec3 position = builder[first + j].position;
    ring.push_back(builder.Vertex(position, normal, vec2{position.x, position.z} / (2 * radius) + 0.5f));
  }
  for (int j = 0; j < segments; ++j) builder.Triangle(centre, ring[j], ring[j + 1]);
}

// The outward normal of a profile point, from the segments on either side of it.
vec3 ProfileNormal(std::span<const vec2> profile, size_t k, float angle) {
  vec2 tangent{0};
  if (k > 0) tangent += glm::normalize(profile[k] - profile[k - 1]);
  if (k + 1 < profile.size()) tangent += glm::normalize(profile[k + 1] - profile[k]);
  // Turning the upward direction (0, 1) clockwise gives (1, 0), away from the axis, which is why
  // profiles must run bottom to top. A lone point has no direction and gets (1, 0).
  const vec2 side = glm::length(tangent) > 0 ? glm::normalize(vec2{tangent.y, -tangent.x}) : vec2{1, 0};
  return {side.x * std::cos(angle), side.y, side.x * std::sin(angle)};
}

void SetNormals(Mesh& mesh, const std::function<vec3(vec3)>& normalAt) {
  for (auto& vertex : mesh.vertices) vertex.normal = normalAt(vertex.position);
}

}  // namespace

// Each ring has segments + 1 vertices: the first and last share a place but carry u 0 and 1, so a
// texture wraps fully round. Fewer than two profile points give a mesh without triangles.
Mesh Lathe(std::span<const vec2> profile, int segments, Color color) {
  Builder builder(color);
  segments = std::max(segments, 3);
  const size_t rings = profile.size();
  for (size_t k = 0; k < rings; ++k)
    for (int j = 0; j <= segments; ++j) {
      const float angle = 2 * kPi * static_cast<float>(j) / segments;
      const vec2 point = profile[k];
      builder.Vertex({point.x * std::cos(angle), point.y, point.x * std::sin(angle)}, ProfileNormal(profile, k, angle),
                     {static_cast<float>(j) / segments, static_cast<float>(k) / std::max<size_t>(rings - 1, 1)});
    }
  const auto at = [&](size_t k, int j) { return static_cast<uint32_t>(k * (segments + 1) + j); };
  for (size_t k = 0; k + 1 < rings; ++k)
    for (int j = 0; j < segments; ++j) builder.Quad(at(k, j), at(k + 1, j), at(k + 1, j + 1), at(k, j + 1));
  constexpr float kOnAxis = 1e-6f;
  // An end on the axis is already closed by the side's own triangles; the test also keeps CapRing
  // from dividing by a radius of 0.
  if (rings > 1 && profile.front().x > kOnAxis)
    CapRing(builder, at(0, 0), segments, profile.front().y, profile.front().x, false);
  if (rings > 1 && profile.back().x > kOnAxis)
    CapRing(builder, at(rings - 1, 0), segments, profile.back().y, profile.back().x, true);
  return builder.Build();
}

Mesh Cylinder(float radius, float height, int segments, Color color) {
  const std::array<vec2, 2> profile{vec2{radius, -height / 2}, vec2{radius, height / 2}};
  return Lathe(profile, segments, color);
}

Mesh Cone(float radius, float height, int segments, Color color) {
  const std::array<vec2, 2> profile{vec2{radius, -height / 2}, vec2{0, height / 2}};
  return Lathe(profile, segments, color);
}

Mesh Sphere(float radius, int segments, Color color) { return Capsule(radius, 2 * radius, segments, color); }

Mesh Capsule(float radius, float height, int segments, Color color) {
  segments = std::max(segments, 4);
  // A height under twice the radius leaves no straight part and yields a full sphere, taller than
  // the height given.
  const float straight = std::max(height / 2 - radius, 0.f);
  std::vector<vec2> profile;
  const int arc = segments / 2;
  for (int i = 0; i <= arc; ++i) {  // bottom end, from the pole up to the equator
    const float angle = -kPi / 2 + kPi / 2 * static_cast<float>(i) / arc;
    profile.emplace_back(radius * std::cos(angle), -straight + radius * std::sin(angle));
  }
  // Without a straight part the bottom arc already ends on the equator; repeating that point would
  // give ProfileNormal a step of zero length to normalise.
  for (int i = straight > 0 ? 0 : 1; i <= arc; ++i) {  // top end, from the equator up to the pole
    const float angle = kPi / 2 * static_cast<float>(i) / arc;
    profile.emplace_back(radius * std::cos(angle), straight + radius * std::sin(angle));
  }
  // Rounded cosines miss 0 slightly; exact zeros put the poles on the axis, so Lathe adds no caps
  // there.
  profile.front().x = profile.back().x = 0;
  Mesh mesh = Lathe(profile, segments, color);
  // Replaces the normals estimated from the profile by exact ones, pointing away from the nearest
  // point of the centre line between -straight and straight.
  SetNormals(mesh, [straight](vec3 p) { return glm::normalize(p - vec3{0, std::clamp(p.y, -straight, straight), 0}); });
  return mesh;
}

Mesh RoundedBox(vec3 size, float radius, int segments, Color color) {
  const vec3 half = size / 2.f;
  radius = std::clamp(radius, 0.f, std::min({half.x, half.y, half.z}));
  if (segments == 1 && radius > 0) return ChamferedBox(half, radius, color);
  Builder builder(color);
  const std::array<std::vector<float>, 3> axes{RoundedAxis(half.x, radius, segments),
                                               RoundedAxis(half.y, radius, segments),
                                               RoundedAxis(half.z, radius, segments)};
  const vec3 inner = half - radius;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.f, 1.f}) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      const auto& us = axes[u];
      const auto& vs = axes[v];
      const uint32_t first = builder.size();
      for (float b : vs)
        for (float a : us) {
          vec3 point;
          point[axis] = side * half[axis];
          point[u] = a;
          point[v] = b;
          // The grid lies on the sharp box, and each point is pulled to within the radius of its
          // nearest point in the inner box. With half 1 and radius 0.5, (1, 0.707, 0) has core
          // (0.5, 0.5, 0) and lands at about (0.962, 0.691, 0). With a radius, adjoining faces
          // compute the same positions and normals along their common edge, so the shading runs on
          // across it.
          const vec3 core = glm::clamp(point, -inner, inner);
          vec3 normal{0};
          normal[axis] = side;
          if (radius > 0) normal = glm::normalize(point - core);
          const vec3 position = radius > 0 ? core + normal * radius : point;
          builder.Vertex(position, normal, {(a / half[u] + 1) / 2, (b / half[v] + 1) / 2});
        }
      const auto at = [&](size_t i, size_t j) { return static_cast<uint32_t>(first + j * us.size() + i); };
      for (size_t j = 0; j + 1 < vs.size(); ++j)
        for (size_t i = 0; i + 1 < us.size(); ++i) builder.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
  return builder.Build();
}

Mesh Plane(vec2 size, Color color) {
  Builder builder(color);
  const vec2 half = size / 2.f;
  const vec3 up{0, 1, 0};
  // The language leaves the order of these four calls open, so the vertices may be stored in any
  // order; the returned indices still tie each corner to its place in the quad.
  builder.Quad(builder.Vertex({-half.x, 0, -half.y}, up, {0, 0}), builder.Vertex({half.x, 0, -half.y}, up, {1, 0}),
               builder.Vertex({half.x, 0, half.y}, up, {1, 1}), builder.Vertex({-half.x, 0, half.y}, up, {0, 1}));
  return builder.Build();
}

Mesh Quad(vec2 size, Color color) {
  Builder builder(color);
  const vec2 half = size / 2.f;
  const vec3 back{0, 0, -1};
  builder.Quad(builder.Vertex({-half.x, -half.y, 0}, back, {0, 0}), builder.Vertex({half.x, -half.y, 0}, back, {1, 0}),
               builder.Vertex({half.x, half.y, 0}, back, {1, 1}), builder.Vertex({-half.x, half.y, 0}, back, {0, 1}));
  return builder.Build();
}

std::span<const vec2, 8> RoundCorners() {
  constexpr float h = 0.41421356f;  // half a side: tan(22.5 degrees)
  // Static, as the returned span points into it. The octagon's area is 8h, about 3.31 against 4
  // for the square.
  static constexpr std::array<vec2, 8> kCorners{vec2{-h, -1}, vec2{h, -1}, vec2{1, -h}, vec2{1, h},
                                                vec2{h, 1},   vec2{-h, 1}, vec2{-1, h}, vec2{-1, -h}};
  return kCorners;
}

Mesh Disc(float radius, Color color) {
  Builder builder(color);
  const vec3 up{0, 1, 0};
  const auto corner = [&](vec2 at) { return builder.Vertex(vec3{at.x, 0, at.y} * radius, up, (at + 1.f) / 2.f); };
  const std::span<const vec2, 8> corners = RoundCorners();
  const uint32_t first = corner(corners[0]);
  for (size_t i = 1; i < corners.size(); ++i) corner(corners[i]);
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) builder.Triangle(first, first + i, first + i + 1);
  return builder.Build();
}

mat4 Place(vec3 position, vec3 eulerDegrees, vec3 scale) {
  return glm::scale(glm::translate(mat4{1}, position) * glm::mat4_cast(EulerToQuat(eulerDegrees)), scale);
}

// Needs a mesh in every part and a transform that has an inverse; no parts give an empty mesh.
Mesh Merge(std::span<const Part> parts) {
  Mesh merged;
  size_t vertexCount = 0, indexCount = 0;
  for (const Part& part : parts) {
    vertexCount += part.mesh->vertices.size();
    indexCount += part.mesh->indices.size();
  }
  merged.vertices.reserve(vertexCount);
  merged.indices.reserve(indexCount);
  for (const Part& part : parts) {
    const auto first = static_cast<uint32_t>(merged.vertices.size());
    // The inverse transpose keeps normals square to stretched surfaces: with scale (2, 1, 1), a
    // normal along (1, 1, 0) turns to (0.5, 1, 0) before normalising.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    for (Vertex vertex : part.mesh->vertices) {
      vertex.position = vec3(part.transform * vec4(vertex.position, 1));
      vertex.normal = glm::normalize(normals * vertex.normal);
      if (part.tint) vertex.color *= *part.tint;
      merged.vertices.push_back(vertex);
    }
    // A mirroring placement turns the faces inside out unless each triangle's order is reversed.
    const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
    const auto& indices = part.mesh->indices;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      // Indices shift by the vertices already merged: after a first part of 24 vertices, the next
      // part's index 0 becomes 24.
      merged.indices.push_back(first + indices[i]);
      merged.indices.push_back(first + indices[mirrored ? i + 2 : i + 1]);
      merged.indices.push_back(first + indices[mirrored ? i + 1 : i + 2]);
    }
  }
  merged.RecomputeBounds();
  return merged;
}

}  // namespace engine::kit
