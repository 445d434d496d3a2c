/*
 * Runs the windows for settings, languages and chat, which find their controls by path in InitCtrl
 * and pair the handlers added in InitMsg with their removal in ClearMsg. The settings window
 * changes SettingsMgr and redraws from it. It also opens the language window, whose buttons set
 * the language and close that window, and it renews the language name on the LangChange message.
 * The chat window steps through a queue of lines and, past the last, closes and calls its
 * completion callback.
 */
#include "screens/top/small_windows.h"

#include "engine/core/bind.h"
#include "engine/core/scene.h"
#include "framework/bus/send.h"
#include "framework/core/co_delegator.h"
#include "framework/lang/language_mgr.h"
#include "framework/sound/settings_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"

namespace game {
namespace {
using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;
using framework::Util;

constexpr const char* kUiAtlas = "UI";

framework::WindowMgr& Windows() { return framework::WindowMgr::Instance(); }

}  // namespace

// ------------------------------------------------------------------------------------------------------ settings

void SettingWindow::InitCtrl() {
  engine::Object& root = object();
  const std::string buttons = "Root/BG/LayoutBg/Layout/BtnBg/";
  btnClose = Util::FindHandle<engine::Button>(root, "Root/BG/TitleBg/btnClose");
  btnSound = Util::FindHandle<engine::Button>(root, buttons + "btnSound");
  btnMusic = Util::FindHandle<engine::Button>(root, buttons + "btnMusic");
  btnVibrate = Util::FindHandle<engine::Button>(root, buttons + "btnVibrate");
  imgSound = Util::FindHandle<engine::Image>(root, buttons + "btnSound/Image");
  imgMusic = Util::FindHandle<engine::Image>(root, buttons + "btnMusic/Image");
  imgVibrate = Util::FindHandle<engine::Image>(root, buttons + "btnVibrate/Image");
  btnLanguage = Util::FindHandle<engine::Button>(root, "Root/BG/LayoutBg/Layout/LanguageBg/btnLanguage");
  txtBtnLanguage = Util::FindHandle<engine::Text>(root, "Root/BG/LayoutBg/Layout/LanguageBg/btnLanguage/txt");
}

void SettingWindow::OnPreOpen() {
  BaseWindow::OnPreOpen();
  RefreshLanguage();
  RefreshSetting();
}

void SettingWindow::InitMsg() {
  const std::pair<engine::Handle<engine::Button>, std::function<void()>> clicks[] = {
      {btnSound, engine::Bind(*this, &SettingWindow::OnSoundClick)},
      {btnMusic, engine::Bind(*this, &SettingWindow::OnMusicClick)},
      {btnVibrate, engine::Bind(*this, &SettingWindow::OnVibrateClick)},
      {btnLanguage, engine::Bind(*this, &SettingWindow::OnLanguageClick)},
      {btnClose, [] { Windows().CloseWindow<SettingWindow>(); }}};
  // A button missing from the layout is skipped. The ids are stored with their buttons because
  // ClearMsg removes each handler by its id.
  for (const auto& [button, click] : clicks)
    if (button) clicks_.emplace_back(button, button->onClick.Add(click));
  // The language window opens from this one without closing it, so the name on the button must
  // follow a change made while this window is open.
  Send::RegisterMsg(SendType::LangChange, BroadcastCallBack::Of<&SettingWindow::RefreshLanguage>(*this));
}

void SettingWindow::ClearMsg() {
  for (auto& [button, id] : clicks_)
    if (button) button->onClick.Remove(id);
  clicks_.clear();
  Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack::Of<&SettingWindow::RefreshLanguage>(*this));
}

void SettingWindow::RefreshLanguage(const framework::Payload& /*objs*/) {
  auto& languages = framework::LanguageMgr::Instance();
  if (txtBtnLanguage) txtBtnLanguage->text = std::string(languages.GetLanguageDesc(languages.CurLang()));
}

void SettingWindow::RefreshSetting() {
  auto& settings = framework::SettingsMgr::Instance();
  // All three icons are redrawn from the stored settings, whichever was switched, so an icon
  // cannot drift from its setting.
  Util::SetSprite(imgSound.get(), settings.OpenSound() ? "sound_On" : "sound_Off", kUiAtlas);
  Util::SetSprite(imgMusic.get(), settings.OpenMusic() ? "Muzic_On" : "Muzic_Off", kUiAtlas);
  Util::SetSprite(imgVibrate.get(), settings.OpenVibrate() ? "vibrate_On" : "vibrate_Off", kUiAtlas);
}

