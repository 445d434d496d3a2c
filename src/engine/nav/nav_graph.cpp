/*
 * Builds a walking graph in square tiles from oriented boxes with Recast and answers queries on it
 * with Detour. PlanTile picks the boxes a tile needs and records them, MakeTile turns that plan
 * into tile data, and Install swaps the data in; BuildTile runs the three in a row. Path, movement
 * and wall queries first snap a position to a polygon through NearestPoly. They share one query
 * object and one boundary, which they write to although the methods are const, so queries must not
 * overlap with one another or with Install.
 */
#include "engine/nav/nav_graph.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourLocalBoundary.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/nav/ground.h"

namespace engine {
namespace {

constexpr unsigned short kWalkFlag = 1;
// Detour's init refuses 32-bit references with fewer than 10 bits of salt: 4096 tiles take 12 bits
// and 1024 polygons take 10, which leaves exactly 10, so raising either limit makes the
// constructor throw.
constexpr int kMaxTiles = 4096;
constexpr int kMaxPolysPerTile = 1024;  // with kMaxTiles this leaves the poly references 10 bits of salt
constexpr int kSearchNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxPathPoints = 256;
constexpr int kMaxVertsPerPoly = 6;
constexpr int kBorderPadding = 3;        // cells read beyond the agent radius, so tiles meet without seams
constexpr float kMaxEdgeLength = 12;     // world units
constexpr float kSimplification = 1.3f;  // cells a contour may stray from the voxels
constexpr int kMinRegionCells = 8 * 8;   // smaller islands are dropped
constexpr int kMergeRegionCells = 20 * 20;
constexpr float kDetailSampleCells = 6;
// Goals off the graph are looked for within these reaches, nearest first: far goals cost more to look up.
constexpr std::array kGoalReach{1.0f, 4.0f, 16.0f, 64.0f};
constexpr float kStartReach = 2;
// An agent this far off the graph (across) is pulled back onto it when it steps; farther, it walks freely.
constexpr float kPullBack = 0.5f;
constexpr int kMaxVisited = 16;
// A goal out of reach: the nearest reachable point is looked for this far round where the search stopped.
constexpr float kAroundReach = 4;
constexpr int kMaxAround = 64;

// Recast's objects, freed by its own functions.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* object) const { Free(object); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

std::array<vec3, 8> Corners(const OrientedBox& box) {
  std::array<vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // Each bit picks a side along one axis: corner 5 is binary 101, so it lies at +x, -y, +z.
    // kBoxTriangles indexes the corners in this order.
    const vec3 sign{(i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1};
    corners[static_cast<size_t>(i)] = box.center + box.axes[0] * (sign.x * box.extents.x) +
                                      box.axes[1] * (sign.y * box.extents.y) + box.axes[2] * (sign.z * box.extents.z);
  }
  return corners;
}

// The twelve triangles of a box by corner index (bit 0: +x, bit 1: +y, bit 2: +z), wound so that every normal
// points out of the box: Recast's slope test walks only on triangles whose normal points up.
constexpr std::array<int, 36> kBoxTriangles{
    2, 6, 7, 2, 7, 3,  // +y
    0, 1, 5, 0, 5, 4,  // -y
    1, 3, 7, 1, 7, 5,  // +x
    0, 4, 6, 0, 6, 2,  // -x
    4, 5, 7, 4, 7, 6,  // +z
    0, 2, 3, 0, 3, 1,  // -z
};

// The outline of a box seen from above, as a convex polygon of (x, y, z) points.
std::vector<float> Footprint(const OrientedBox& box) {
  auto corners = Corners(box);
  std::ranges::sort(corners, [](vec3 a, vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  // Positive where o, a, b turn one way, zero where they lie in line. The hull drops points at
  // zero too, which removes duplicates: an upright box has its 8 corners above one another in
  // pairs, and 4 points remain.
  const auto cross = [](vec3 o, vec3 a, vec3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
  std::vector<vec3> hull;
  // The first pass makes one side of the hull by rising x, the second goes back over the corners
  // for the other. Each pass drops its last point, which is the first of the other.
  for (int pass = 0; pass < 2; ++pass) {
    const size_t floor = hull.size();
    for (const vec3& point : corners) {
      while (hull.size() >= floor + 2 && cross(hull[hull.size() - 2], hull.back(), point) <= 0) hull.pop_back();
      hull.push_back(point);
    }
    hull.pop_back();
    std::ranges::reverse(corners);
  }
  std::vector<float> flat;
  for (const vec3& point : hull) flat.insert(flat.end(), {point.x, point.y, point.z});
  return flat;
}

bool MeetsAcross(const Bounds& a, const Bounds& b) {
  return a.min().x <= b.max().x && b.min().x <= a.max().x && a.min().z <= b.max().z && b.min().z <= a.max().z;
}

float TileWidth(const NavSettings& settings) { return settings.cellSize * static_cast<float>(settings.tileCells); }

int BorderCells(const NavSettings& settings) {
  // A radius of 0.5 with cells of 0.2 is 2.5 cells, rounded up to 3, and the padding makes it 6.
  return static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) + kBorderPadding;
}

// The ground a tile covers, with the border it reads around itself.
Bounds TileArea(TileCoord tile, const NavSettings& settings) {
  const float width = TileWidth(settings);
  const float reach = static_cast<float>(BorderCells(settings)) * settings.cellSize;
  Bounds area;
  area.center = {(static_cast<float>(tile.x) + 0.5f) * width, 0, (static_cast<float>(tile.z) + 0.5f) * width};
  area.extents = {width / 2 + reach, 0, width / 2 + reach};
  return area;
}

}  // namespace

void BuiltTile::Free::operator()(unsigned char* data) const { dtFree(data); }

NavGraph::NavGraph(const NavSettings& settings)
    : settings_(settings),
      mesh_(std::make_unique<dtNavMesh>()),
      query_(std::make_unique<dtNavMeshQuery>()),
      filter_(std::make_unique<dtQueryFilter>()),
      boundary_(std::make_unique<dtLocalBoundary>()) {
  // The origin stays at zero, which TileArea and TilesTouching rely on when they turn positions
  // into tile numbers and back.
  dtNavMeshParams params{};
  params.tileWidth = params.tileHeight = TileWidth(settings_);
  params.maxTiles = kMaxTiles;
  params.maxPolys = kMaxPolysPerTile;
  if (dtStatusFailed(mesh_->init(&params)) || dtStatusFailed(query_->init(mesh_.get(), kSearchNodes)))
    throw std::runtime_error("the walking graph could not be set up");
  filter_->setIncludeFlags(kWalkFlag);
}

NavGraph::~NavGraph() = default;

std::vector<TileCoord> NavGraph::TilesTouching(const Bounds& bounds) const {
  const float border = static_cast<float>(BorderCells(settings_)) * settings_.cellSize;
  const float width = TileWidth(settings_);
  // The border is added because a tile also reads cells of its neighbours' ground. With width 10
  // and border 1, a box from 8.5 to 9.5 touches tiles 0 and 1, since 10.5 / 10 floors to 1.
  // Rounding down, not towards zero, puts -0.5 into tile -1.
  const auto first = [&](float at) { return static_cast<int>(std::floor((at - border) / width)); };
  const auto last = [&](float at) { return static_cast<int>(std::floor((at + border) / width)); };
  std::vector<TileCoord> tiles;
  for (int z = first(bounds.min().z); z <= last(bounds.max().z); ++z)
    for (int x = first(bounds.min().x); x <= last(bounds.max().x); ++x) tiles.push_back({x, z});
  return tiles;
}

void NavGraph::BuildTile(TileCoord tile, std::span<const NavBox> boxes) {
  if (auto plan = PlanTile(tile, boxes)) Install(MakeTile(*plan));
}

std::optional<TilePlan> NavGraph::PeekPlan(TileCoord tile, std::span<const NavBox> boxes) const {
  const Bounds area = TileArea(tile, settings_);
  TilePlan plan{tile, settings_, {}};
  for (const NavBox& box : boxes)
    if (MeetsAcross(BoundsOf(box.box), area)) plan.boxes.push_back(box);
  // The same boxes build the same tile: a rebuild asked for around a box that did not move changes nothing.
  const auto built = builtFrom_.find(tile);
  // A tile never built and without boxes needs no work. One that was built and has lost its boxes
  // differs from its record and gives an empty plan, which ends in its removal. Order counts in
  // the comparison, so the same boxes listed differently are a change.
  if (built == builtFrom_.end() ? plan.boxes.empty() : plan.boxes == built->second) return std::nullopt;
  return plan;
}

std::optional<TilePlan> NavGraph::PlanTile(TileCoord tile, std::span<const NavBox> boxes) {
  auto plan = PeekPlan(tile, boxes);
  // Recorded when the plan is handed out, not when the tile is installed, so the same boxes are
  // not planned twice while the tile is being made. A plan taken here therefore has to be made and
  // installed, or the tile stays out of date until its boxes change.
  if (plan) builtFrom_[tile] = plan->boxes;
  return plan;
}

void NavGraph::Install(BuiltTile built) {
  // Detour refuses a tile where one already stands, so the old one goes first; where there is
  // none, the call changes nothing. A build without data thereby clears the tile.
  mesh_->removeTile(mesh_->getTileRefAt(built.tile.x, built.tile.z, 0), nullptr, nullptr);
  if (!built.data) return;
  // Once added, the graph frees the data; a tile it refuses frees its own.
  unsigned char* data = built.data.release();
  if (dtStatusFailed(mesh_->addTile(data, built.size, DT_TILE_FREE_DATA, 0, nullptr))) built.data.reset(data);
}

// Works from the plan alone and uses no member of the graph, so it can run on another thread. A
// tile with nothing to walk on, or one whose later steps fail, comes back with null data; failing
// to create the heightfield throws instead.
BuiltTile NavGraph::MakeTile(const TilePlan& plan) {
  const NavSettings& s = plan.settings;
  const TileCoord tile = plan.tile;
  const Bounds area = TileArea(tile, s);
  const int border = BorderCells(s);
  BuiltTile built{tile, nullptr, 0};
  float bottom = INFINITY;
  float top = -INFINITY;
  bool anyFloor = false;
  for (const NavBox& box : plan.boxes) {
    const Bounds bounds = BoundsOf(box.box);
    anyFloor |= box.walkable;
    bottom = std::min(bottom, bounds.min().y);
    top = std::max(top, bounds.max().y);
  }
  // This also ends an empty plan, whose bottom and top are still infinite.
  if (!anyFloor) return built;

  rcConfig config{};
  config.cs = s.cellSize;
  config.ch = s.cellHeight;
  config.walkableSlopeAngle = s.maxSlope;
  // Sizes are rounded to the strict side: headroom and radius up, climb down. With cells 0.2 high,
  // a height of 1.7 is 8.5 cells and becomes 9, while a climb of 0.35 is 1.75 and becomes 1.
  config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  config.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
  config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  config.maxEdgeLen = static_cast<int>(kMaxEdgeLength / s.cellSize);
  config.maxSimplificationError = kSimplification;
  config.minRegionArea = kMinRegionCells;
  config.mergeRegionArea = kMergeRegionCells;
  config.maxVertsPerPoly = kMaxVertsPerPoly;
  config.tileSize = s.tileCells;
  config.borderSize = border;
  config.width = config.height = s.tileCells + 2 * border;
  config.detailSampleDist = s.cellSize * kDetailSampleCells;
  config.detailSampleMaxError = s.cellHeight;
  const vec3 low{area.min().x, bottom - s.agentHeight, area.min().z};
  const vec3 high{area.max().x, top + s.agentHeight, area.max().z};
  rcVcopy(config.bmin, &low.x);
  rcVcopy(config.bmax, &high.x);

  rcContext context(false);
  Heightfield solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                           config.ch))
    throw std::runtime_error("walking graph: out of memory");
  for (const NavBox& box : plan.boxes) {
    if (!box.walkable) continue;
    const auto corners = Corners(box.box);
    // Zero is Recast's null area. Marking changes just the triangles gentle enough to walk on; the
    // steep sides are still rasterised as solid.
    std::array<unsigned char, 12> areas{};
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, &corners[0].x, 8, kBoxTriangles.data(), 12,
                            areas.data());
    rcRasterizeTriangles(&context, &corners[0].x, 8, kBoxTriangles.data(), areas.data(), 12, *solid,
                         config.walkableClimb);
  }
  // The order matters: this filter can make spans walkable again and would undo the ledge filter
  // if it came after it.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  CompactHeightfield compact(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact)) return built;
  solid.reset();
  // Obstacles are cut out before the floor is shrunk by the agent's radius, so agents keep clear of them too.
  // They block floors from a step below their bottom up to their top.
  for (const NavBox& box : plan.boxes) {
    if (box.walkable) continue;
    const Bounds bounds = BoundsOf(box.box);
    const std::vector<float> outline = Footprint(box.box);
    // An obstacle from 1.0 to 2.0 with a climb of 0.4 cuts floors between 0.6 and 2.0 inside its
    // outline; a floor at 0.3 below it stays.
    rcMarkConvexPolyArea(&context, outline.data(), static_cast<int>(outline.size() / 3), bounds.min().y - s.maxClimb,
                         bounds.max().y, RC_NULL_AREA, *compact);
  }
  if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact)) return built;
  if (!rcBuildDistanceField(&context, *compact)) return built;
  // Needs the distance field from the step before. Border cells are kept out of the walkable
  // regions, so neighbouring tiles do not both make polygons there.
  if (!rcBuildRegions(&context, *compact, config.borderSize, config.minRegionArea, config.mergeRegionArea))
    return built;

  ContourSet contours(rcAllocContourSet());
  if (!rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) return built;
  PolyMesh polys(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys) || polys->npolys == 0) return built;
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist, config.detailSampleMaxError, *detail))
    return built;
  // The filter set up in the constructor tests these flags, not the areas, so a polygon left at 0
  // is invisible to the queries.
  for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.tileX = tile.x;
  params.tileY = tile.z;
  // Taken from the polygon mesh rather than from config: Recast has already trimmed the border off
  // these bounds, and the vertices count from them.
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return built;
  built.data.reset(data);
  built.size = size;
  return built;
}

