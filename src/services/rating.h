// The store's rating prompt.
#pragma once

namespace services {

class Rating {
 public:
  virtual ~Rating() = default;
  virtual void ShowRate() = 0;
  virtual void ShowJumpRate() = 0;
};

}  // namespace services
