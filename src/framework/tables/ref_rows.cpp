/*
 * Fills the design row classes from the cells of a table line and finds loaded rows by their enum
 * columns. D2TableMgr::LoadByTable calls LoadByLine once per parsed row; each override here hands
 * the cells to RefBase first, then copies them into typed fields. The GetRef overloads scan the
 * loaded rows in order, so they find nothing until the tables are in.
 */
#include "framework/tables/ref_rows.h"

namespace framework {
namespace {

// What the design data can hold. Beyond these a cell is a slip of the hand: a count builds that many things, a
// level multiplies a cost by its factor that many times, and an amount is paid or charged as it stands.
constexpr CellRange kCount{0, 1000};
// Both bounds are inclusive: a level of 1000 is kept, while 1001 is warned of and reads as 0.
constexpr CellRange kLevel{0, 1000};
// The bound is compared with the number after its conversion: 1e15 as a 32-bit float is
// 999999986991104, so it still passes.
constexpr CellRange kAmount{0, 1e15};
constexpr CellRange kFactor{0, 100};
constexpr CellRange kSpeed{0, 1000};

}  // namespace

// Scans the rows instead of using the key index, since the type is not the key. A miss gives null
// without a log entry, unlike the lookup by key.
const RefManageWindowData* RefManageWindowData::GetRef(CarriageType type) {
  return FindFirst([type](const RefManageWindowData& row) { return row.carriageType == type; });
}

void RefManageWindowData::LoadByLine(const CellMap& value, int line) {
  // Must come before the getters: they read through the pointer it sets, and without it each would
  // log a bad cell and give zero.
  RefBase::LoadByLine(value, line);
  ID = GetInt("ID");
  Title = GetString("Title");
  Detail = GetString("Detail");
  Icon = GetString("Icon");
  carriageType = GetEnum<framework::CarriageType>("CarriageType");
}

const RefCarriage* RefCarriage::GetRef(framework::CarriageType type) {
  return FindFirst([type](const RefCarriage& row) { return row.CarriageType == type; });
}

void RefCarriage::LoadByLine(const CellMap& value, int line) {
  RefBase::LoadByLine(value, line);
  CarriageID = GetInt("CarriageID");
  CarriageType = GetEnum<framework::CarriageType>("CarriageType");
  CarriageCount = GetInt("CarriageCount", kCount);
  // Parsed as a float and only then widened to the field's double, so the digits lost in parsing
  // do not come back.
  StartCost = GetFloat("StartCost", kAmount);
  DefaultCount = GetInt("DefaultCount", kCount);
  Name = GetString("Name");
  SID = GetInt("SID");
}

// Both types must match; a row for the right upgrade in another carriage is passed over.
const RefCarriageUpgrade* RefCarriageUpgrade::GetRef(framework::CarriageUpgradeType upgradeType,
                                                     framework::CarriageType carriageType) {
  return FindFirst([=](const RefCarriageUpgrade& row) {
    return row.CarriageUpgradeType == upgradeType && row.CarriageType == carriageType;
  });
}

void RefCarriageUpgrade::LoadByLine(const CellMap& value, int line) {
  RefBase::LoadByLine(value, line);
  CarriageUpgradeID = GetInt("CarriageUpgradeID");
  CarriageUpgradeType = GetEnum<framework::CarriageUpgradeType>("CarriageUpgradeType");
  CarriageType = GetEnum<framework::CarriageType>("CarriageType");
  Employee = GetBool("Employee");
  MaxLevel = GetInt("MaxLevel", kLevel);
  Count = GetInt("Count", kCount);
  DefaultCount = GetInt("DefaultCount", kCount);
  BaseIncome = GetFloat("BaseIncome", kAmount);
  StartCost = GetFloat("StartCost", kAmount);
  CostMultFactor = GetFloat("CostMultFactor", kFactor);
  Name = GetString("Name");
  Des = GetString("Des");
  StartUpgradeSID = GetInt("StartUpgradeSID");
  ModleTogetherShow = GetBool("ModleTogetherShow");
  Icon = GetString("Icon");
  PreCondition = GetInt("PreCondition");
}

void RefUnits::LoadByLine(const CellMap& value, int line) {
  RefBase::LoadByLine(value, line);
  UnitsID = GetInt("UnitsID");
  Part = GetString("Part");
}

void RefEmployee::LoadByLine(const CellMap& value, int line) {
  RefBase::LoadByLine(value, line);
  EmployeeID = GetInt("EmployeeID");
  CarriageUpgradeType = GetEnum<framework::CarriageUpgradeType>("CarriageUpgradeType");
  CarriageType = GetEnum<framework::CarriageType>("CarriageType");
  BaseSpeed = GetFloat("BaseSpeed", kSpeed);
  AddSpeed = GetFloat("AddSpeed", kSpeed);
  // Shares the bounds of the speeds, so a change to kSpeed moves the limit of this time as well.
  WorkTime = GetFloat("WorkTime", kSpeed);
}

void RefCustomerTask::LoadByLine(const CellMap& value, int line) {
  RefBase::LoadByLine(value, line);
  CustomerTaskID = GetInt("CustomerTaskID");
  CarriageType = GetEnum<framework::CarriageType>("CarriageType");
}

void RefShop::LoadByLine(const CellMap& value, int line) {
  RefBase::LoadByLine(value, line);
  ItemId = GetInt("ItemId");
  UnLockType = GetEnum<framework::UnLockType>("UnLockType");
  ShopType = GetEnum<framework::ShopType>("ShopType");
  // An int ends at 2147483647, far below the upper bound of kAmount, so here the range only keeps
  // negative values out.
  Param = GetInt("Param", kAmount);
  Desc = GetString("Desc");
  Reward = GetInt("Reward", kAmount);
}

void RefMission::LoadByLine(const CellMap& value, int line) {
  RefBase::LoadByLine(value, line);
  MissionId = GetInt("MissionId");
  MissionType = GetEnum<framework::MissionType>("MissionType");
  // The field and its column differ in name; the text passed here must match the table's header
  // exactly, letter case included.
  LVProfitType = GetEnum<framework::CarriageUpgradeType>("CarriageUpgradeType");
  CarriageType = GetEnum<framework::CarriageType>("CarriageType");
  MissionMethod = GetEnum<framework::MissionMethod>("MissionMethod");
  Condition = GetInt("Condition", kAmount);
  Desc = GetString("Desc");
  RewardType = GetEnum<framework::RewardType>("RewardType");
  RewardValue = GetInt("RewardValue", kAmount);
  CarriageSID = GetInt("CarriageSID");
  UpgradeSID = GetInt("UpgradeSID");
}

void RefWorld::LoadByLine(const CellMap& value, int line) {
  RefBase::LoadByLine(value, line);
  WorldIndex = GetInt("WorldIndex");
  WorldName = GetString("WorldName");
  Desc = GetString("Desc");
  Icon = GetString("Icon");
  // Reads the column UnlockCost; asking for the field's own name would log an absent column unless
  // the table had one.
  UnlockNeedMoney = GetInt("UnlockCost", kAmount);
}

}  // namespace framework
