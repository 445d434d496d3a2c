// The message bus: managers, scene components, windows and behaviour-tree tasks tell each other what happened
// without holding references to each other. One handler list per id, in registration order.
//
//   Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&TopDataWindow::OnGoldChange>(*this));
//   Send::SendMsg(SendType::GoldChange, {change, coins});
//   void TopDataWindow::OnGoldChange(const Payload& objs) { double coins = objs.Get<double>(1); ... }
//
// A send calls the handlers registered when it began, in order, even those another handler removes meanwhile;
// handlers added during a send are first called by the next one. A handler that throws ends the send and the
// error reaches the sender. A handler whose target (a component or other scene thing) has been destroyed is never
// called, and is dropped from its list.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <utility>  // before the engine headers: routine.h uses std::exchange without it
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/bus/payload.h"
#include "framework/bus/send_type.h"
#include "framework/core/singleton.h"

namespace framework {

// A handler: one method of one object taking the payload. Two are equal when object and method are equal, so a
// handler is removed by making it again.
class BroadcastCallBack {
 public:
  template <auto Method, class T>
  requires std::is_invocable_v<decltype(Method), T&, const Payload&>
  static BroadcastCallBack Of(T& target);
  // A free function, without a target.
  template <void (*Function)(const Payload&)>
  static BroadcastCallBack Of();

  // False once the target has been destroyed.
  [[nodiscard]] bool alive() const { return !alive_ || alive_(target_, live_); }
  void operator()(const Payload& objs) const { invoke_(target_, objs); }
  friend bool operator==(const BroadcastCallBack& a, const BroadcastCallBack& b) {
    return a.target_ == b.target_ && a.invoke_ == b.invoke_;
  }

 private:
  using Invoke = void (*)(void*, const Payload&);
  using Alive = bool (*)(void*, engine::Live::Id);
  BroadcastCallBack(void* target, Invoke invoke, Alive alive, engine::Live::Id live)
      : target_(target), invoke_(invoke), alive_(alive), live_(live) {}

  void* target_;
  Invoke invoke_;  // one function per method: also what makes two handlers equal
  Alive alive_;    // null for targets that are not scene things
  engine::Live::Id live_;
};

template <auto Method, class T>
requires std::is_invocable_v<decltype(Method), T&, const Payload&> BroadcastCallBack BroadcastCallBack::Of(T& target) {
  Invoke invoke = [](void* object, const Payload& objs) { std::invoke(Method, *static_cast<T*>(object), objs); };
  if constexpr (std::is_base_of_v<engine::Component, T>) {
    Alive alive = [](void* object, engine::Live::Id id) {
      if (!engine::Registry::Current().Find(id)) return false;
      const auto& component = *static_cast<const engine::Component*>(static_cast<T*>(object));
      return !component.removed() && !component.object().destroyed();
    };
    return {&target, invoke, alive, static_cast<const engine::Live&>(target).id()};
  } else if constexpr (std::is_base_of_v<engine::Live, T>) {
    Alive alive = [](void*, engine::Live::Id id) { return engine::Registry::Current().Find(id) != nullptr; };
    return {&target, invoke, alive, static_cast<const engine::Live&>(target).id()};
  } else {
    return {&target, invoke, nullptr, {}};
  }
}

template <void (*Function)(const Payload&)>
BroadcastCallBack BroadcastCallBack::Of() {
  Invoke invoke = [](void*, const Payload& objs) { Function(objs); };
  return {nullptr, invoke, nullptr, {}};
}

template <class K, class T>
class BaseSend : public Singleton<T> {
 public:
  // Hears every send as it begins, before any handler: the play-test's record of the bus.
  using Observer = std::function<void(K, const Payload&)>;

  void BaseRegisterMsg(K type, BroadcastCallBack callback);
  void BaseUnregisterMsg(K type, BroadcastCallBack callback);
  void BaseSendMsg(K type, std::span<const Value> objs);
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

 protected:
  std::unordered_map<K, std::vector<BroadcastCallBack>> broadcastTable;

