// Walking: the graph built from NavSurface boxes, path searches for Seekers, and the stepping of walkers. In the
// frame's path step it rebuilds a share of any graph update under way, then (once no update is under way) calls
// the scan callbacks, answers the searches asked in earlier frames and moves the NavAgents.
//
// While an update is under way, the next tiles in line are built ahead on the engine's workers from the boxes as
// they stand. A tile is still put in the graph in the frame it comes up, from the boxes of that frame: the one
// built ahead is taken only if it was built from the same boxes, else the tile is built there and then. So the
// graph changes in the same frames, to the same tiles, as when each is built when it comes up.
//
//   navigation.Scan();                          // at the start: the whole graph at once
//   navigation.UpdateBox(carriageBounds);       // after a change: rebuilt over the next frames
//   navigation.WhenScanned([] { ... });         // every agent may search again
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/workers.h"
#include "engine/nav/nav_graph.h"
#include "engine/nav/seeker.h"
#include "engine/physics/roster.h"

class dtObstacleAvoidanceQuery;

namespace engine {

class AvoidanceAgent;
class Engine;
class NavAgent;
class NavSurface;

class Navigation {
 public:
  explicit Navigation(Engine& engine);
  ~Navigation();
  Navigation(const Navigation&) = delete;

  // Builds the whole graph at once from every enabled NavSurface. An update under way is dropped: this covers it.
  void Scan(const NavSettings& settings = {});
  // Rebuilds the graph inside a box over the next frames, a few tiles a frame, reading the surfaces as they are
  // when each tile is built. Searches wait until it is done. Without a graph yet, it starts one.
  void UpdateBox(const Bounds& box);
  // An update is under way.
  [[nodiscard]] bool scanning() const { return !queued_.empty(); }
  // Calls `done` in the path step once no update is under way: the next one if none is.
  void WhenScanned(std::function<void()> done);
  // Counts finished scans and updates, so walkers know their paths may be stale.
  [[nodiscard]] uint64_t graphVersion() const { return version_; }
  [[nodiscard]] const NavGraph* graph() const { return graph_.get(); }

  // A search answered at once. Seekers are the usual way: their searches come in the path step.
  [[nodiscard]] Path FindPathNow(vec3 start, vec3 goal) const;

  void Step();

  // Members take part while enabled.
  void Join(NavSurface& surface);
  void Leave(NavSurface& surface);
  void Join(AvoidanceAgent& agent);
  void Leave(AvoidanceAgent& agent);
  void Join(NavAgent& agent);
  void Leave(NavAgent& agent);
  void Request(Seeker& seeker, vec3 start, vec3 goal, Seeker::Done done);
  vec3 Avoid(AvoidanceAgent& agent, float seconds);

 private:
  struct Search {
    Handle<Seeker> seeker;
    uint64_t number = 0;
    vec3 start{0};
    vec3 goal{0};
    uint64_t frame = 0;
    Seeker::Done done;
  };
  void BuildQueuedTiles();
  void BuildTile(TileCoord tile);
  void BuildAhead();
  void AnswerSearches();
  void CollectBoxes();
  void GatherNeighbours(const AvoidanceAgent& agent, vec3 position, float range);
  void RefreshWalls(AvoidanceAgent& agent, vec3 position, float range);

  Engine* engine_;
  std::unique_ptr<NavGraph> graph_;
  std::unique_ptr<dtObstacleAvoidanceQuery> avoidance_;
  Roster<NavSurface> surfaces_;
  Roster<AvoidanceAgent> avoiders_;
  Roster<NavAgent> walkers_;
  std::set<TileCoord> queued_;
  struct Ahead {
    std::vector<NavBox> boxes;  // the plan's
    Workers::Job<BuiltTile> tile;
  };
  std::map<TileCoord, Ahead> ahead_;
  uint64_t version_ = 0;
  std::vector<std::function<void()>> whenScanned_;
  std::vector<Search> searches_;
  std::vector<Search> answering_;
  uint64_t searchNumber_ = 0;
  // Kept between frames so that a steady frame allocates nothing.
  std::vector<NavBox> boxes_;
  std::vector<std::pair<float, const AvoidanceAgent*>> near_;
};

}  // namespace engine