void SettingWindow::OnSoundClick() {
  auto& settings = framework::SettingsMgr::Instance();
  settings.SetOpenSound(!settings.OpenSound());
  // Checked after the switch: turning sound on answers with a click, turning it off stays silent.
  if (settings.OpenSound()) framework::SoundMgr::Instance().PlaySound(framework::SoundType::click, 1);
  RefreshSetting();
}

void SettingWindow::OnMusicClick() {
  auto& settings = framework::SettingsMgr::Instance();
  settings.SetOpenMusic(!settings.OpenMusic());
  RefreshSetting();
}

void SettingWindow::OnVibrateClick() {
  auto& settings = framework::SettingsMgr::Instance();
  settings.SetOpenVibrate(!settings.OpenVibrate());
  RefreshSetting();
}

void SettingWindow::OnLanguageClick() { Windows().OpenWindow<LanguageWindow>(); }

// ----------------------------------------------------------------------------------------------------- languages

LangBtnView::LangBtnView(engine::Object& object, framework::Language language)
    : go(object.handle()),
      lang(language),
      button(object.Get<engine::Button>()),
      txtDesc(Util::FindHandle<engine::Text>(object, "Text")) {
  if (txtDesc) txtDesc->text = std::string(framework::LanguageMgr::Instance().GetLanguageDesc(lang));
  // The copy comes from a template that InitCtrl has hidden, so it has to be switched on here.
  object.SetActive(true);
  if (button) button->onClick.Add(engine::Bind(*this, &LangBtnView::OnClick));
}

void LangBtnView::OnClick() {
  framework::LanguageMgr::Instance().SetCurLang(lang);
  Windows().CloseWindow<LanguageWindow>();
}

void LanguageWindow::InitCtrl() {
  engine::Object& root = object();
  btnClose = Util::FindHandle<engine::Button>(root, "Root/btnClose");
  viewTemplate = Util::FindHandle(root, "Root/BG/LanguageBg/Languagelist/Button");
  engine::Object* original = viewTemplate.get();
  if (!original) return;
  // The template only serves to be copied and would otherwise show as a button without a language.
  original->SetActive(false);
  for (const auto& [language, name] : framework::LanguageMgr::Instance().languageDic) {
    engine::Object& made = engine::Engine::Current().scene().Instantiate(*original, original->parent());
    made.SetName(name);
    // Each view lives on the heap because its click is bound to the view itself, which must not
    // move when btnViewList grows.
    btnViewList.emplace_back(std::make_unique<LangBtnView>(made, language));
  }
}

void LanguageWindow::InitMsg() {
  if (btnClose) closeClick_ = btnClose->onClick.Add([] { Windows().CloseWindow<LanguageWindow>(); });
}

void LanguageWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.Remove(closeClick_);
}

// ---------------------------------------------------------------------------------------------------------- chat

void ChatWindow::InitCtrl() {
  chat = Util::FindHandle<engine::Text>(object(), "Root/BG/Common/Map_Blue/Chat");
  btnNext = Util::FindHandle<engine::Button>(object(), "Root/BG/Common/Map_Blue/btnNext");
}

void ChatWindow::InitMsg() {
  if (btnNext) nextClick_ = btnNext->onClick.Add(engine::Bind(*this, &ChatWindow::ShowNext));
}

void ChatWindow::ClearMsg() {
  if (btnNext) btnNext->onClick.Remove(nextClick_);
}

void ChatWindow::SetContent(std::span<const std::string> lines, std::function<void()> complete) {
  // Replaces lines still waiting, and the next statement replaces a callback not yet called, which
  // is then dropped. The first line shows at once; with no lines at all the chat closes and
  // completes right here.
  contents.assign(lines.begin(), lines.end());
  onComplete = std::move(complete);
  ShowNext();
}

void ChatWindow::ShowNext() {
  // With lines A and B, SetContent shows A, the first tap shows B, and the second tap finds the
  // queue empty and ends the chat.
  if (!contents.empty()) {
    Util::SetText(chat.get(), contents.front());
    contents.pop_front();
    return;
  }
  // Taken out first and called last: it runs once, and it may itself call SetContent or open the
  // chat again without the close or the reset undoing that.
  std::function<void()> done = std::exchange(onComplete, nullptr);
  Windows().CloseWindow<ChatWindow>();
  if (done) done();
}

}  // namespace game
