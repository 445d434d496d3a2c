// The game's sound: the background music, one-shot effects and looping effects, named by SoundType (the names
// are the clip names, "Sound/" + name). At most one one-shot starts a frame: the requests of a frame are
// collected and the one of highest priority wins, the earliest among equals; a type that started less than
// 0.1 s ago does not start again. It sits on the start-up object; effect players are pooled, never destroyed.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "framework/core/enum_names.h"
#include "framework/core/singleton.h"

namespace framework {

// clang-format off
#define FRAMEWORK_SOUND_TYPES(X) \
  X(click, 0) X(cost, 1) X(coinGet, 2) X(ADBtn, 3) X(Door, 4) X(Drive, 5) X(Whistle, 6) X(Repair, 7) \
  X(UnlockC, 8) X(eraser, 9) X(FindLost, 10) X(CoinReward, 11)
// clang-format on
FRAMEWORK_ENUM(SoundType, FRAMEWORK_SOUND_TYPES)

struct SoundMes {
  SoundType soundType;
  float volume;
};

class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
 public:
  static constexpr float playCD = 0.1f;
  static constexpr std::string_view kMusicObject = "musicBg";
  static constexpr std::string_view kPlayerObject = "soundGo";

  void Awake() override;
  void Update() override;

  // Loops the clip "Sound/" + name as the music. A clip that is not there yet starts when it arrives.
  void PlayMusic(std::string_view name);
  void StopMusic();
  void SetMusicVolume(float volume);
  // Tells the manager a clip has just become available; the music waiting for it starts.
  void OnClipArrived(std::string_view path);

  // Queues a one-shot effect: PlaySound while the sound switch is on, Play3DSound while the music switch is on.
  void PlaySound(SoundType sound, float volume = 1);
  void Play3DSound(SoundType sound, float volume = 1);
  // Starts a looping effect while the music switch is on and none of that type plays; fades in over the time.
  void PlaySoundLoop(SoundType sound, float volume, float FadeIntoTime);
  // Stops every looping player of the type, fading out over the time.
  void StopSound(SoundType sound, float FadeOutTime);
  // Volume and mute of the looping effects now playing and of every player taken later.
  void SetSoundVo(float vol, bool close);

  // The one-shot last started, for whoever checks what was heard.
  std::optional<SoundType> lastPlayed;
  bool close = false;
  float SoundVol = 1;

 private:
  struct Fade {
    engine::Handle<engine::AudioSource> source;
    float time;
    float goal;  // fading in: the volume reached; fading out: the volume it began at
    bool in;
  };

  void Play(const SoundMes& request);
  engine::AudioSource* TakePlayer();
  void ReturnPlayer(engine::AudioSource& player);
  void StepFades(float dt);
  [[nodiscard]] int Priority(SoundType type) const;
  [[nodiscard]] bool SoundOn() const;
  [[nodiscard]] bool MusicOn() const;

  std::map<SoundType, std::vector<engine::Handle<engine::AudioSource>>> Playing;
  std::vector<engine::Handle<engine::AudioSource>> soundSourcePool;
  std::map<SoundType, double> playRecord;
  std::vector<SoundMes> ClipNameCache;
  bool NeedCheckSound = false;
  std::vector<Fade> soundViews;
  std::map<SoundType, int> Propety;
  std::string music_;  // the music asked for, started once its clip is there
};

}  // namespace framework
