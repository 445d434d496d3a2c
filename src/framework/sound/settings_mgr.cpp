/*
 * Keeps the sound, music and vibration switches in memory, backed by LocalSave, and passes the
 * first two on to SoundMgr. Init has to run before the fields reflect the save; after that each
 * setter updates the field and the store together. Button clicks take a separate path, straight
 * from ButtonSoundEffect to SoundMgr.
 */
#include "framework/sound/settings_mgr.h"

#include "engine/core/bind.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "framework/save/local_save.h"

namespace framework {

void SettingsMgr::Init() {
  m_openSound = LocalSave::GetBool(SOUND_KEY, true);
  m_openMusic = LocalSave::GetBool(MUSIC_KEY, true);
  m_openVibrate = LocalSave::GetBool(VIBRATE_KEY, false);
  ApplyMusic();
  SoundMgr::Instance().SetSoundVo(soundValue, !m_openSound);
}

void SettingsMgr::ApplyMusic() const { SoundMgr::Instance().SetMusicVolume(m_openMusic ? musicValue : 0); }

void SettingsMgr::SetOpenSound(bool value) {
  m_openSound = value;
  LocalSave::SetBool(SOUND_KEY, value);
  SoundMgr::Instance().SetSoundVo(soundValue, !value);
}

void SettingsMgr::SetOpenMusic(bool value) {
  m_openMusic = value;
  LocalSave::SetBool(MUSIC_KEY, value);
  ApplyMusic();
}

void SettingsMgr::SetOpenVibrate(bool value) {
  // This tests the new value, not the old one, so setting it on while it is already on pulses
  // again.
  if (value) engine::Engine::Current().Vibrate();
  m_openVibrate = value;
  LocalSave::SetBool(VIBRATE_KEY, value);
}

void SettingsMgr::PlayVibrate() {
  if (m_openVibrate) engine::Engine::Current().Vibrate();
}

void ButtonSoundEffect::Awake() {
  if (auto* button = Get<engine::Button>())
    button->onClick.Add(engine::Bind(
        *this, [](const ButtonSoundEffect& effect) { SoundMgr::Instance().PlaySound(effect.clickSound, 1); }));
}

}  // namespace framework
