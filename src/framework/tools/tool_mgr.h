// The helpers every screen and view uses: the short form of large numbers (the game's one way of showing money),
// time texts, format arguments, colours, delayed calls, random picks and a little geometry. No state.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "framework/bus/payload.h"
#include "framework/core/singleton.h"

namespace engine {
class Camera;
}  // namespace engine

namespace framework {

class ToolMgr : public Singleton<ToolMgr> {
 public:
  // Below 1000 (10^unitCount when unitCount is not 3) the whole number, or one decimal with `getFloat`; above,
  // divided by 1000 until below and shown with two decimals and the unit of that many steps. Halves round away
  // from zero.
  [[nodiscard]] static std::string ACNum(double num, bool getFloat = false, int unitCount = 3);
  // The same reduction below 10^unitCount, without decimals.
  [[nodiscard]] static std::string ACNumToRound(double num, int unitCount);
  // As ACNum, always with two decimals.
  [[nodiscard]] static std::string ACNum3Length(double num, bool getFloat, int unitCount);
  // The income pop-up's label: the short form of mul x income / ShowMul followed by "x" and ShowMul when ShowMul
  // is above 1 ("200x1.5"), else of mul x income.
  [[nodiscard]] static std::string IncomeText(double income, float mul, float ShowMul);
  // A coin burst 2 units above `Root` and the income label 3.5 units above it, both from the pool, following Root
  // when `SetParentFollow`. The templates return themselves to the pool. (The short form, with the wallet's
  // multiplier, lives with the wallet.)
  static void ShowIncome(double income, engine::Transform& Root, float mul, float ShowMul, bool SetParentFollow);
  // The suffix of the Units-th power of 1000, from the units table; "" outside it.
  [[nodiscard]] static std::string GetUnit(int Units);
  // One-based cycling: 1 .. Group (the three world models of the nine worlds).
  [[nodiscard]] static int GetRemainder(int BaseValue, int Group);

  // "01h 01m" from an hour on, else "01m 05s".
  [[nodiscard]] static std::string GetTimeDesc2(float _second, bool containZero);
  // The arguments the format can use: as many as it has '{' characters.
  [[nodiscard]] static std::span<const Value> SafeStringFormat(std::string_view format, std::span<const Value> args);

  // "#RRGGBB" or "#RRGGBBAA"; anything else logs and gives transparent black.
  [[nodiscard]] static engine::Color HexToColor(std::string_view hex);

  // Runs `callBack` on the next frame, or after `delayTime` seconds of game time, as a routine of the shared
  // runner: world changes and closing windows do not cancel it. An empty callback starts nothing.
  static engine::RoutineHandle DelayCallBack(std::function<void()> callBack);
  static engine::RoutineHandle DelayCallBack(std::function<void()> callBack, float delayTime);

  // An int in [min, max], both included.
  [[nodiscard]] static int RangeWithMax(int min, int max);
  [[nodiscard]] static bool RangeTrueOrFalse();

  // `pos1` turned by `angle` degrees about `centerPos`: in the x-y plane (z from the centre), or with `yAxis`
  // about the vertical (y from the centre).
  [[nodiscard]] static engine::vec3 GetRotPos(engine::vec3 pos1, engine::vec3 centerPos, float angle, bool yAxis);
  // Every descendant without children, depth first in child order, inactive ones included; the node itself when
  // it has none; nothing for no node.
  [[nodiscard]] static std::vector<engine::Object*> GetLeafChilds(engine::Object* node);
  // The mean world position; zero for none.
  [[nodiscard]] static engine::vec3 CalculateCenter(std::span<engine::Object* const> nodes);

  // Whether a widget that takes the pointer lies under the screen point (as of the last layout), so a tap there
  // is the widget's and not the scene's.
  [[nodiscard]] static bool ScenePosOnUI(engine::vec2 ScenePos);
  // The way `camera` looks through the screen point: its forward axis when orthographic, else from the camera to
  // the point on its near plane (not normalised).
  [[nodiscard]] static engine::vec3 GetCameraDir(const engine::Camera& camera, engine::vec2 ScenePos);
};

}  // namespace framework
