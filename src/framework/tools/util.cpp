/*
 * Puts translated text, numbers and sprites on labels and images, eases scales and colours, and
 * makes small transform edits. The translated label setters first record the key and arguments in
 * the label's LangProxy through ProxyOf, then write the text that RefLanguage gives for that key.
 * Formatted texts go through ShowFormatted, which falls back on the key itself as the format when
 * a translation is broken. Scale and colour changes are step functions handed to EaseAnimMgr; they
 * hold handles, so a step does nothing once its target is gone. SetSprite looks sprites up in a
 * map held by the engine's services.
 */
#include "framework/tools/util.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "framework/assets/local_asset_mgr.h"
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
  // The key doubles as the English format, so it is tried with the same arguments. If that fails
  // as well, the bare key is shown with its placeholders unfilled, so the label still gets some
  // text.
  if (auto english = FormatComposite(key, args)) return *std::move(english);
  return std::string(key);
}

// Updates the label's proxy in place or adds one, so repeated calls don't pile up proxies on one
// label. It leaves hasLangValue alone: a caller must set it right after, because a reused proxy
// still carries the flag of the previous text.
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
  // The proxy must be filled from the local copies: assigning its key and values may overwrite the
  // very storage that `key` and `objs` view.
  ProxyOf(*text, ownKey, args.values()).hasLangValue = true;
  ShowFormatted(*text, ownKey, args.values(), false);
}

void Util::SetTextFormat_ValueMulLanguage(Text* text, std::string_view key, std::span<const Value> objs) {
  if (!text) return;
  const std::string ownKey(key);
  const ValueList args(objs);
  // The proxy is given the arguments as they came, untranslated; only the text being shown uses
  // their translations.
  ProxyOf(*text, ownKey, args.values()).hasLangValue = true;
  ShowFormatted(*text, ownKey, args.values(), true);
}

void Util::ShowFormatted(Text& text, std::string_view key, std::span<const Value> objs, bool translateArgs) {
  if (!translateArgs) {
    text.text = Formatted(key, RefLanguage::GetValue(key), objs);
    return;
  }
  // Each argument is turned into text and that text is looked up as a key of its own, so the
  // format receives the looked-up strings and no longer the original values.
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
  // Compares the object's own flag, not its state in the hierarchy, so the flag is also brought up
  // to date under an inactive parent.
  if (go && go->activeSelf() != active) go->SetActive(active);
}

// Matches below `node`, not `node` itself. The search is depth first, so with children A and B a
// match at A/x/Name is returned before one at B/Name, although the latter is nearer the top.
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
  // The start scale is read once and each step is computed from it, so v is a fraction of the
  // whole way: from 1 to 3, v = 0.25 gives 1.5. The clamp keeps a curve that leaves 0..1 from
  // overshooting either end.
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

namespace {

// Eases the colour `field` of the component from its value each frame towards `to`.
template <class C>
void EaseColor(engine::Handle<C> target, engine::Color to, float time, EaseType easeType, std::function<void()> onOver,
               engine::Color C::*field) {
  // The pointer to member lets one template serve components that keep their colour in different
  // fields.
  std::function<void(float)> step = [target, to, field](float v) {
    if (C* component = target.get()) {
      engine::Color& color = component->*field;
      // Adds a fraction of what is still left, not of the whole way. A channel going from 0 to 1
      // with v = 0.25 and then 0.5 becomes 0.25 and then 0.625, and it reaches the target when v
      // is 1.
      color += (to - color) * std::clamp(v, 0.0f, 1.0f);
    }
  };
  EaseAnimMgr::Instance().Ease(time, easeType, std::move(step), std::move(onOver));
}

}  // namespace

void Util::DoColorChange(engine::ShadowEffect* shadow, engine::Color TO, float Time, EaseType easeType,
                         std::function<void()> onOver) {
  // Unlike the scale animation, this needs the whole parent chain active. When it returns here,
  // onOver is not called.
  if (!shadow || !shadow->object().activeInHierarchy()) return;
  // The template argument is spelled out because it can't be deduced for a Handle parameter from a
  // raw pointer.
  EaseColor<engine::ShadowEffect>(shadow, TO, Time, easeType, std::move(onOver), &engine::ShadowEffect::effectColor);
}

void Util::DoColorChange(engine::Graphic* graphic, engine::Color TO, float Time, EaseType easeType,
                         std::function<void()> onOver) {
  if (!graphic || !graphic->object().activeInHierarchy()) return;
  EaseColor<engine::Graphic>(graphic, TO, Time, easeType, std::move(onOver), &engine::Graphic::color);
}

std::unordered_map<std::string, std::optional<engine::Sprite>>& Util::spriteDic() {
  // Held with the engine: sprites share textures that belong to it.
  struct Held {
    std::unordered_map<std::string, std::optional<engine::Sprite>> sprites;
  };
  return engine::Engine::Current().services().Get<Held>().sprites;
}

void Util::SetSprite(engine::Image* image, std::string_view spriteName, std::string_view atlasName, bool setNative) {
  if (!image) return;
  const std::string key = std::string(atlasName) + "/" + std::string(spriteName);
  auto& sprites = spriteDic();
  auto found = sprites.find(key);
  // A failed lookup is stored as an empty optional, which differs from having no entry, so the
  // atlas isn't asked again for it.
  if (found == sprites.end())
    found = sprites.emplace(key, LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName)).first;
  if (!found->second) engine::Engine::Current().log().Error("Sprite is null {0}", key);
  // A missing sprite overwrites the old one with a default Sprite, so the image doesn't go on
  // showing the previous picture. Its size is left alone in that case.
  image->sprite = found->second.value_or(engine::Sprite{});
  if (found->second && setNative) image->SetNativeSize();
}

void Util::SetWorldPosY(engine::Transform& trans, float y) {
  engine::vec3 position = trans.position();
  position.y = y;
  trans.SetPosition(position);
}

// Works on the local position, whereas SetWorldPosY works on the world position.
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
  // Dropping the height difference keeps the node level. What remains can be nearly zero, which
  // gives LookAt no direction, hence the check on the squared length: 1e-10 stands for a distance
  // of 1e-5.
  direction.y = 0;
  if (glm::dot(direction, direction) < kZeroLengthSquared) return;
  node.LookAt(node.position() + direction, engine::kUp);
  // The extra turn must follow LookAt, which sets the rotation afresh and would wipe out a turn
  // made earlier.
  node.Rotate({0, withForwardAngle, 0});
}

}  // namespace framework
