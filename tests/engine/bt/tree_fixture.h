// What the behaviour-tree tests share: a headless engine with one object, and tasks that write what happens
// to them into one journal, so a test reads the order of calls at a glance.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/bt/builder.h"
#include "engine/bt/trees.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine::bt {

// Words like "a(" (start), "a:S" (an update and its answer), "a)" (end), joined by spaces.
struct Journal {
  std::string text;
  bool late = false;  // whether late updates are written too ("a~"); only the tests of the late step want them
  void Add(std::string_view word) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  std::string Take() { return std::exchange(text, {}); }
};

inline char Letter(TaskStatus status) {
  return status == TaskStatus::Success ? 'S' : status == TaskStatus::Failure ? 'F' : 'R';
}

inline TaskStatus FromLetter(char letter) {
  return letter == 'S' ? TaskStatus::Success : letter == 'F' ? TaskStatus::Failure : TaskStatus::Running;
}

// An action that answers its script, one letter an update (R, S or F), the last letter for ever after. The
// script goes on across runs, so a repeated task can answer differently each pass.
class Script : public Action {
 public:
  Script(Journal* journal, std::string name, std::string answers, std::function<void(Script&)> onUpdate = {})
      : onUpdate(std::move(onUpdate)), journal_(journal), name_(std::move(name)), answers_(std::move(answers)) {}

  void OnStart() override { journal_->Add(name_ + "("); }
  TaskStatus OnUpdate() override {
    const TaskStatus status = FromLetter(answers_[std::min(updates_++, answers_.size() - 1)]);
    journal_->Add(name_ + ":" + Letter(status));
    if (onUpdate) onUpdate(*this);
    return status;
  }
  void OnLateUpdate() override {
    if (journal_->late) journal_->Add(name_ + "~");
  }
  void OnEnd() override { journal_->Add(name_ + ")"); }

  [[nodiscard]] size_t updates() const { return updates_; }

  std::function<void(Script&)> onUpdate;

 private:
  Journal* journal_;
  std::string name_;
  std::string answers_;
  size_t updates_ = 0;
};

// A conditional that answers whether the shared bool it names holds.
class Flag : public Conditional {
 public:
  Flag(Journal* journal, std::string name) : journal_(journal), name_(name), flag_(name) {}
  TaskStatus OnUpdate() override {
    journal_->Add(name_ + "?" + (*flag_ ? "y" : "n"));
    return *flag_ ? TaskStatus::Success : TaskStatus::Failure;
  }

 private:
  Journal* journal_;
  std::string name_;
  Shared<bool> flag_;
};

class TreeTest : public ::testing::Test {
 protected:
  // An action that journals as `name` and answers `answers` (see Script).
  Node Act(std::string name, std::string answers) { return Do<Script>(&journal, std::move(name), std::move(answers)); }
  Node Act(std::string name, std::string answers, std::function<void(Script&)> onUpdate) {
    return Do<Script>(&journal, std::move(name), std::move(answers), std::move(onUpdate));
  }
  Node Is(std::string flag) { return Check<Flag>(&journal, std::move(flag)); }

  // A tree on the test's object, started at once: its first tick comes with the next frame.
  BehaviorTree& Run(Node root, std::string name = "Test") {
    return object.Add<BehaviorTree>(Tree(std::move(name), std::move(root)));
  }
  // Frames until `done` holds, at most `limit`; whether it came to hold.
  bool FramesUntil(const std::function<bool()>& done, int limit = 100) {
    for (int frame = 0; frame < limit; ++frame) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  void Frame() { engine.Frame(); }

  Journal journal;  // outlives the engine, whose teardown may still end tasks
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Object& object = engine.scene().Create("Agent");
};

}  // namespace engine::bt
