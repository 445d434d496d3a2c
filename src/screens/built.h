// A plain part that a window or panel builds for itself once it is made (rows, panels, proxies). Windows are
// components, and components are copied from their templates; a copy starts without the parts, which its own
// InitCtrl builds over its own objects.
#pragma once

#include <memory>
#include <utility>

namespace game {

template <class T>
class Built : public std::unique_ptr<T> {
 public:
  Built() = default;
  Built(std::unique_ptr<T> made) : std::unique_ptr<T>(std::move(made)) {}  // NOLINT: made parts convert
  Built(const Built& /*template*/) : std::unique_ptr<T>() {}
  Built& operator=(const Built& /*template*/) { return *this; }
  Built(Built&&) noexcept = default;
  Built& operator=(Built&&) noexcept = default;
  ~Built() = default;
};

}  // namespace game
