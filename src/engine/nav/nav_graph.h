// The walking graph: a tiled navigation mesh built from boxes, and the searches on it. Tiles lie on a fixed grid
// from the world's origin, so the graph may grow in any direction and an update rebuilds only the tiles it
// touches. Used by Navigation; game code talks to Navigation, Seeker and the agents.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/shapes.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtLocalBoundary;

namespace engine {

struct NavSettings {
  float cellSize = 0.15f;    // across, in world units
  float cellHeight = 0.1f;   // up
  float agentRadius = 0.3f;  // walls and obstacles are kept this far away
  float agentHeight = 1.6f;  // the room needed above a floor
  float maxClimb = 0.4f;     // the highest step walked up
  float maxSlope = 45;       // degrees
  float searchHeight = 4;    // how far above or below the ground a point may be and still be found on it
  int tileCells = 64;        // cells along a tile's side
  int tilesPerFrame = 1;     // the budget of an update spread over frames: 1.5-3 ms a tile
};

struct NavBox {
  OrientedBox box;
  bool walkable = true;  // false: an obstacle, no walking over or through it

  friend bool operator==(const NavBox& a, const NavBox& b) {
    return a.walkable == b.walkable && a.box.center == b.box.center && a.box.axes == b.box.axes &&
           a.box.extents == b.box.extents;
  }
};

// A tile's place on the grid.
struct TileCoord {
  int x = 0, z = 0;
  friend bool operator==(TileCoord, TileCoord) = default;
  friend auto operator<=>(TileCoord, TileCoord) = default;  // NOLINT(modernize-use-nullptr): a false finding
};

// What one tile is built from, taken on the game's thread: building from it reads nothing else, so it may run on
// another thread while the game goes on.
struct TilePlan {
  TileCoord tile;
  NavSettings settings;
  std::vector<NavBox> boxes;  // every box that reaches the tile
};

// A built tile's data, owned until the graph takes it; none for a tile without ground.
struct BuiltTile {
  struct Free {
    void operator()(unsigned char* data) const;
  };
  TileCoord tile;
  std::unique_ptr<unsigned char, Free> data;
  int size = 0;
};

struct GraphPath {
  std::vector<vec3> points;  // on the mesh's surface
  bool partial = false;
};

class NavGraph {
 public:
  explicit NavGraph(const NavSettings& settings);
  ~NavGraph();
  NavGraph(const NavGraph&) = delete;

  [[nodiscard]] const NavSettings& settings() const { return settings_; }
  // The tiles whose content the boxes inside `bounds` can change (a tile reads a border around itself).
  [[nodiscard]] std::vector<TileCoord> TilesTouching(const Bounds& bounds) const;
  // Builds one tile afresh from every box that reaches it; an empty tile is removed. A tile that the same boxes
  // built last time is left as it is. The same in three steps, the middle one on any thread:
  void BuildTile(TileCoord tile, std::span<const NavBox> boxes);
  // The plan of a tile; none when the same boxes built it last time.
  [[nodiscard]] std::optional<TilePlan> PlanTile(TileCoord tile, std::span<const NavBox> boxes);
  // The plan the boxes would give, as it stands now, without taking it: none when it would change nothing.
  [[nodiscard]] std::optional<TilePlan> PeekPlan(TileCoord tile, std::span<const NavBox> boxes) const;
  [[nodiscard]] static BuiltTile MakeTile(const TilePlan& plan);
  // Puts a built tile in place of the one it replaces.
  void Install(BuiltTile built);

  // A path from the ground nearest `start` toward `goal`, ending at the reachable point nearest the goal.
  // Empty when there is no ground near the start.
  [[nodiscard]] std::optional<GraphPath> FindPath(vec3 start, vec3 goal) const;
  // Where a step from `from` to `to` along the ground ends, stopping at walls; none off the graph.
  [[nodiscard]] std::optional<vec3> MoveAlongSurface(vec3 from, vec3 to) const;
  // The walls within `range` of a point on the ground, as segments.
  void Walls(vec3 position, float range, std::vector<std::pair<vec3, vec3>>& walls) const;
  [[nodiscard]] int tileCount() const;

 private:
  struct Nearest {
    unsigned long long poly;  // wide enough for any build of Detour's polygon references
    vec3 point;
  };
  [[nodiscard]] Nearest NearestReachable(unsigned long long poly, vec3 goal) const;
  [[nodiscard]] std::optional<Nearest> NearestPoly(vec3 point, vec3 halfExtents) const;

  NavSettings settings_;
  std::unique_ptr<dtNavMesh> mesh_;
  std::unique_ptr<dtNavMeshQuery> query_;
  std::unique_ptr<dtQueryFilter> filter_;
  std::unique_ptr<dtLocalBoundary> boundary_;
  std::map<TileCoord, std::vector<NavBox>> builtFrom_;  // the boxes each tile was last built from
};

}  // namespace engine
