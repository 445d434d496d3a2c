/*
 * Stateless helpers for display texts, colours, delayed calls, random picks and geometry. The
 * short number forms share one path: Reduce divides by 1000 and counts the steps, FormatFixed
 * writes what is left, and GetUnit turns the step count into a suffix from the units table.
 * Delayed calls become coroutines handed to CoDelegator. Random numbers, the log and the widget
 * hit test come from the current engine, so those helpers need one running.
 */
#include "framework/tools/tool_mgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "framework/core/co_delegator.h"
#include "framework/core/numbers.h"
#include "framework/tables/ref_rows.h"

namespace framework {
namespace {

constexpr double kStep = 1000;  // one unit of the short form
constexpr int kDefaultUnitCount = 3;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

// The default limit is the plain constant, which spares a call of pow; a unitCount of 4 gives
// 10000.
double LimitOf(int unitCount) { return unitCount == kDefaultUnitCount ? kStep : std::pow(10.0, unitCount); }

// Divides `num` by 1000 until it is below `limit`; the number of divisions.
int Reduce(double& num, double limit) {
  // The caller's number is changed in place. 1234567 with a limit of 1000 becomes 1.234567 after 2
  // steps; with a limit of 100000 it stops at 1234.567 after 1.
  int steps = 0;
  // The checks on num stop a division that would never get below the limit (infinity, or a limit of 0).
  while (num >= limit && num > 0 && std::isfinite(num)) {
    num /= kStep;
    ++steps;
  }
  return steps;
}

// Whole seconds of a float, within the range of an int.
int WholeSeconds(float seconds) {
  // Converting NaN or a value outside int's range is undefined behaviour, so both cases are
  // settled before the cast.
  if (std::isnan(seconds)) return 0;
  constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
  return static_cast<int>(std::clamp(seconds, -kMax, kMax));
}

std::string TwoDigits(int value, bool pad) { return pad ? "0" + std::to_string(value) : std::to_string(value); }

// The callback is taken by value in both routines, so that the coroutine frame owns it: the caller
// has long returned when it runs.
engine::Routine CoDelayCallBack_OneFrame(std::function<void()> callBack) {
  co_await engine::NextFrame{};
  callBack();
}

engine::Routine CoDelayCallBack(std::function<void()> callBack, float delayTime) {
  co_await engine::WaitSeconds{delayTime};
  callBack();
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

}  // namespace

std::string ToolMgr::ACNum(double num, bool getFloat, int unitCount) {
  if (std::isnan(num)) return "0";
  // Negative numbers of any size take this way and are written out in full: -5000 has no unit.
  if (num < LimitOf(unitCount)) return FormatFixed(num, getFloat ? 1 : 0);
  const int steps = Reduce(num, LimitOf(unitCount));
  return FormatFixed(num, 2) + GetUnit(steps);
}

std::string ToolMgr::ACNumToRound(double num, int unitCount) {
  if (std::isnan(num)) return "0";
  // With a unitCount of 4, 1234567 is reduced once to 1234.567 and shows as 1235 with the first
  // unit.
  const int steps = Reduce(num, std::pow(10.0, unitCount));
  return FormatFixed(num, 0) + GetUnit(steps);
}

std::string ToolMgr::ACNum3Length(double num, bool /*getFloat*/, int unitCount) {
  if (std::isnan(num)) return "0.00";
  const int steps = Reduce(num, LimitOf(unitCount));
  // A number below the limit takes 0 steps, for which GetUnit gives no suffix: 50 shows as
  // "50.00".
  return FormatFixed(num, 2) + GetUnit(steps);
}

std::string ToolMgr::IncomeText(double income, float mul, float ShowMul) {
  // ShowMul is divided out of the number because the label shows it separately; the two multiplied
  // still give mul x income. An income of 100 with mul 3 and ShowMul 1.5 shows 200 and x1.5.
  if (ShowMul > 1) return ACNum(mul * income / ShowMul) + "x" + FormatShortest(ShowMul);
  return ACNum(mul * income);
}

std::string ToolMgr::GetUnit(int Units) {
  const auto rows = RefUnits::cacheMap().size();
  if (Units < 1 || static_cast<size_t>(Units) >= rows) return "";
  // Steps count from 1 and the table's keys from 0, so step 1 reads key 0.
  const RefUnits* row = RefUnits::GetRef(Units - 1);
  return row ? row->Part : "";
}

int ToolMgr::GetRemainder(int BaseValue, int Group) {
  int remainder = 0;
  if (Group == 0) {
    // Modulo by zero is undefined, so a Group of 0 hands BaseValue back.
    remainder = BaseValue;
  } else if (Group != -1) {  // -1 divides everything, and INT_MIN % -1 would overflow
    remainder = BaseValue % Group;
  }
  // An exact multiple gives the Group itself, not 0: with a Group of 3, the values 3, 4, 5 and 6
  // give 3, 1, 2 and 3.
  return remainder == 0 ? Group : remainder;
}

std::string ToolMgr::GetTimeDesc2(float _second, bool containZero) {
  // Zero has two forms: "0m 0s" here, and the padded "00m 00s" below when containZero is set.
  if (_second == 0 && !containZero) return "0m 0s";
  const int s = WholeSeconds(_second);
  const int h = s / kSecondsPerHour;
  const int m = (s % kSecondsPerHour) / kSecondsPerMinute;
  const int sec = s % kSecondsPerMinute;
  constexpr int kTenHours = 10 * kSecondsPerHour - 1;
  constexpr int kTenMinutes = 10 * kSecondsPerMinute;
  // From an hour on the seconds are dropped: 3905 gives "01h 05m".
  if (s >= kSecondsPerHour) return fmt::format("{0}h {1}m", TwoDigits(h, s <= kTenHours), TwoDigits(m, m <= 9));
  return fmt::format("{0}m {1}s", TwoDigits(m, s % kSecondsPerHour < kTenMinutes), TwoDigits(sec, sec <= 9));
}

std::span<const Value> ToolMgr::SafeStringFormat(std::string_view format, std::span<const Value> args) {
  const auto braces = static_cast<size_t>(std::count(format.begin(), format.end(), '{'));
  // The result is a view into the caller's arguments, not a copy, so it must not outlive them. The
  // smaller count keeps it within args when the format has more braces than there are arguments.
  return args.first(std::min(braces, args.size()));
}

engine::Color ToolMgr::HexToColor(std::string_view hex) {
  constexpr size_t kRgb = 7;
  constexpr size_t kRgba = 9;
  constexpr float kMaxChannel = 255;
  if (!hex.empty() && hex.front() == '#' && (hex.size() == kRgb || hex.size() == kRgba)) {
    // Alpha starts at full, so the form without it comes out opaque.
    float channels[4] = {0, 0, 0, kMaxChannel};
    bool good = true;
    for (size_t i = 1; i + 1 < hex.size() && good; i += 2) {
      const auto high = HexDigit(hex[i]);
      const auto low = HexDigit(hex[i + 1]);
      good = high && low;
      // Digit pairs start at 1, 3, 5 and 7 and fill channels 0 to 3. "F7" is 15 * 16 + 7 = 247, or
      // about 0.97 after the division by 255.
      if (good) channels[(i - 1) / 2] = static_cast<float>(*high * 16 + *low);
    }
    if (good)
      return {channels[0] / kMaxChannel, channels[1] / kMaxChannel, channels[2] / kMaxChannel,
              channels[3] / kMaxChannel};
  }
  engine::Engine::Current().log().Error("Hex {} To Color Failed!", hex);
  return {0, 0, 0, 0};
}

engine::RoutineHandle ToolMgr::DelayCallBack(std::function<void()> callBack) {
  // Checked before the routine starts, since calling an empty std::function throws.
  if (!callBack) return {};
  return CoDelegator::Coroutine(CoDelayCallBack_OneFrame(std::move(callBack)));
}

engine::RoutineHandle ToolMgr::DelayCallBack(std::function<void()> callBack, float delayTime) {
  if (!callBack) return {};
  return CoDelegator::Coroutine(CoDelayCallBack(std::move(callBack), delayTime));
}

int ToolMgr::RangeWithMax(int min, int max) {
  // A reversed range also gives min, and the span below is therefore at least 2.
  if (max <= min) return min;
  // In 64 bits, so that max + 1 cannot overflow.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  // For 1 to 6 the span is 6; a draw of 20 leaves 2 and returns 3.
  return static_cast<int>(min + static_cast<int64_t>(engine::Engine::Current().random().Next() % span));
}

bool ToolMgr::RangeTrueOrFalse() { return engine::Engine::Current().random().value() >= 0.5f; }

engine::vec3 ToolMgr::GetRotPos(engine::vec3 pos1, engine::vec3 centerPos, float angle, bool yAxis) {
  const float radians = angle * 3.1415927f / 180;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const engine::vec3 d = pos1 - centerPos;
  // A positive angle turns +x towards +z here and towards +y in the flat case: at 90 degrees an
  // offset of (1, 0, 0) becomes (0, 0, 1).
  if (yAxis) return {centerPos.x + d.x * c - d.z * s, centerPos.y, centerPos.z + d.z * c + d.x * s};
  return {centerPos.x + d.x * c - d.y * s, centerPos.y + d.y * c + d.x * s, centerPos.z};
}

std::vector<engine::Object*> ToolMgr::GetLeafChilds(engine::Object* node) {
  std::vector<engine::Object*> leaves;
  if (!node) return leaves;
  node->Visit([&](engine::Object& object) {
    if (object.childCount() == 0) leaves.push_back(&object);
    return true;
  });
  return leaves;
}

engine::vec3 ToolMgr::CalculateCenter(std::span<engine::Object* const> nodes) {
  engine::vec3 sum{0};
  size_t count = 0;
  for (engine::Object* node : nodes) {
    // Null entries are left out of the count as well as the sum, so they do not pull the mean
    // towards zero.
    if (!node) continue;
    sum += node->transform().position();
    ++count;
  }
  return count == 0 ? sum : sum / static_cast<float>(count);
}

bool ToolMgr::ScenePosOnUI(engine::vec2 ScenePos) {
  return engine::Engine::Current().ui().HitTest(ScenePos) != nullptr;
}

engine::vec3 ToolMgr::GetCameraDir(const engine::Camera& camera, engine::vec2 ScenePos) {
  // Orthographic view rays are all parallel, so the screen point plays no part.
  if (camera.projection == engine::Camera::Projection::Orthographic) return camera.transform().forward();
  return camera.ScreenToWorldPoint({ScenePos.x, ScenePos.y, camera.nearClip}) - camera.transform().position();
}

}  // namespace framework
