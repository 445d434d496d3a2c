/*
 * Checks that tokens numbered from 0 are booked by one holder at a time, whether asked for from
 * the low end, the high end or by number, as all three draw on the same set.
 */
#include "train/equipment/token_module.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(TokenModule, BooksFromEitherEndOrByNumberAndNeverTwice) {
  TokenModule tokens;
  tokens.SetTokenNum(3);
  EXPECT_EQ(tokens.CallTokenOrder(), 0);
  EXPECT_EQ(tokens.CallTokenOrder_Reverse(), 2);
  EXPECT_FALSE(tokens.CallToken(2)) << "taken";
  EXPECT_FALSE(tokens.CallToken(3)) << "no such token";
  EXPECT_FALSE(tokens.CallToken(-1));
  EXPECT_TRUE(tokens.CallToken(1));
  EXPECT_EQ(tokens.HasBookNum(), 3);
  EXPECT_EQ(tokens.CallTokenOrder_Reverse(), std::nullopt);
  EXPECT_EQ(tokens.CallTokenOrder(), std::nullopt);

  // Token 1 is now the only free one, so the search from the high end passes over 2 and gives 1.
  tokens.BackToken(1);
  EXPECT_EQ(tokens.CallTokenOrder_Reverse(), 1);
  EXPECT_EQ(tokens.HasBookNum(), 3);
}

}  // namespace
}  // namespace game
