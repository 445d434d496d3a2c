// The tutorials. A chain is a queue of steps played in order: each step is started once, updated every frame
// until it says it is over, then closed, and the next one starts. A chain plays to its end at most once per
// install: its end saves a flag under the chain's name, and a chain whose flag is set never starts again. A chain
// cut short by quitting saved nothing, so it listens again at the next start and replays from its first step.
//
// GuideChainMgr owns the game's three chains (the first-customer tutorial, the sleeper-upgrade guide and the VIP
// guide) and runs the active ones every frame, also while the game flow is paused.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/handle.h"
#include "framework/core/singleton.h"

namespace game {

// One step of a chain. The step sets isOver itself; the chain then closes it with Over.
class GuideNode : public engine::Live {
 public:
  virtual void Start() {}
  virtual void Update() {}
  virtual void Over() {}
  [[nodiscard]] bool IsOver() const { return isOver; }

  bool isOver = false;
};

class GuideChain {
 public:
  // `logOverKey` is the chain's name: its log lines and its saved flag.
  GuideChain(std::string logOverKey, bool isSetKeyAtStart, bool isForceGuide);
  virtual ~GuideChain();
  GuideChain(const GuideChain&) = delete;
  GuideChain& operator=(const GuideChain&) = delete;

  // At start-up: an unfinished chain listens for its start (DOListen), a finished one runs Check.
  void Init();
  // Starts the chain now.
  void LinkToMgr();
  void Start();
  // Closes the running step and starts the next; true when the queue was empty and the chain has ended.
  bool Next();
  // One frame of the running step; true when the chain has ended.
  bool Update();
  // Saves the chain as finished.
  void GuideChainOver();
  // The saved flag.
  [[nodiscard]] bool isOver() const;
  [[nodiscard]] bool IsForceGuide() const { return isForceGuide; }

  const bool isForceGuide;
  const std::string LogOverKey;
  const bool isSetKeyAtStart;
  std::unique_ptr<GuideNode> CurGuideNode;
  std::deque<std::unique_ptr<GuideNode>> guideChain;

 protected:
  virtual void WhenOver() {}
  virtual void Check() {}
  virtual void DOListen() = 0;
};

class GuideChainMgr : public framework::Singleton<GuideChainMgr> {
 public:
  GuideChainMgr();
  ~GuideChainMgr();

  // Makes the three chains and starts each listening. Once, at the end of start-up.
  void init();
  void Update();
  // A chain starts running.
  void AddGuideChain(GuideChain& guideChain);

  // True while any chain runs: carriage views hold their unlock preview still.
  [[nodiscard]] bool InGuide() const { return !ActiverGuideChains.empty(); }
  // True while a forced chain runs: the reception timer and the cleaning countdowns stand still.
  [[nodiscard]] bool InForceGuide() const;
  template <class T>
  [[nodiscard]] bool InGuide() const {
    for (const GuideChain* chain : ActiverGuideChains)
      if (typeid(*chain) == typeid(T)) return true;
    return false;
  }

  std::vector<std::unique_ptr<GuideChain>> AllGuideChain;
  std::vector<GuideChain*> ActiverGuideChains;
};

}  // namespace game
