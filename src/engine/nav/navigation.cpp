/*
 * Keeps the walking graph current, answers path searches and works out how walkers get past each
 * other, with Step as the path step's entry. Changed regions queue tiles, which a budget works off
 * frame by frame; while tiles remain, scan callbacks and searches wait, but the walkers are still
 * stepped. The version rises when a scan or update completes, which makes the walls cached on an
 * agent stale. Avoid samples a velocity against neighbours and walls, then holds the resulting
 * step to the graph.
 */
#include "engine/nav/navigation.h"

#include <recastnavigation/DetourObstacleAvoidance.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/nav/avoidance_agent.h"
#include "engine/nav/ground.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"

namespace engine {
namespace {

// Both limits size the avoidance query once, in the constructor; GatherNeighbours cuts its list to
// the first.
constexpr int kMaxNeighbours = 6;
constexpr int kMaxWalls = 16;
// Others are avoided when they could meet the walker within this many seconds.
constexpr float kLookAheadSeconds = 1.5f;
// Headway below this share of the wished-for speed counts as held up; held up this long, the walker walks
// through others for a moment.
constexpr float kStuckShare = 0.25f;
constexpr float kStuckSeconds = 1.0f;
constexpr float kGhostSeconds = 1.5f;
// Nearer to the target than this, Avoid stands still, which also keeps it from dividing by a
// distance of zero.
constexpr float kArrived = 1e-4f;
// Walls are looked up this many times farther than needed, so the list lasts while the walker covers the rest.
constexpr float kWallsReach = 1.5f;

// Detour's adaptive sampling with the weights of its crowd's finest quality: a good balance for a few dozen.
constexpr dtObstacleAvoidanceParams kAvoidance{
    .velBias = 0.5f,
    .weightDesVel = 2.0f,
    .weightCurVel = 0.75f,
    .weightSide = 0.75f,
    .weightToi = 2.5f,
    .horizTime = 2.5f,
    .gridSize = 33,
    .adaptiveDivs = 7,
    .adaptiveRings = 2,
    .adaptiveDepth = 5,
};

}  // namespace

Navigation::Navigation(Engine& engine) : engine_(&engine), avoidance_(std::make_unique<dtObstacleAvoidanceQuery>()) {
  avoidance_->init(kMaxNeighbours, kMaxWalls);
}

// Defined here because the header only declares the avoidance query, and unique_ptr needs the full
// type to delete it.
Navigation::~Navigation() = default;

// --- the graph

void Navigation::CollectBoxes() {
  // Read afresh for each scan and each frame of an update, so surfaces that moved meanwhile are
  // seen where they now stand.
  boxes_.clear();
  for (const NavSurface* surface : surfaces_.members())
    boxes_.push_back({surface->worldBox(), surface->kind == NavSurface::Kind::Walkable});
}

void Navigation::Scan(const NavSettings& settings) {
  graph_ = std::make_unique<NavGraph>(settings);
  // Tiles still queued or built ahead belong to the replaced graph, so both go before the new one
  // is filled.
  queued_.clear();
  ahead_.clear();
  CollectBoxes();
  std::optional<Bounds> all;
  for (const NavBox& box : boxes_) {
    // Only ground decides which tiles are built; an obstacle beyond all ground adds none, though
    // it still shapes the tiles it reaches.
    if (!box.walkable) continue;
    if (all)
      all->Encapsulate(BoundsOf(box.box));
    else
      all = BoundsOf(box.box);
  }
  if (all)
    for (TileCoord tile : graph_->TilesTouching(*all)) graph_->BuildTile(tile, boxes_);
  ++version_;
}

void Navigation::UpdateBox(const Bounds& box) {
  if (!graph_) graph_ = std::make_unique<NavGraph>(NavSettings{});
  // The set merges repeats: a tile touched by two updates before its turn is built once.
  for (TileCoord tile : graph_->TilesTouching(box)) queued_.insert(tile);
}

void Navigation::WhenScanned(std::function<void()> done) { whenScanned_.push_back(std::move(done)); }

void Navigation::BuildQueuedTiles() {
  if (queued_.empty()) return;
  CollectBoxes();
  // The budget counts tiles looked at, changed or not. With a budget of 1 and three tiles queued,
  // the update takes three frames and the version rises in the third.
  for (int built = 0; built < graph_->settings().tilesPerFrame && !queued_.empty(); ++built) {
    BuildTile(*queued_.begin());
    queued_.erase(queued_.begin());
  }
  BuildAhead();
  if (queued_.empty()) ++version_;
}

void Navigation::BuildTile(TileCoord tile) {
  // Taken out of the map whatever follows, so a result that no longer fits is dropped here.
  auto ahead = ahead_.extract(tile);
  auto plan = graph_->PlanTile(tile, boxes_);
  if (!plan) return;
  if (ahead && ahead.mapped().boxes == plan->boxes)
    graph_->Install(ahead.mapped().tile.Take());
  else
    graph_->Install(NavGraph::MakeTile(*plan));
}

// The next tiles in line, one for each worker; one built ahead from boxes that have moved since is begun again.
void Navigation::BuildAhead() {
  const unsigned threads = engine_->workers().threads();
  auto next = queued_.begin();
  for (unsigned looked = 0; looked < threads && next != queued_.end(); ++looked, ++next) {
    // Peeking leaves the graph's record of built boxes alone; planning here would make the tile
    // look already built when its turn comes.
    auto plan = graph_->PeekPlan(*next, boxes_);
    if (!plan) continue;
    const auto known = ahead_.find(*next);
    if (known != ahead_.end() && known->second.boxes == plan->boxes) continue;
    // Copied before the job takes the plan by move; BuildTile later compares this copy with the
    // boxes of that frame.
    std::vector<NavBox> boxes = plan->boxes;
    ahead_.insert_or_assign(*next, Ahead{std::move(boxes), engine_->workers().Start([plan = std::move(*plan)] {
                                           return NavGraph::MakeTile(plan);
                                         })});
  }
}

// --- searches

Path Navigation::FindPathNow(vec3 start, vec3 goal) const {
  Path path;
  path.start = start;
  path.goal = goal;
  // With no graph at all the search fails just as it does with no ground near the start.
  auto found = graph_ ? graph_->FindPath(start, goal) : std::nullopt;
  if (!found) {
    path.failed = true;
    return path;
  }
  path.partial = found->partial;
  path.points = std::move(found->points);
  for (vec3& point : path.points) point.y = start.y;
  return path;
}

void Navigation::Request(Seeker& seeker, vec3 start, vec3 goal, Seeker::Done done) {
  // Counting up first makes the first number 1, keeping 0 free for "none". An older search stays
  // listed but no longer matches: asked twice as 7 and 8, only 8 is answered.
  seeker.pending_.value = ++searchNumber_;
  searches_.push_back({seeker, seeker.pending_.value, start, goal, engine_->time().frameCount(), std::move(done)});
}

void Navigation::AnswerSearches() {
  // Searches asked for now, callbacks included, wait for the next frame.
  const uint64_t frame = engine_->time().frameCount();
  answering_.clear();
  // Due searches move to a list of their own, so a callback that asks for another path can grow
  // searches_ without disturbing the loop below.
  std::erase_if(searches_, [&](Search& search) {
    if (search.frame >= frame) return false;
    answering_.push_back(std::move(search));
    return true;
  });
  for (Search& search : answering_) {
    Seeker* seeker = search.seeker.get();
    if (!seeker || seeker->pending_.value != search.number) continue;
    Path path = FindPathNow(search.start, search.goal);
    // Cleared before the callback runs, so a search started inside it keeps its new number.
    seeker->pending_.value = 0;
    seeker->lastPath = path;
    if (search.done) engine_->Guard("path callback", [&] { search.done(path); });
  }
  answering_.clear();
}

// --- walkers

void Navigation::GatherNeighbours(const AvoidanceAgent& agent, vec3 position, float range) {
  const uint64_t frame = engine_->time().frameCount();
  near_.clear();
  for (const AvoidanceAgent* other : avoiders_.members()) {
    // Walkers stepped in this frame or the last one count: in frame 12, one last stepped in 11 is
    // kept, one from 10 is skipped.
    if (other == &agent || other->locked || other->steppedFrame_ + 1 < frame) continue;
    // Lower priorities give way to this walker, so it need not mind them.
    if (other->priority < agent.priority) continue;
    const float distance = GroundDistance(other->transform().position(), position);
    if (distance < range + other->radius) near_.emplace_back(distance, other);
  }
  std::ranges::sort(near_, {}, &std::pair<float, const AvoidanceAgent*>::first);
  if (near_.size() > kMaxNeighbours) near_.resize(kMaxNeighbours);
}

vec3 Navigation::Avoid(AvoidanceAgent& agent, float seconds) {
  agent.steppedFrame_ = engine_->time().frameCount();
  const vec3 position = agent.transform().position();
  const vec3 toTarget = Flatten(agent.target_ - position);
  const float distance = glm::length(toTarget);
  if (agent.locked || agent.desiredSpeed_ <= 0 || seconds <= 0 || distance < kArrived) {
    agent.velocity_ = agent.desiredVelocity_ = vec3(0);
    agent.stuckSeconds_ = 0;
    return vec3(0);
  }
  // Slows the last step so it cannot overshoot: 0.05 units left in a 0.1 second frame gives 0.5
  // units a second.
  const float wantedSpeed = std::min(agent.desiredSpeed_, distance / seconds);
  const vec3 wanted = toTarget / distance * wantedSpeed;
  const float maxSpeed = std::max(agent.maxSpeed_, wantedSpeed);

  avoidance_->reset();
  // A radius of 0.3 at speed 2 looks 0.3 + 2 * 1.5 = 3.3 units around.
  const float range = agent.radius + maxSpeed * kLookAheadSeconds;
  // A walker passing through others skips neighbours only; walls still hold it.
  if (agent.ghostSeconds_ <= 0) {
    GatherNeighbours(agent, position, range);
    for (const auto& [gap, other] : near_) {
      const vec3 at = other->transform().position();
      avoidance_->addCircle(&at.x, other->radius, &other->velocity_.x, &other->desiredVelocity_.x);
    }
  }
  const bool onGraph = agent.keepOnGraph && graph_;
  if (onGraph) {
    RefreshWalls(agent, position, range);
    for (const auto& [from, to] : agent.walls_) avoidance_->addSegment(&from.x, &to.x);
  }
  vec3 chosen{0};
  avoidance_->sampleVelocityAdaptive(&position.x, agent.radius, maxSpeed, &agent.velocity_.x, &wanted.x, &chosen.x,
                                     &kAvoidance);
  vec3 step = Flatten(chosen) * seconds;
  // Sampling only prefers free directions; the move along the surface is what stops the step at a
  // wall. Off the graph there is no answer and the sampled step stands.
  if (onGraph)
    if (auto reached = graph_->MoveAlongSurface(position, position + step)) step = Flatten(*reached - position);

  // Taken from the step after clipping, so a walker pressed against a wall counts as held up too.
  agent.velocity_ = step / seconds;
  agent.desiredVelocity_ = wanted;
  // Run down before a new spell may be set below, so a new spell starts at its full length.
  agent.ghostSeconds_ = std::max(0.0f, agent.ghostSeconds_ - seconds);
  const bool heldUp = glm::length(agent.velocity_) < kStuckShare * wantedSpeed;
  // One frame of good headway starts the count over. At a wanted speed of 2, anything under 0.5 is
  // held up.
  agent.stuckSeconds_ = heldUp ? agent.stuckSeconds_ + seconds : 0;
  if (agent.stuckSeconds_ >= kStuckSeconds) {
    agent.stuckSeconds_ = 0;
    agent.ghostSeconds_ = kGhostSeconds;
  }
  return step;
}

void Navigation::RefreshWalls(AvoidanceAgent& agent, vec3 position, float range) {
  const float walked = GroundDistance(position, agent.wallsAt_);
  // The cached list still covers the range until the walker leaves its margin: a range of 3.3
  // fetches 4.95, good for 1.65 units of walking.
  const bool stale =
      agent.wallsVersion_ != version_ + 1 || range > agent.wallsReach_ || walked > (agent.wallsReach_ - range);
  if (!stale) return;
  agent.wallsAt_ = position;
  agent.wallsReach_ = range * kWallsReach;
  agent.wallsVersion_ = version_ + 1;  // 0 stands for never
  graph_->Walls(position, agent.wallsReach_, agent.walls_);
}

// --- the frame's path step

void Navigation::Step() {
  BuildQueuedTiles();
  if (!scanning()) {
    std::vector<std::function<void()>> done;
    // Swapped out first, so a callback that registers another leaves it for a later step instead
    // of growing the list being walked.
    done.swap(whenScanned_);
    for (auto& call : done) engine_->Guard("scan callback", call);
    AnswerSearches();
  }
  const float seconds = engine_->time().deltaTime();
  // Indexed, with the size read again each time, so the loop holds no iterator if the roster
  // changes during a walker's step.
  for (size_t i = 0; i < walkers_.members().size(); ++i) walkers_.members()[i]->Step(seconds, version_);
}

// --- members

void Navigation::Join(NavSurface& surface) { surfaces_.Join(surface, surface.slot_); }
// The lambda lets the roster reach another member's private slot, which this class may touch as a
// friend.
void Navigation::Leave(NavSurface& surface) {
  surfaces_.Leave(surface.slot_, [](NavSurface& other) -> RosterSlot& { return other.slot_; });
}
void Navigation::Join(AvoidanceAgent& agent) { avoiders_.Join(agent, agent.slot_); }
void Navigation::Leave(AvoidanceAgent& agent) {
  avoiders_.Leave(agent.slot_, [](AvoidanceAgent& other) -> RosterSlot& { return other.slot_; });
}
void Navigation::Join(NavAgent& agent) { walkers_.Join(agent, agent.slot_); }
void Navigation::Leave(NavAgent& agent) {
  walkers_.Leave(agent.slot_, [](NavAgent& other) -> RosterSlot& { return other.slot_; });
}

}  // namespace engine
