/*
 * Runs the tutorial chains from start-up to their saved end. init builds the chains and
 * initialises each, so it either listens for its trigger or runs Check when its flag is already
 * saved. A triggered chain calls LinkToMgr, which adds it to the active list and starts its first
 * step within the same call. From then on the manager's Update drives the running step until Next
 * finds the queue empty, saves the flag and calls WhenOver. The active list holds plain pointers;
 * AllGuideChain owns the chains.
 */
#include "progression/guide/guide_chain_mgr.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "framework/save/local_save.h"
#include "progression/guide/guide_chains.h"
#include "progression/guide/guide_first_customer.h"

namespace game {

GuideChain::GuideChain(std::string logOverKey, bool isSetKeyAtStart, bool isForceGuide)
    : isForceGuide(isForceGuide), LogOverKey(std::move(logOverKey)), isSetKeyAtStart(isSetKeyAtStart) {}

GuideChain::~GuideChain() = default;

void GuideChain::Init() {
  if (isOver()) {
    Check();
    return;
  }
  // Saved before any trigger has come, so a chain built this way gets only this session to play.
  if (isSetKeyAtStart) GuideChainOver();
  DOListen();
}

void GuideChain::LinkToMgr() { GuideChainMgr::Instance().AddGuideChain(*this); }

void GuideChain::Start() {
  engine::Engine::Current().log().Info("{}开始引导", LogOverKey);
  Next();
}

bool GuideChain::Next() {
  if (CurGuideNode) {
    // The step is kept until its Over has returned: Over may still reach the chain.
    std::unique_ptr<GuideNode> closing = std::move(CurGuideNode);
    closing->Over();
  }
  if (guideChain.empty()) {
    GuideChainOver();
    WhenOver();
    return true;
  }
  CurGuideNode = std::move(guideChain.front());
  guideChain.pop_front();
  CurGuideNode->Start();
  return false;
}

bool GuideChain::Update() {
  if (!CurGuideNode) return false;
  CurGuideNode->Update();
  // Next runs only once the step is over. A step that ends itself in Start still gets one Update
  // before it is closed.
  return CurGuideNode->IsOver() && Next();
}

void GuideChain::GuideChainOver() {
  engine::Engine::Current().log().Info("{}结束引导", LogOverKey);
  framework::LocalSave::SetBool(LogOverKey, true);
}

bool GuideChain::isOver() const { return framework::LocalSave::GetBool(LogOverKey, false); }

GuideChainMgr::GuideChainMgr() = default;
GuideChainMgr::~GuideChainMgr() = default;

void GuideChainMgr::init() {
  AllGuideChain.push_back(std::make_unique<GuideFirstCustomer>());
  AllGuideChain.push_back(std::make_unique<GuideUnlockBed>());
  AllGuideChain.push_back(std::make_unique<GuideClickRichMan>());
  for (const auto& chain : AllGuideChain) chain->Init();
}

void GuideChainMgr::Update() {
  // By index, re-reading the length: a chain may start another during the walk, which then runs this frame too.
  for (std::size_t i = 0; i < ActiverGuideChains.size(); ++i) {
    if (!ActiverGuideChains[i]->Update()) continue;
    ActiverGuideChains.erase(ActiverGuideChains.begin() + static_cast<std::ptrdiff_t>(i));
    // The next chain has slid into slot i, so the index steps back to meet it. At i = 0 the
    // unsigned value wraps round and the loop's ++i brings it back to 0.
    --i;
  }
}

void GuideChainMgr::AddGuideChain(GuideChain& guideChain) {
  ActiverGuideChains.push_back(&guideChain);
  guideChain.Start();
}

bool GuideChainMgr::InForceGuide() const {
  return std::ranges::any_of(ActiverGuideChains, [](const GuideChain* chain) { return chain->isForceGuide; });
}

}  // namespace game
