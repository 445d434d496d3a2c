#include "train/economy/currency_mgr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "framework/bus/send.h"
#include "framework/core/numbers.h"
#include "framework/save/local_save.h"
#include "framework/sound/settings_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/tables/table_enums.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "progression/rewards/reward_mgr.h"
#include "train/world/world_mgr.h"
#include "train/world/world_save_key.h"

namespace game {

using framework::LocalSave;
using framework::Send;
using framework::SendType;

namespace {

constexpr int kLowSatisfaction = 30;
constexpr int kHighSatisfaction = 70;
constexpr float kLowSatisfactionFactor = 0.9f;
constexpr float kHighSatisfactionFactor = 1.1f;

int CurrentWorld() { return WorldMgr::Instance().CurWorldIndex; }

// A spend is felt: the `cost` clip and a light vibration, each as the player's settings allow.
void PlaySpendFeedback() {
  framework::SoundMgr::Instance().PlaySound(framework::SoundType::cost);
  framework::SettingsMgr::Instance().PlayVibrate();
}

// For a number out of the double's range: whether it is too large, rather than too close to zero to hold.
bool TooLarge(std::string_view text) {
  const size_t exponent = text.find_first_of("eE");
  if (exponent != std::string_view::npos) return exponent + 1 >= text.size() || text[exponent + 1] != '-';
  return text.find_first_of("123456789") < text.find('.');
}

// Whether a saved text could be a world's coins: a finite number, never a debt.
bool IsCoinText(std::string_view text) {
  const std::optional<double> coins = framework::ParseDouble(text);
  return coins && std::isfinite(*coins) && *coins >= 0;
}

// The reason the save as it stands must not replace the last good copy: coins that no wallet could hold.
std::optional<std::string> UnfitCoins(const engine::Store& store) {
  for (int world = kFirstWorld; world <= kWorldCount; ++world) {
    const std::string key = PerWorldKey(CurrencyInfo::GOLD, world);
    const auto saved = store.Find(key);
    if (!saved) continue;
    const auto* text = std::get_if<std::string>(&*saved);
    if (!text || !IsCoinText(*text)) return fmt::format("the coins under {} are no number of coins", key);
  }
  return std::nullopt;
}

int ClampToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void CurrencyInfo::SetGold(double value) {
  if (!std::isfinite(value)) {
    RefuseAmount(value);
    return;
  }
  const double previous = m_gold;
  m_gold = std::nearbyint(value);  // the default rounding mode: halves to the even neighbour
  LocalSave::SetString(GetSaveKey(), framework::FormatFixed(value, 0, framework::Rounding::HalfAwayFromZero));
  if (worldID == CurrentWorld()) Send::SendMsg(SendType::GoldChange, {value - previous, m_gold});
}

void CurrencyInfo::AddCoin(double value) {
  if (!std::isfinite(value)) {
    RefuseAmount(value);
    return;
  }
  SetGold(Gold() + value);
  if (value > 0) Send::SendMsg(SendType::MissionValueAdd, {framework::MissionType::Earn, value, worldID});
}

void CurrencyInfo::RefuseAmount(double value) {
  if (refusedAmount_) return;
  refusedAmount_ = true;
  engine::Engine::Current().log().Error("world {} was given {} coins, which is no amount; its {} coins stay", worldID,
                                        value, m_gold);
}

std::string CurrencyInfo::GetSaveKey() const { return PerWorldKey(GOLD, worldID); }

void CurrencyInfo::LoadGold() {
  const std::string text = LocalSave::GetString(GetSaveKey(), "0");
  std::string reason;
  const std::optional<double> parsed = framework::ParseDouble(text, &reason);
  const std::string_view trimmed = framework::Trim(text);
  const bool outOfRange = !parsed && !reason.empty() && reason != "not a number";
  // No version of the game saves a debt: read as a number it would be one the player never had.
  const bool negative = parsed ? *parsed < 0 : outOfRange && trimmed.starts_with('-');
  // Text that no version of the game writes: the world starts again from nothing rather than from garbage.
  if (negative || (!parsed && !outOfRange) || (parsed && std::isnan(*parsed))) {
    engine::Engine::Current().log().Warning("saved coins of world {} are no number of coins (\"{}\"); loading 0",
                                            worldID, text);
    LocalSave::KeepDamaged();
    m_gold = 0;
    // Written back, so the next save may replace the last good copy again and the next start reads no garbage.
    LocalSave::SetString(GetSaveKey(), "0");
    return;
  }
  const bool overflow = parsed ? std::isinf(*parsed) : TooLarge(trimmed);
  if (outOfRange && !overflow) {
    m_gold = 0;  // a fraction of a coin too small for any double
    return;
  }
  if (overflow) {
    m_gold = OVERFLOW_GOLD;
    LocalSave::SetString(GetSaveKey(), framework::FormatShortest(OVERFLOW_GOLD));
    return;
  }
  m_gold = *parsed;
}

void CurrencyMgr::Init() {
  engine::Engine::Current().store().SetBackupCheck(UnfitCoins);
  m_diamond = LocalSave::GetInt(DIAMOND_KEY, 0);
  if (m_diamond < 0) {
    engine::Engine::Current().log().Warning("saved diamonds {} are fewer than none; loading 0", m_diamond);
    LocalSave::KeepDamaged();
    m_diamond = 0;
  }
  for (int world = kFirstWorld; world <= kWorldCount; ++world) {
    auto [info, added] = infoDic.try_emplace(world, world);
    info->second.LoadGold();
  }
}

void CurrencyMgr::SetDiamond(int value) {
  m_diamond = value;
  LocalSave::SetInt(DIAMOND_KEY, value);
  Send::SendMsg(SendType::DiamondChange);
}

CurrencyInfo* CurrencyMgr::GetInfo(int world) {
  auto found = infoDic.find(world);
  return found == infoDic.end() ? nullptr : &found->second;
}

double CurrencyMgr::GetCoin() {
  const CurrencyInfo* info = GetInfo(CurrentWorld());
  return info ? info->Gold() : 0;
}

float CurrencyMgr::GetIncomeMultiplier() const {
  const auto& rewards = RewardMgr::Instance();
  return rewards.GetIncomeMul() * rewards.GetProfitUp();
}

float CurrencyMgr::GetPassengerIncomeMultiplier(int world, float& showMultiplier) const {
  showMultiplier = GetIncomeMultiplier();
  auto& complaints = PassengerComplaintMgr::Instance();
  complaints.EnsureLoadedWorld(world);
  float satisfactionFactor = 1;
  if (complaints.satisfaction <= kLowSatisfaction) {
    satisfactionFactor = kLowSatisfactionFactor;
  } else if (complaints.satisfaction > kHighSatisfaction) {
    satisfactionFactor = kHighSatisfactionFactor;
  }
  return showMultiplier * satisfactionFactor;
}

void CurrencyMgr::AddCoin(double value) { AddCoin(value, CurrentWorld()); }

void CurrencyMgr::AddCoin(double value, int world) {
  if (CurrencyInfo* info = GetInfo(world)) info->AddCoin(value * GetIncomeMultiplier());
}

void CurrencyMgr::AddPassengerCoin(double value) { AddPassengerCoin(value, CurrentWorld()); }

void CurrencyMgr::AddPassengerCoin(double value, int world) {
  CurrencyInfo* info = GetInfo(world);
  if (!info) return;
  float shown = 1;
  info->AddCoin(value > 0 ? value * GetPassengerIncomeMultiplier(world, shown) : value * GetIncomeMultiplier());
}

void CurrencyMgr::AddCoin_Abs(double value) {
  if (CurrencyInfo* info = GetInfo(CurrentWorld())) info->AddCoin(value);
}

void CurrencyMgr::MinusCoin(double value) {
  if (CurrencyInfo* info = GetInfo(CurrentWorld())) info->AddCoin(-value);
  PlaySpendFeedback();
}

void CurrencyMgr::AddDiamond(int count) { SetDiamond(ClampToInt(int64_t{m_diamond} + count)); }

void CurrencyMgr::MinusDiamond(int count) {
  SetDiamond(ClampToInt(int64_t{m_diamond} - count));
  PlaySpendFeedback();
}

void CurrencyMgr::Reset() {
  for (auto& [world, info] : infoDic) info.SetGold(0);
}

}  // namespace game
