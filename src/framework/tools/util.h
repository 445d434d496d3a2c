// Static helpers for scene objects and labels: lookups by name or path, activation, texts set through the
// language table (and kept translated on a language change), eased scale animations, and small placement changes.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/bus/payload.h"
#include "framework/lang/text.h"
#include "framework/time/ease.h"

namespace engine {
class Graphic;
class Image;
class ShadowEffect;
struct Sprite;
}  // namespace engine

namespace framework {

class Util {
 public:
  // --- labels (each does nothing for a missing label)
  // Shows the translation of `key` and keeps it translated.
  static void SetText(Text* text, std::string_view key);
  // Shows the translation of `key` used as a format with `objs`, and formats it again on a language change.
  static void SetTextFormat(Text* text, std::string_view key, std::span<const Value> objs);
  // As SetTextFormat, with each argument itself translated first.
  static void SetTextFormat_ValueMulLanguage(Text* text, std::string_view key, std::span<const Value> objs);
  // Shows the number's short form; a language proxy on the label stays as it is.
  static void SetText(Text* text, double value);

  // Parses a number as "en-US" writes it; on failure `value` is 0 and the reason is logged.
  static bool TryDoubleParse(std::string_view str, double& value);

  // --- scene objects
  // Changes the object's own active flag only when it differs.
  static void SetExActive(engine::Object* go, bool active);
  static void SetExpandActive(engine::Object* go, bool isActive) { SetExActive(go, isActive); }
  // `Name` below `node` (a child or a slash path), else depth first through each child's subtree.
  [[nodiscard]] static engine::Object* DeepFind(engine::Object* node, std::string_view Name);
  // The T on the object at `target` below `obj`; null when either is missing.
  template <class T>
  [[nodiscard]] static T* GetChildControl(engine::Object* obj, std::string_view target);
  // A handle to the T on the object at `path` below `root`, or to that object itself when T is engine::Object:
  // what a window keeps of its template's parts. Empty when either is missing, and empty again once it is gone.
  template <class T = engine::Object>
  [[nodiscard]] static engine::Handle<T> FindHandle(engine::Object& root, std::string_view path);
  template <class T>
  static T& AddMissingComponent(engine::Object& go);

  // Eases the local scale from what it is towards `TO`, when the object is active itself; the object owns the
  // animation, so a new call restarts it. An inactive object does nothing and never calls `onOver`.
  static void DoScaleToAnim(engine::Object* go, engine::vec3 TO, float Time, EaseType easeType,
                            std::function<void()> onOver = {});
  // Eases the shadow's or the graphic's colour towards `TO`, reading the colour anew each frame, when its object
  // is active. Nobody owns these, so two calls on one component both run.
  static void DoColorChange(engine::ShadowEffect* shadow, engine::Color TO, float Time, EaseType easeType,
                            std::function<void()> onOver = {});
  static void DoColorChange(engine::Graphic* graphic, engine::Color TO, float Time, EaseType easeType,
                            std::function<void()> onOver = {});

  // --- sprites
  // Shows the sprite `spriteName` of the atlas `atlasName`, sized to its pixels when `setNative`. Each sprite is
  // looked up once; a missing one is remembered as missing and logged on every call, and leaves the image bare.
  static void SetSprite(engine::Image* image, std::string_view spriteName, std::string_view atlasName,
                        bool setNative = false);
  // The sprites looked up so far by atlas + "/" + sprite name, nothing for a missing one; kept for the run.
  [[nodiscard]] static std::unordered_map<std::string, std::optional<engine::Sprite>>& spriteDic();

  // --- placement
  static void SetWorldPosY(engine::Transform& trans, float y);
  static void SetPosX(engine::Transform& trans, float x);
  static void SetRotY(engine::Object& go, float angle);
  static void SetScale(engine::Transform& trans, float scale);
  // Turns the node about the vertical to face `lookGoal`, then by `withForwardAngle` degrees about its own up; a
  // goal straight above or below changes nothing.
  static void SetLookAt_KeepY(engine::Transform& node, engine::vec3 lookGoal, float withForwardAngle);

 private:
  static void ShowFormatted(Text& text, std::string_view key, std::span<const Value> objs, bool translateArgs);
};

template <class T>
T* Util::GetChildControl(engine::Object* obj, std::string_view target) {
  engine::Object* node = obj ? obj->Find(target) : nullptr;
  return node ? node->Get<T>() : nullptr;
}

template <class T>
engine::Handle<T> Util::FindHandle(engine::Object& root, std::string_view path) {
  engine::Object* node = root.Find(path);
  if constexpr (std::is_same_v<T, engine::Object>) {
    return node ? node->handle() : engine::Handle<engine::Object>();
  } else {
    return engine::Handle<T>(node ? node->Get<T>() : nullptr);
  }
}

template <class T>
T& Util::AddMissingComponent(engine::Object& go) {
  if (T* found = go.Get<T>()) return *found;
  return go.Add<T>();
}

}  // namespace framework
