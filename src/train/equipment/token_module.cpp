/*
 * Keeps a row of free and booked flags beside a running count of the booked ones. LogBookNum must
 * equal the number of false entries in Token, so each method that changes a flag adjusts the count
 * with it.
 */
#include "train/equipment/token_module.h"

#include <algorithm>

namespace game {

void TokenModule::SetTokenNum(int num) {
  // A negative number counts as zero. Shrinking from 4 to 2 with tokens 1 and 3 booked drops 3 and
  // lowers the count from 2 to 1.
  const auto count = static_cast<size_t>(std::max(num, 0));
  // Booked tokens dropped from the end no longer count as booked.
  for (size_t i = count; i < Token.size(); ++i)
    if (!Token[i]) --LogBookNum;
  Token.resize(count, true);
}

std::optional<int> TokenModule::CallTokenOrder() {
  auto found = std::find(Token.begin(), Token.end(), true);
  if (found == Token.end()) return std::nullopt;
  *found = false;
  ++LogBookNum;
  return static_cast<int>(found - Token.begin());
}

std::optional<int> TokenModule::CallTokenOrder_Reverse() {
  auto found = std::find(Token.rbegin(), Token.rend(), true);
  if (found == Token.rend()) return std::nullopt;
  // Turns the reverse position into a forward index: with 4 tokens and the last one free, 4 - 1 =
  // 3.
  const auto index = static_cast<int>(Token.rend() - found) - 1;
  return CallToken(index) ? std::optional(index) : std::nullopt;
}

bool TokenModule::CallToken(int tokenIndex) {
  if (tokenIndex < 0 || static_cast<size_t>(tokenIndex) >= Token.size() || !Token[static_cast<size_t>(tokenIndex)])
    return false;
  Token[static_cast<size_t>(tokenIndex)] = false;
  ++LogBookNum;
  return true;
}

void TokenModule::BackToken(int tokenIndex) {
  if (tokenIndex < 0 || static_cast<size_t>(tokenIndex) >= Token.size() || Token[static_cast<size_t>(tokenIndex)])
    return;
  Token[static_cast<size_t>(tokenIndex)] = true;
  --LogBookNum;
}

void TokenModule::AllBack() {
  std::fill(Token.begin(), Token.end(), true);
  LogBookNum = 0;
}

}  // namespace game
