// Callbacks on behalf of a component or another live thing, for whatever may call them once it is gone: a button of
// another view, a scroll view, a timer. Bind holds a handle to the owner instead of a captured `this`, so a call
// that comes after the owner was destroyed does nothing (and returns a default value), and a copy of the subtree
// calls the copy of the owner.
//
//   btnClose->onClick.Add(engine::Bind(*this, &ShopWindow::OnBtnCloseClick));
//   btnGold->onClick.Add(engine::Bind(*this, [](TopDataWindow& top) { top.OpenShop(kGoldScroll); }));
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/handle.h"

namespace engine {

// `call` is a member function of T or takes a T& first, then the callback's own arguments.
template <class T, class F>
requires std::is_base_of_v<Live, T>
[[nodiscard]] auto Bind(T& owner, F call) {
  return [owner = Handle<T>(owner), call = std::move(call)](auto&&... args) {
    using Result = std::invoke_result_t<const F&, T&, decltype(args)...>;
    T* target = owner.get();
    if constexpr (std::is_void_v<Result>) {
      if (target) std::invoke(call, *target, std::forward<decltype(args)>(args)...);
    } else {
      return target ? std::invoke(call, *target, std::forward<decltype(args)>(args)...) : Result{};
    }
  };
}

}  // namespace engine
