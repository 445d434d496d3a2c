// The player's three switches (sound, music, vibration): read once at start-up, saved when set, applied to the
// sound at once, and the light haptic pulse when vibration is on. Music switched off keeps playing silently.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "framework/core/singleton.h"
#include "framework/sound/sound_mgr.h"

namespace framework {

class SettingsMgr : public Singleton<SettingsMgr> {
 public:
  static constexpr std::string_view SOUND_KEY = "OpenSound";
  static constexpr std::string_view MUSIC_KEY = "OpenMusic";
  static constexpr std::string_view VIBRATE_KEY = "OpenVibrate";
  static constexpr float musicValue = 0.5f;
  static constexpr float soundValue = 1.0f;

  void Init();
  void Clear() {}

  [[nodiscard]] bool OpenSound() const { return m_openSound; }
  [[nodiscard]] bool OpenMusic() const { return m_openMusic; }
  [[nodiscard]] bool OpenVibrate() const { return m_openVibrate; }
  void SetOpenSound(bool value);
  void SetOpenMusic(bool value);
  // Switching it on plays one pulse.
  void SetOpenVibrate(bool value);

  // The light pulse, when vibration is on.
  void PlayVibrate();

 private:
  void ApplyMusic() const;

  bool m_openSound = true;
  bool m_openMusic = true;
  bool m_openVibrate = false;
};

// Plays its sound when the button on its object is clicked.
class ButtonSoundEffect : public engine::Component {
 public:
  void Awake() override;

  SoundType clickSound = SoundType::click;
};

}  // namespace framework
