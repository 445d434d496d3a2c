// Primitives for content to build models from, and Merge to join a template's fixed primitives into one indexed
// mesh (one draw instead of many: on a software rasteriser draws are cheap but triangles are not, so keep a view
// under 40,000 triangles). Each primitive is centred on the origin, coloured per vertex with one colour, and
// wound clockwise seen from the outside, as the renderer expects in the left-handed space.
#pragma once

#include <optional>
#include <span>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine::kit {

// A box with rounded edges and corners; `segments` steps round each edge (0 or radius 0: sharp; 1: a bevel).
Mesh RoundedBox(vec3 size, float radius, int segments, Color color = Color{1});
// About the y axis, from -height/2 to height/2, with flat caps.
Mesh Cylinder(float radius, float height, int segments, Color color = Color{1});
// Its base at -height/2, its tip at height/2.
Mesh Cone(float radius, float height, int segments, Color color = Color{1});
Mesh Sphere(float radius, int segments, Color color = Color{1});
// A cylinder with half spheres for ends; `height` is the whole length, at least 2 * radius.
Mesh Capsule(float radius, float height, int segments, Color color = Color{1});
// Turns a profile of (distance from the y axis, y) points, bottom to top, round the y axis. Ends away from the
// axis are closed with flat caps; normals are smooth along the profile.
Mesh Lathe(std::span<const vec2> profile, int segments, Color color = Color{1});
// In the xz plane, facing up.
Mesh Plane(vec2 size, Color color = Color{1});
// In the xy plane, facing -z (toward a camera that looks along z).
Mesh Quad(vec2 size, Color color = Color{1});

// The octagon that holds the circle of radius 1, its sides touching it: the square from -1 to 1 with its corners
// cut off, corners in order round it. What shows nothing outside its circle (a soft dot, a blob shadow) is drawn
// over this rather than over its square: the corners cost a software rasteriser blending and add nothing.
std::span<const vec2, 8> RoundCorners();
// A Plane of `radius` * 2 a side cut to that octagon, textured as the plane is.
Mesh Disc(float radius, Color color = Color{1});

// A local placement, in the engine's Euler convention.
mat4 Place(vec3 position, vec3 eulerDegrees = vec3{0}, vec3 scale = vec3{1});

struct Part {
  const Mesh* mesh = nullptr;
  mat4 transform{1};
  std::optional<Color> tint;  // multiplies the part's vertex colours
};
// One indexed mesh of every part, placed; mirrored parts keep their faces outward.
Mesh Merge(std::span<const Part> parts);

}  // namespace engine::kit
