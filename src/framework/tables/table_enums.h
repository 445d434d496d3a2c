// The enumerations that the reference tables' cells name. A cell holds the member name (any letter case); the
// numbers are fixed, since saved data and other tables refer to them.
#pragma once

#include "framework/core/enum_names.h"

namespace framework {

// clang-format off
#define FRAMEWORK_CARRIAGE_TYPES(X) \
  X(Reception, 0) X(Sleeper, 1) X(SleeperPlus, 2) X(Dining, 3) X(Bar, 4) X(Toilet, 5) X(Reception_SmallTalk, 6) \
  X(Cybercafe, 7) X(Cinema, 8) X(Lobby, 9) X(Bathroom, 10) X(Waiter, 11)

#define FRAMEWORK_CARRIAGE_UPGRADE_TYPES(X) \
  X(Table, 0) X(Telephone, 1) X(Computer, 2) X(Bed, 3) X(TV, 4) X(AC, 5) X(Toilet, 6) X(Sink, 7) \
  X(DiningTable, 8) X(Food, 9) X(Drink, 10) X(Counter, 11) X(Stools, 12) X(Liquor, 13) X(Decoration, 14) \
  X(Cup, 15) X(WC, 16) X(Attendant, 17) X(Chef, 18) X(Bartender, 19) X(Bath, 20) X(GameSeat, 21) \
  X(RestSeat, 22) X(Screen, 23) X(MovieSeat, 24) X(MoviePJ, 25) X(Bed2, 26) X(Carpet, 27) X(ComputerDesk, 28) \
  X(Towel, 29) X(Waiter, 30) X(WashingMachine, 31) X(Bucket, 32) X(Storage, 33) X(CautionSign, 34) \
  X(CleaningStick, 35)

#define FRAMEWORK_SHOP_TYPES(X) X(Offline, 0) X(Profit, 1) X(TimeWarp, 2) X(Gem, 3)
#define FRAMEWORK_UNLOCK_TYPES(X) X(None, 0) X(Gold, 1) X(Task, 2) X(Diamond, 3)
#define FRAMEWORK_MISSION_TYPES(X) X(Null, 0) X(PlayTime, 4) X(Earn, 5) X(Serve, 6) X(UpgradeLV, 7)
#define FRAMEWORK_MISSION_METHODS(X) X(Global, 0) X(Single, 1)
#define FRAMEWORK_REWARD_TYPES(X) X(Coin, 0) X(Diamond, 1) X(Item, 2)
// clang-format on

FRAMEWORK_ENUM(CarriageType, FRAMEWORK_CARRIAGE_TYPES)
FRAMEWORK_ENUM(CarriageUpgradeType, FRAMEWORK_CARRIAGE_UPGRADE_TYPES)
FRAMEWORK_ENUM(ShopType, FRAMEWORK_SHOP_TYPES)
FRAMEWORK_ENUM(UnLockType, FRAMEWORK_UNLOCK_TYPES)
FRAMEWORK_ENUM(MissionType, FRAMEWORK_MISSION_TYPES)
FRAMEWORK_ENUM(MissionMethod, FRAMEWORK_MISSION_METHODS)
FRAMEWORK_ENUM(RewardType, FRAMEWORK_REWARD_TYPES)

}  // namespace framework