int NavGraph::tileCount() const {
  int count = 0;
  const dtNavMesh& mesh = *mesh_;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) ++count;
  return count;
}

std::optional<NavGraph::Nearest> NavGraph::NearestPoly(vec3 point, vec3 halfExtents) const {
  dtPolyRef poly = 0;
  vec3 nearest{0};
  // Detour reports success with polygon 0 when the box holds no polygon, so both are tested.
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, filter_.get(), &poly, &nearest.x)) || !poly)
    return std::nullopt;
  return Nearest{poly, nearest};
}

// Gives nothing only when no polygon is found near the start. Otherwise the path has at least one
// point, and partial tells that it stops short of the goal.
std::optional<GraphPath> NavGraph::FindPath(vec3 start, vec3 goal) const {
  const float height = settings_.searchHeight;
  auto from = NearestPoly(start, {kStartReach, height, kStartReach});
  if (!from) return std::nullopt;
  std::optional<Nearest> to;
  for (float reach : kGoalReach) {
    to = NearestPoly(goal, {reach, height, reach});
    if (to) break;
  }
  if (!to) return GraphPath{{from->point}, true};

  std::array<dtPolyRef, kMaxPathPolys> corridor{};
  int corridorSize = 0;
  const dtStatus status = query_->findPath(from->poly, to->poly, &from->point.x, &to->point.x, filter_.get(),
                                           corridor.data(), &corridorSize, kMaxPathPolys);
  if (dtStatusFailed(status) || corridorSize == 0) return GraphPath{{from->point}, true};
  // A search that could not reach the goal's polygon stops on a polygon near it, not always the nearest: the
  // nearest point of the polygons around that one is where the walk ends.
  vec3 end = to->point;
  dtPolyRef last = corridor[static_cast<size_t>(corridorSize - 1)];
  // Settled before the second search can change last. A corridor cut off at kMaxPathPolys also
  // ends on another polygon and is treated as out of reach.
  const bool reachedGoal = last == to->poly;
  if (!reachedGoal) {
    auto nearest = NearestReachable(last, goal);
    end = nearest.point;
    // The straight path needs a corridor that leads to the polygon of end, so a better point on
    // another polygon calls for a second search.
    if (nearest.poly != last &&
        dtStatusSucceed(query_->findPath(from->poly, nearest.poly, &from->point.x, &end.x, filter_.get(),
                                         corridor.data(), &corridorSize, kMaxPathPolys)))
      last = nearest.poly;
  }

  std::array<vec3, kMaxPathPoints> straight{};
  int count = 0;
  query_->findStraightPath(&from->point.x, &end.x, corridor.data(), corridorSize, &straight[0].x, nullptr, nullptr,
                           &count, kMaxPathPoints);
  GraphPath path;
  path.points.assign(straight.begin(), straight.begin() + count);
  if (path.points.empty()) path.points.push_back(from->point);
  // The floor is shrunk by the agent's radius, so a goal beside a wall lies a little off the graph
  // and still counts as reached: with radius 0.3 and cells of 0.2 the allowance is 0.5, so 0.4 off
  // is a full path and 3 off is partial.
  path.partial = !reachedGoal || dtStatusDetail(status, DT_PARTIAL_RESULT) ||
                 GroundDistance(to->point, goal) > settings_.agentRadius + settings_.cellSize;
  return path;
}

