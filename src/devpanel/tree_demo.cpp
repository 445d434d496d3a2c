/*
 * Shows a behaviour tree that reacts to a key. Each press of A puts a call in the manager's queue;
 * the tree first tries to take one and serve tea, and sweeps when there is none. A shared tree
 * variable links the two halves of the tea branch: the check sets it when it takes a call and
 * ServeTea clears it when done. The jobs write what they do to the TeaBoard on the tree's object,
 * which copies it to the labels at each update.
 */
#include "devpanel/tree_demo.h"

#include <fmt/format.h>

#include "devpanel/dev_widgets.h"
#include "engine/bt/behavior_tree.h"
#include "engine/bt/builder.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace devpanel {

using engine::Object;
using engine::bt::TaskStatus;

int behaviourDemeMgr::ReceiveCallForTea() {
  if (CallForTea.empty()) return kNoCall;
  const int call = CallForTea.front();
  CallForTea.pop_front();
  return call;
}

void behaviourDemeMgr::Update() {
  engine::Engine& engine = engine::Engine::Current();
  if (!engine.input().KeyDown("A")) return;
  engine.log().Error("加入");
  // The value has to be above zero, because the tea check takes zero and below, kNoCall included,
  // as no call.
  CallForTea.push_back(1);
}

void BreakCleanerForCallTeaDemo::OnStart() {
  // Looks without taking, so a call found here stays queued for the tea branch.
  taskStatus = behaviourDemeMgr::Instance().CheckHasReceiveCallForTea() ? TaskStatus::Failure : TaskStatus::Success;
}

TaskStatus CheckHasAnyOneCallTeaDemo::OnUpdate() {
  engine::Engine::Current().log().Error("还在判断");
  // With two calls queued, the first check takes one and sets the variable; later checks succeed
  // without touching the second until ServeTea clears it.
  if (!*sharedBool) {
    if (behaviourDemeMgr::Instance().ReceiveCallForTea() <= 0) {
      taskStatus = TaskStatus::Failure;
      return taskStatus;
    }
    sharedBool.Set(true);
  }
  taskStatus = TaskStatus::Success;
  return taskStatus;
}

namespace {

constexpr float kServeSeconds = 1.0f;
constexpr float kSweepSeconds = 0.5f;
constexpr engine::Color kInk{0.25f, 0.18f, 0.14f, 1};

// What the demo's waiter has done, shown on its board.
class TeaBoard : public engine::Component {
 public:
  int served = 0;
  int sweeps = 0;
  std::string doing = "Waiting";
  engine::Handle<engine::Text> queueText, servedText, doingText;

  void Update() override {
    const auto& calls = behaviourDemeMgr::Instance().CallForTea;
    if (queueText) queueText->text = fmt::format("Calls waiting: {}", calls.size());
    if (servedText) servedText->text = fmt::format("Served: {}  Sweeps: {}", served, sweeps);
    if (doingText) doingText->text = doing;
  }
};

// Spends `seconds` of game time on a job, shown on the board, then counts it.
class Job : public engine::bt::Action {
 public:
  void OnStart() override {
    // Set at each start, so a job that runs again has its full time.
    left_ = seconds();
    if (TeaBoard* board = Board()) board->doing = name();
  }
  TaskStatus OnUpdate() override {
    // At 0.2 s a frame, a sweep of 0.5 s goes to 0.3, 0.1 and -0.1 and ends on the third update;
    // the overrun is dropped.
    left_ -= engine::Engine::Current().time().deltaTime();
    if (left_ > 0) return TaskStatus::Running;
    Done();
    return TaskStatus::Success;
  }

 protected:
  [[nodiscard]] virtual float seconds() const = 0;
  [[nodiscard]] virtual const char* name() const = 0;
  virtual void Done() = 0;
  [[nodiscard]] TeaBoard* Board() const { return tree()->object().Get<TeaBoard>(); }

 private:
  float left_ = 0;
};

class ServeTea : public Job {
 public:
  engine::bt::Shared<bool> hasCall{CheckHasAnyOneCallTeaDemo::kVariable};

 protected:
  [[nodiscard]] float seconds() const override { return kServeSeconds; }
  [[nodiscard]] const char* name() const override { return "Serving tea"; }
  void Done() override {
    // Without this the check would go on succeeding, and tea would be served again with no new
    // call.
    hasCall.Set(false);
    if (TeaBoard* board = Board()) ++board->served;
  }
};

class Sweep : public Job {
 protected:
  [[nodiscard]] float seconds() const override { return kSweepSeconds; }
  [[nodiscard]] const char* name() const override { return "Sweeping"; }
  void Done() override {
    if (TeaBoard* board = Board()) ++board->sweeps;
  }
};

// clang-format off
engine::bt::TreeDefinition TeaWaiter() {
  using namespace engine::bt;
  // The order sets the priority: the sweep branch is tried only when the tea branch fails, which
  // it does when no call is held or queued.
  return Tree("TeaWaiter",
      Selector(
          Sequence(Check<CheckHasAnyOneCallTeaDemo>(),
                   Do<ServeTea>()),
          Sequence(Check<BreakCleanerForCallTeaDemo>(),
                   Do<Sweep>())));
}
// clang-format on

}  // namespace

void BuildTreeDemoScene(engine::Engine& /*engine*/) {
  Object& canvas = MakeCanvas("TreeDemo", 0);
  Object& backdrop = MakeRect("Backdrop", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  backdrop.Get<engine::RectTransform>()->Stretch();
  MakeBoard(backdrop, {0.93f, 0.88f, 0.78f, 1});
  Object& card = MakeRect("Waiter", canvas, {0.5f, 0.5f}, {0, 0}, {640, 520});
  MakeBoard(card, {1, 0.97f, 0.9f, 1});
  MakeLabelAt("Title", card, {0.5f, 1}, {0, -30}, {600, 60}, "Tea calls", 44, kInk);
  MakeLabelAt("Hint", card, {0.5f, 1}, {0, -110}, {600, 50}, "Press A to call for tea", 30, kInk);

  // The board reads its labels from the first frame: they are set while the object is still inactive.
  card.SetActive(false);
  auto& board = card.Add<TeaBoard>();
  board.queueText = &MakeLabelAt("Queue", card, {0.5f, 0.5f}, {0, 40}, {600, 50}, "", 34, kInk);
  board.servedText = &MakeLabelAt("Served", card, {0.5f, 0.5f}, {0, -30}, {600, 50}, "", 34, kInk);
  board.doingText = &MakeLabelAt("Doing", card, {0.5f, 0}, {0, 60}, {600, 60}, "", 38, {0.85f, 0.35f, 0.05f, 1});
  auto& tree = card.Add<engine::BehaviorTree>(TeaWaiter());
  // Without this the tree would stop after its first job.
  tree.restartWhenComplete = true;
  // Set before the card is activated, so that the first check asks the queue.
  tree.variables().Set(CheckHasAnyOneCallTeaDemo::kVariable, false);
  card.SetActive(true);
  // Called only for its effect: the manager exists from now on, and its Update watches the key.
  behaviourDemeMgr::Instance();
}

}  // namespace devpanel
