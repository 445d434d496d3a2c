/*
 * Keeps labels in step with the current language on each LangChange broadcast: one component
 * writes the translated text again, the other swaps the label's size limits. Both find their label
 * in Awake, subscribe only when there is one, and apply the current language there at once, except
 * for a dynamic LangProxy, which writes nothing until OnLangChange is next called.
 */
#include "framework/lang/lang_proxy.h"

#include "engine/core/object.h"
#include "framework/bus/send.h"
#include "framework/core/string_format.h"
#include "framework/lang/language_mgr.h"
#include "framework/lang/ref_language.h"
#include "framework/tools/util.h"

namespace framework {

void LangProxy::Awake() {
  txt = object().Get<Text>();
  if (!txt) return;
  if (!isDynamic) {
    // Must be read before the first translation overwrites the label: one that reads "Play" takes
    // "Play" as its key.
    if (langKey.empty()) langKey = txt->text;
    OnLangChange({});
  }
  Send::RegisterMsg(SendType::LangChange, BroadcastCallBack::Of<&LangProxy::OnLangChange>(*this));
}

void LangProxy::OnDestroy() {
  Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack::Of<&LangProxy::OnLangChange>(*this));
}

void LangProxy::OnLangChange(const Payload& /*objs*/) {
  Text* label = txt.get();
  if (!label) return;
  if (!hasLangValue) {
    Util::SetText(label, langKey);
  } else if (LangValueNeedUseMulLanguage) {
    Util::SetTextFormat_ValueMulLanguage(label, langKey, langValue.values());
  } else {
    Util::SetTextFormat(label, langKey, langValue.values());
  }
}

void TextFontSizeProxy::Awake() {
  text = object().Get<Text>();
  if (!text) return;
  // Saved before OnLangChange first overwrites the limits, since languages without an entry go
  // back to these.
  OriFontSize[0] = text->minSize;
  OriFontSize[1] = text->maxSize;
  Send::RegisterMsg(SendType::LangChange, BroadcastCallBack::Of<&TextFontSizeProxy::OnLangChange>(*this));
  OnLangChange({});
}

void TextFontSizeProxy::OnDestroy() {
  Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack::Of<&TextFontSizeProxy::OnLangChange>(*this));
}

void TextFontSizeProxy::OnLangChange(const Payload& /*objs*/) {
  Text* label = text.get();
  if (!label) return;
  const Language current = LanguageMgr::Instance().CurLang();
  const float* range = OriFontSize;
  // The loop runs to the end, so the last entry wins when a language is listed twice.
  for (const Relete& relete : Reletees)
    if (relete.Language == current) range = relete.SizeRange;
  label->minSize = range[0];
  label->maxSize = range[1];
}

}  // namespace framework