NavGraph::Nearest NavGraph::NearestReachable(unsigned long long poly, vec3 goal) const {
  Nearest best{poly, goal};
  query_->closestPointOnPoly(poly, &goal.x, &best.point.x, nullptr);
  std::array<dtPolyRef, kMaxAround> around{};
  int count = 0;
  // Detour spreads from poly over linked polygons, so what it finds can be walked to from there; a
  // nearer polygon that is not connected is not offered.
  query_->findPolysAroundCircle(poly, &best.point.x, kAroundReach, filter_.get(), around.data(), nullptr, nullptr,
                                &count, kMaxAround);
  for (int i = 0; i < count; ++i) {
    vec3 point{0};
    if (dtStatusFailed(query_->closestPointOnPoly(around[static_cast<size_t>(i)], &goal.x, &point.x, nullptr)))
      continue;
    if (GroundDistance(point, goal) < GroundDistance(best.point, goal)) best = {around[static_cast<size_t>(i)], point};
  }
  return best;
}

std::optional<vec3> NavGraph::MoveAlongSurface(vec3 from, vec3 to) const {
  auto start = NearestPoly(from, {kPullBack, settings_.searchHeight, kPullBack});
  if (!start) return std::nullopt;
  vec3 target = to;
  target.y = start->point.y;
  vec3 result{0};
  std::array<dtPolyRef, kMaxVisited> visited{};
  int visitedCount = 0;
  // Starts from the snapped point, so an agent slightly outside comes back in, and a wall bends
  // the move instead of refusing it.
  if (dtStatusFailed(query_->moveAlongSurface(start->poly, &start->point.x, &target.x, filter_.get(), &result.x,
                                              visited.data(), &visitedCount, kMaxVisited)))
    return std::nullopt;
  return vec3(result.x, from.y, result.z);
}

void NavGraph::Walls(vec3 position, float range, std::vector<std::pair<vec3, vec3>>& walls) const {
  walls.clear();
  auto at = NearestPoly(position, {kPullBack, settings_.searchHeight, kPullBack});
  if (!at) return;
  boundary_->reset();
  // The boundary holds a fixed number of segments, preferring the nearest, so a crowded place may
  // give fewer walls than lie in range.
  boundary_->update(at->poly, &at->point.x, range, query_.get(), filter_.get());
  for (int i = 0; i < boundary_->getSegmentCount(); ++i) {
    const float* segment = boundary_->getSegment(i);
    walls.emplace_back(vec3(segment[0], segment[1], segment[2]), vec3(segment[3], segment[4], segment[5]));
  }
}

}  // namespace engine