 private:
  static std::string_view NameOf(K type) {
    if constexpr (NamedEnum<K>) return EnumName(type);
    return "message";
  }
  // The lists of the sends under way, one above the other (a handler may send). Its room is kept, so a send
  // allocates nothing once the game has warmed up.
  std::vector<BroadcastCallBack> sending_;
  Observer observer_;
};

template <class K, class T>
void BaseSend<K, T>::BaseRegisterMsg(K type, BroadcastCallBack callback) {
  auto& list = broadcastTable[type];
  std::erase_if(list, [](const BroadcastCallBack& entry) { return !entry.alive(); });
  for (const auto& entry : list)
    if (entry == callback) return;
  list.push_back(callback);
}

template <class K, class T>
void BaseSend<K, T>::BaseUnregisterMsg(K type, BroadcastCallBack callback) {
  auto found = broadcastTable.find(type);
  if (found == broadcastTable.end()) return;
  auto& list = found->second;
  for (auto entry = list.begin(); entry != list.end(); ++entry) {
    if (*entry == callback) {
      list.erase(entry);
      return;
    }
  }
}

template <class K, class T>
void BaseSend<K, T>::BaseSendMsg(K type, std::span<const Value> objs) {
  const Payload payload(NameOf(type), objs);
  if (observer_) observer_(type, payload);
  auto found = broadcastTable.find(type);
  if (found == broadcastTable.end()) return;
  const size_t begin = sending_.size();
  sending_.insert(sending_.end(), found->second.begin(), found->second.end());
  const size_t end = sending_.size();
  // Drops this send's list from the stack however the send ends, a throwing handler included.
  struct Unwind {
    std::vector<BroadcastCallBack>& stack;
    size_t begin;
    ~Unwind() { stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(begin), stack.end()); }
  } unwind{sending_, begin};
  for (size_t i = begin; i < end; ++i) {
    const BroadcastCallBack handler = sending_[i];  // a nested send may move the stack
    if (handler.alive()) handler(payload);
  }
}

// The game's one bus.
// One message and its handler: a listener that hears several keeps them in one table, so that what it registers
// and what it removes again cannot drift apart.
//
//   std::array<Subscription, 2> CleanerMgr::Subscriptions() {
//     return {{{SendType::TrainArrival, BroadcastCallBack::Of<&CleanerMgr::OnTrainArrival>(*this)},
//              {SendType::EnterStation, BroadcastCallBack::Of<&CleanerMgr::EnterStation>(*this)}}};
//   }
//   void CleanerMgr::InitMsg() { Send::RegisterMsgs(Subscriptions()); }
//   void CleanerMgr::ClearMsg() { Send::UnregisterMsgs(Subscriptions()); }
struct Subscription {
  SendType type;
  BroadcastCallBack callback;
};

class Send : public BaseSend<SendType, Send> {
 public:
  static void RegisterMsg(SendType type, BroadcastCallBack callback) { Instance().BaseRegisterMsg(type, callback); }
  static void UnregisterMsg(SendType type, BroadcastCallBack callback) {
    if (Send* bus = Find()) bus->BaseUnregisterMsg(type, callback);
  }
  static void RegisterMsgs(std::span<const Subscription> table) {
    for (const auto& [type, callback] : table) RegisterMsg(type, callback);
  }
  static void UnregisterMsgs(std::span<const Subscription> table) {
    for (const auto& [type, callback] : table) UnregisterMsg(type, callback);
  }
  static void SendMsg(SendType type, std::initializer_list<Value> objs = {}) {
    Instance().BaseSendMsg(type, std::span<const Value>(objs.begin(), objs.size()));
  }
  static void SendMsg(SendType type, std::span<const Value> objs) { Instance().BaseSendMsg(type, objs); }

 private:
  // The bus if it still exists: listeners leaving while the game ends must not make a new one.
  static Send* Find() { return engine::Engine::Exists() ? engine::Engine::Current().services().Find<Send>() : nullptr; }
};

}  // namespace framework
