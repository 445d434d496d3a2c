// Keeps a label translated: on every language change it shows its key's translation again, formatted with its
// arguments when it has some. A proxy that is not dynamic takes the label's own text as its key when it wakes.
// It listens from when it wakes until it is destroyed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/bus/payload.h"
#include "framework/lang/language.h"
#include "framework/lang/text.h"

namespace framework {

class LangProxy : public engine::Component {
 public:
  LangProxy() = default;
  LangProxy(std::string key, ValueList values, bool dynamic)
      : langKey(std::move(key)), langValue(std::move(values)), hasLangValue(!langValue.empty()), isDynamic(dynamic) {}

  void Awake() override;
  void OnDestroy() override;
  void OnLangChange(const Payload& objs);
  // From now on the format arguments are keys to translate too.
  void OpenLangValueNeedUseMulLanguage() { LangValueNeedUseMulLanguage = true; }

  std::string langKey;
  ValueList langValue;
  bool hasLangValue = false;  // a format with arguments, even none
  bool isDynamic = false;     // set by code, not taken from the label
  engine::Handle<Text> txt;
  bool LangValueNeedUseMulLanguage = false;
};

// Gives a label its own best-fit size range in chosen languages, and its own range back in the others.
class TextFontSizeProxy : public engine::Component {
 public:
  struct Relete {
    framework::Language Language;
    float SizeRange[2];
  };

  void Awake() override;
  void OnDestroy() override;
  void OnLangChange(const Payload& objs);

  engine::Handle<Text> text;
  std::vector<Relete> Reletees{{Language::ChineseSimplified, {kDefaultMin, kDefaultMax}},
                               {Language::ChineseTraditional, {kDefaultMin, kDefaultMax}}};
  float OriFontSize[2] = {0, 0};

 private:
  static constexpr float kDefaultMin = 10;
  static constexpr float kDefaultMax = 30;
};

}  // namespace framework
