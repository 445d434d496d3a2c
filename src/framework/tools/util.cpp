#include "framework/tools/util.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "framework/core/numbers.h"
#include "framework/core/string_format.h"
#include "framework/lang/lang_proxy.h"
#include "framework/lang/ref_language.h"
#include "framework/lang/text.h"
#include "framework/tools/tool_mgr.h"

namespace framework {
namespace {

// The text of a format whose translation may be broken: logged, and the English wording used instead.
std::string Formatted(std::string_view key, const std::string& format, std::span<const Value> args) {
  std::string why;
  if (auto text = FormatComposite(format, args, &why)) return *std::move(text);
  engine::Engine::Current().log().Error("translation of \"{}\" does not format ({}): shown in English", key, why);
  if (auto english = FormatComposite(key, args)) return *std::move(english);
  return std::string(key);
}

LangProxy& ProxyOf(Text& text, std::string_view key, std::span<const Value> objs) {
  engine::Object& object = text.object();
  if (LangProxy* proxy = object.Get<LangProxy>()) {
    proxy->langKey = std::string(key);
    proxy->langValue = ValueList(objs);
    proxy->isDynamic = true;
    return *proxy;
  }
  return object.Add<LangProxy>(std::string(key), ValueList(objs), true);
}

}  // namespace

// The key and arguments are copied first: they may be the label's own proxy's, which is about to change.
void Util::SetText(Text* text, std::string_view key) {
  if (!text) return;
  const std::string ownKey(key);
  LangProxy& proxy = ProxyOf(*text, ownKey, {});
  proxy.hasLangValue = false;
  text->text = RefLanguage::GetValue(ownKey);
}

void Util::SetTextFormat(Text* text, std::string_view key, std::span<const Value> objs) {
  if (!text) return;
  const std::string ownKey(key);
  const ValueList args(objs);
  ProxyOf(*text, ownKey, args.values()).hasLangValue = true;
  ShowFormatted(*text, ownKey, args.values(), false);
}

void Util::SetTextFormat_ValueMulLanguage(Text* text, std::string_view key, std::span<const Value> objs) {
  if (!text) return;
  const std::string ownKey(key);
  const ValueList args(objs);
  ProxyOf(*text, ownKey, args.values()).hasLangValue = true;
  ShowFormatted(*text, ownKey, args.values(), true);
}

void Util::ShowFormatted(Text& text, std::string_view key, std::span<const Value> objs, bool translateArgs) {
  if (!translateArgs) {
    text.text = Formatted(key, RefLanguage::GetValue(key), objs);
    return;
  }
  std::vector<std::string> translated;
  translated.reserve(objs.size());
  for (const Value& arg : objs) translated.push_back(RefLanguage::GetValue(ValueText(arg)));
  std::vector<Value> args(translated.begin(), translated.end());
  text.text = Formatted(key, RefLanguage::GetValue(key), args);
}

void Util::SetText(Text* text, double value) {
  if (text) text->text = ToolMgr::ACNum(value);
}

bool Util::TryDoubleParse(std::string_view str, double& value) {
  std::string why;
  if (auto parsed = ParseDouble(str, &why)) {
    value = *parsed;
    return true;
  }
  value = 0;
  engine::Engine::Current().log().Error("{} Error:{}", str, why);
  return false;
}

void Util::SetExActive(engine::Object* go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

engine::Object* Util::DeepFind(engine::Object* node, std::string_view Name) {
  if (!node) return nullptr;
  if (engine::Object* found = node->Find(Name)) return found;
  for (size_t i = 0; i < node->childCount(); ++i)
    if (engine::Object* found = DeepFind(&node->child(i), Name)) return found;
  return nullptr;
}

void Util::DoScaleToAnim(engine::Object* go, engine::vec3 TO, float Time, EaseType easeType,
                         std::function<void()> onOver) {
  if (!go || !go->activeSelf()) return;
  const engine::vec3 start = go->transform().localScale();
  engine::Handle<engine::Object> target = go;
  EaseAnimMgr::Instance().Ease(
      Time, easeType,
      [target, start, TO](float v) {
        if (engine::Object* object = target.get())
          object->transform().SetLocalScale(start + (TO - start) * std::clamp(v, 0.0f, 1.0f));
      },
      std::move(onOver), go);
}

void Util::SetWorldPosY(engine::Transform& trans, float y) {
  engine::vec3 position = trans.position();
  position.y = y;
  trans.SetPosition(position);
}

void Util::SetPosX(engine::Transform& trans, float x) {
  engine::vec3 position = trans.localPosition();
  position.x = x;
  trans.SetLocalPosition(position);
}

void Util::SetRotY(engine::Object& go, float angle) {
  engine::vec3 euler = go.transform().localEulerAngles();
  euler.y = angle;
  go.transform().SetLocalEulerAngles(euler);
}

void Util::SetScale(engine::Transform& trans, float scale) { trans.SetLocalScale(engine::vec3(scale)); }

void Util::SetLookAt_KeepY(engine::Transform& node, engine::vec3 lookGoal, float withForwardAngle) {
  constexpr float kZeroLengthSquared = 1e-10f;
  engine::vec3 direction = lookGoal - node.position();
  direction.y = 0;
  if (glm::dot(direction, direction) < kZeroLengthSquared) return;
  node.LookAt(node.position() + direction, engine::kUp);
  node.Rotate({0, withForwardAngle, 0});
}

}  // namespace framework
