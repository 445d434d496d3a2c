// The rows of the design tables (the language table's rows live with the localisation). Field names follow the
// tables' columns; a column whose field is named otherwise says so.
#pragma once

#include <string>
#include <string_view>

#include "framework/tables/ref_base.h"
#include "framework/tables/table_enums.h"

namespace framework {

// The management window's entry of each carriage type.
class RefManageWindowData : public RefRow<RefManageWindowData> {
 public:
  // GetRef by key puts this before the key it did not find: a miss on 7 logs "error
  // RefManageWindowData key:7".
  static constexpr std::string_view kMissText = "error RefManageWindowData key:";
  using RefRow::GetRef;
  // The first row of that carriage type, or null.
  static const RefManageWindowData* GetRef(framework::CarriageType type);

  int ID = 0;
  std::string Title;
  std::string Detail;
  std::string Icon;
  framework::CarriageType carriageType{};  // column "CarriageType"

  // Must match the column's header exactly. LoadByTable takes the cache key from this column, and
  // if it is not found every row gets key 0 and replaces the one before.
  [[nodiscard]] std::string_view GetFirstKeyName() const override { return "ID"; }
  void LoadByLine(const CellMap& value, int line) override;
};

// Reached by CarriageID through the inherited GetRef, or by carriage type through the overload.
// Several rows may share a type; the first in load order is then the one found.
class RefCarriage : public RefRow<RefCarriage> {
 public:
  static constexpr std::string_view kMissText = "error RefCarriage key:";
  using RefRow::GetRef;
  // Declaring this overload would hide the inherited lookup by key, which the using line brings
  // back. The pointer leads into the table's cache, so a later Put or Clear there can invalidate
  // it.
  static const RefCarriage* GetRef(framework::CarriageType type);

  int CarriageID = 0;
  // The member takes the name of its own type, so inside the class the enum has to be written with
  // framework:: in front.
  framework::CarriageType CarriageType{};
  int CarriageCount = 0;
  // The wider type does not restore precision: a cell of 16777217 arrives as 16777216.
  double StartCost = 0;  // read as a 32-bit float
  int DefaultCount = 0;
  std::string Name;
  int SID = 0;

  [[nodiscard]] std::string_view GetFirstKeyName() const override { return "CarriageID"; }
  void LoadByLine(const CellMap& value, int line) override;
};

// Keyed by CarriageUpgradeID, while the overload of GetRef looks for a pair of upgrade and
// carriage type. Nothing here makes that pair unique, so row order decides between duplicates.
class RefCarriageUpgrade : public RefRow<RefCarriageUpgrade> {
 public:
  static constexpr std::string_view kMissText = "error RefCarriageUpgrade key:";
  using RefRow::GetRef;
  static const RefCarriageUpgrade* GetRef(framework::CarriageUpgradeType upgradeType,
                                          framework::CarriageType carriageType);

  int CarriageUpgradeID = 0;
  framework::CarriageUpgradeType CarriageUpgradeType{};
  framework::CarriageType CarriageType{};
  bool Employee = false;
  int MaxLevel = 0;
  int Count = 0;
  int DefaultCount = 0;
  double BaseIncome = 0;  // read as a 32-bit float
  double StartCost = 0;   // read as a 32-bit float
  float CostMultFactor = 0;
  std::string Name;
  std::string Des;
  int StartUpgradeSID = 0;
  bool ModleTogetherShow = false;
  std::string Icon;
  int PreCondition = 0;

  [[nodiscard]] std::string_view GetFirstKeyName() const override { return "CarriageUpgradeID"; }
  void LoadByLine(const CellMap& value, int line) override;
};

// One magnitude of large numbers: the row keyed k - 1 gives the suffix of the k-th power of 1000.
class RefUnits : public RefRow<RefUnits> {
 public:
  static constexpr std::string_view kMissText = "error RefUnits key:";

  int UnitsID = 0;
  std::string Part;

  [[nodiscard]] std::string_view GetFirstKeyName() const override { return "UnitsID"; }
  void LoadByLine(const CellMap& value, int line) override;
};

class RefEmployee : public RefRow<RefEmployee> {
 public:
  static constexpr std::string_view kMissText = "error RefEmployee key:";

  int EmployeeID = 0;
  // The zero value is a real member, Table, so an empty or unknown cell cannot be told from a row
  // that names Table.
  framework::CarriageUpgradeType CarriageUpgradeType{};
  framework::CarriageType CarriageType{};
  float BaseSpeed = 0;
  float AddSpeed = 0;
  float WorkTime = 0;

  [[nodiscard]] std::string_view GetFirstKeyName() const override { return "EmployeeID"; }
  void LoadByLine(const CellMap& value, int line) override;
};

class RefCustomerTask : public RefRow<RefCustomerTask> {
 public:
  static constexpr std::string_view kMissText = "error CustomerTaskType key:";

  int CustomerTaskID = 0;
  // Zero is Reception, which is also what an empty cell gives.
  framework::CarriageType CarriageType{};

  [[nodiscard]] std::string_view GetFirstKeyName() const override { return "CustomerTaskID"; }
  void LoadByLine(const CellMap& value, int line) override;
};

class RefShop : public RefRow<RefShop> {
 public:
  static constexpr std::string_view kMissText = "error RefShop key:";

  int ItemId = 0;
  framework::UnLockType UnLockType{};
  framework::ShopType ShopType{};
  // Never negative when read from a table; 0 may stand for a written zero, an empty cell or a
  // rejected number.
  int Param = 0;
  std::string Desc;
  int Reward = 0;

  [[nodiscard]] std::string_view GetFirstKeyName() const override { return "ItemId"; }
  void LoadByLine(const CellMap& value, int line) override;
};

class RefMission : public RefRow<RefMission> {
 public:
  static constexpr std::string_view kMissText = "error RefMission key:";

  int MissionId = 0;
  // Zero is Null, so an empty cell stays distinct from the real mission types, which start at 4.
  framework::MissionType MissionType{};
  framework::CarriageUpgradeType LVProfitType{};  // column "CarriageUpgradeType"
  framework::CarriageType CarriageType{};
  framework::MissionMethod MissionMethod{};
  int Condition = 0;
  std::string Desc;
  // An empty cell gives Coin, the zero member.
  framework::RewardType RewardType{};
  int RewardValue = 0;
  int CarriageSID = 0;
  int UpgradeSID = 0;

  [[nodiscard]] std::string_view GetFirstKeyName() const override { return "MissionId"; }
  void LoadByLine(const CellMap& value, int line) override;
};

class RefWorld : public RefRow<RefWorld> {
 public:
  static constexpr std::string_view kMissText = "error RefWorld key:";

  int WorldIndex = 0;
  std::string WorldName;
  std::string Desc;
  std::string Icon;
  int UnlockNeedMoney = 0;  // column "UnlockCost"

  // A key cell that does not read as a number gives key 0, so such a row takes the place of the
  // one already stored under 0.
  [[nodiscard]] std::string_view GetFirstKeyName() const override { return "WorldIndex"; }
  void LoadByLine(const CellMap& value, int line) override;
};

}  // namespace framework
