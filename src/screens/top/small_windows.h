// The small windows around the main screen: the settings with their switches and the language button, the
// language list, the tutorial's dialogue box and the loading screen (the message toast has its own header).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/bus/payload.h"
#include "framework/lang/language.h"
#include "framework/window/window_mgr.h"
#include "screens/built.h"
#include "screens/tips/bv_msg_tip_window.h"

namespace game {

class SettingWindow : public framework::BaseWindowWrapper<SettingWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  void RefreshSetting();
  void RefreshLanguage(const framework::Payload& objs = {});
  void OnSoundClick();
  void OnMusicClick();
  void OnVibrateClick();
  void OnLanguageClick();

  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::Button> btnSound;
  engine::Handle<engine::Button> btnMusic;
  engine::Handle<engine::Button> btnVibrate;
  engine::Handle<engine::Image> imgSound;
  engine::Handle<engine::Image> imgMusic;
  engine::Handle<engine::Image> imgVibrate;
  engine::Handle<engine::Button> btnLanguage;
  engine::Handle<engine::Text> txtBtnLanguage;

 private:
  std::vector<std::pair<engine::Handle<engine::Button>, engine::Listeners<>::Id>> clicks_;
};

// One button of the language list.
class LangBtnView : public engine::Live {
 public:
  LangBtnView(engine::Object& go, framework::Language lang);

  void OnClick();

  engine::Handle<engine::Object> go;
  framework::Language lang;
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Text> txtDesc;
};

class LanguageWindow : public framework::BaseWindowWrapper<LanguageWindow> {
 public:
  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;

  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::Object> viewTemplate;
  std::vector<Built<LangBtnView>> btnViewList;

 private:
  engine::Listeners<>::Id closeClick_ = 0;
};

// The tutorial's dialogue box: shows its lines one by one and runs the callback after the last is dismissed.
class ChatWindow : public framework::BaseWindowWrapper<ChatWindow> {
 public:
  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;

  // Call right after opening the window. No lines: closes at once and runs `complete`.
  void SetContent(std::span<const std::string> lines, std::function<void()> complete);
  void ShowNext();

  engine::Handle<engine::Text> chat;
  engine::Handle<engine::Button> btnNext;
  std::deque<std::string> contents;
  std::function<void()> onComplete;

 private:
  engine::Listeners<>::Id nextClick_ = 0;
};

class LoadingWindow : public framework::BaseWindowWrapper<LoadingWindow> {};

}  // namespace game
