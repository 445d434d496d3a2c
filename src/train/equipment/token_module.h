// Numbered places that can be booked one at a time, such as the pick-up points of a food counter.
#pragma once

#include <optional>
#include <vector>

namespace game {

class TokenModule {
 public:
  // Adds free tokens or drops the last ones until there are `num`.
  void SetTokenNum(int num);
  // Books the lowest free token; none when all are taken.
  std::optional<int> CallTokenOrder();
  // The same from the highest index down.
  std::optional<int> CallTokenOrder_Reverse();
  // Books that token; false when it is taken or does not exist.
  bool CallToken(int tokenIndex);
  // Frees a booked token; a free or unknown one is left alone.
  void BackToken(int tokenIndex);
  void AllBack();
  [[nodiscard]] int HasBookNum() const { return LogBookNum; }

  std::vector<bool> Token;  // true: free
  int LogBookNum = 0;
};

}  // namespace game
