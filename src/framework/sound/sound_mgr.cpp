/*
 * Plays music, one-shot sounds and loops. Requests from PlaySound and Play3DSound queue up until
 * Update, which plays a single one of them, the highest in priority, and then advances the volume
 * fades. One-shots and loops draw their sources from the same pool: a one-shot goes back through a
 * delayed callback, a loop through StopSound or at the end of its fade-out. The mute flag set by
 * SetSoundVo silences later plays as well as the loops still listed in Playing.
 */
#include "framework/sound/sound_mgr.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/assets/local_asset_mgr.h"
#include "framework/sound/settings_mgr.h"
#include "framework/tools/tool_mgr.h"

namespace framework {
namespace {
engine::Engine& Eng() { return engine::Engine::Current(); }
}  // namespace

void SoundMgr::Awake() {
  SingletonMonoBehavior<SoundMgr>::Awake();
  if (removed()) return;
  if (!object().Find(kMusicObject)) Eng().scene().Create(std::string(kMusicObject), &object());
  Propety = {{SoundType::click, 0}, {SoundType::cost, 1}, {SoundType::ADBtn, 2}, {SoundType::coinGet, 1}};
}

bool SoundMgr::SoundOn() const { return SettingsMgr::Instance().OpenSound(); }
bool SoundMgr::MusicOn() const { return SettingsMgr::Instance().OpenMusic(); }

int SoundMgr::Priority(SoundType type) const {
  auto found = Propety.find(type);
  return found == Propety.end() ? 0 : found->second;
}

void SoundMgr::PlayMusic(std::string_view name) {
  // The name is stored before the load, so a clip that is not there yet can still be started by
  // OnClipArrived.
  music_ = name;
  if (auto clip = LocalAssetMgr::Instance().Load_Music(name)) Eng().audio().PlayMusic(clip);
}

void SoundMgr::StopMusic() {
  music_.clear();
  Eng().audio().StopMusic();
}

void SoundMgr::SetMusicVolume(float volume) { Eng().audio().SetMusicVolume(volume); }

void SoundMgr::OnClipArrived(std::string_view path) {
  // With music_ "menu" only the path "Sound/menu" matches; after StopMusic the name is empty and a
  // late clip starts nothing.
  if (!music_.empty() && path == "Sound/" + music_) PlayMusic(music_);
}

void SoundMgr::PlaySound(SoundType sound, float volume) {
  if (!SoundOn()) return;
  ClipNameCache.push_back({sound, volume});
  NeedCheckSound = true;
}

void SoundMgr::Play3DSound(SoundType sound, float volume) {
  if (!MusicOn()) return;
  ClipNameCache.push_back({sound, volume});
  NeedCheckSound = true;
}

void SoundMgr::Update() {
  if (NeedCheckSound) {
    const SoundMes* pick = nullptr;
    // The strict comparison keeps the earliest request on a tie: click (0), cost (1), coinGet (1)
    // picks cost.
    for (const SoundMes& request : ClipNameCache)
      if (!pick || Priority(request.soundType) > Priority(pick->soundType)) pick = &request;
    // Copied before the queue is cleared, since pick points into it. It is not null here, because
    // the flag is set only after a request is pushed.
    const SoundMes chosen = *pick;
    ClipNameCache.clear();
    NeedCheckSound = false;
    Play(chosen);
  }
  StepFades(Eng().time().deltaTime());
}

void SoundMgr::Play(const SoundMes& request) {
  const double now = Eng().time().unscaledTime();
  if (auto last = playRecord.find(request.soundType);
      last != playRecord.end() && now - last->second < static_cast<double>(playCD))
    return;
  // Recorded before the clip is looked up, so a missing clip also waits out playCD before it is
  // tried and logged again.
  playRecord[request.soundType] = now;
  const std::string_view name = EnumName(request.soundType);
  auto clip = LocalAssetMgr::Instance().Load_Music(name);
  if (!clip) {
    Eng().log().Warning("没有找到音乐资源;{}", name);
    return;
  }
  lastPlayed = request.soundType;
  engine::AudioSource* player = TakePlayer();
  player->loop = false;
  player->clip = clip;
  player->SetVolume(close ? 0 : request.volume);
  player->Play();
  // The source returns after the clip's length. Handles are captured instead of raw pointers, so
  // the callback does nothing if the manager or the source is gone by then.
  ToolMgr::DelayCallBack(
      [self = engine::Handle<SoundMgr>(this), held = engine::Handle<engine::AudioSource>(player)] {
        if (self && held) self->ReturnPlayer(*held);
      },
      static_cast<float>(clip->seconds()));
}

engine::AudioSource* SoundMgr::TakePlayer() {
  engine::AudioSource* player = nullptr;
  // A pooled handle whose source no longer exists yields null and is dropped, and the search goes
  // on to the next.
  while (!player && !soundSourcePool.empty()) {
    player = soundSourcePool.back().get();
    soundSourcePool.pop_back();
  }
  if (!player) player = &Eng().scene().Create(std::string(kPlayerObject)).Add<engine::AudioSource>();
  player->clip = nullptr;
  player->SetVolume(close ? 0 : SoundVol);
  return player;
}

void SoundMgr::ReturnPlayer(engine::AudioSource& player) {
  player.Stop();
  soundSourcePool.emplace_back(&player);
}

void SoundMgr::PlaySoundLoop(SoundType sound, float volume, float FadeIntoTime) {
  if (!MusicOn()) return;
  auto& playing = Playing[sound];
  // Ended or destroyed sources are cleared out first; one that still plays blocks a second loop of
  // the same type.
  std::erase_if(playing, [](const auto& held) { return !held || !held->isPlaying(); });
  if (!playing.empty()) return;
  const std::string_view name = EnumName(sound);
  auto clip = LocalAssetMgr::Instance().Load_Music(name);
  if (!clip) {
    Eng().log().Warning("没有找到音乐资源;{}", name);
    return;
  }
  engine::AudioSource* player = TakePlayer();
  player->loop = true;
  player->clip = clip;
  playing.emplace_back(player);
  player->Play();
  // With the sound switched off a loop starts silent and stays so; switching the sound on gives it the effect
  // volume, as it does every loop then playing.
  if (close) {
    player->SetVolume(0);
  } else if (FadeIntoTime > 0) {
    player->SetVolume(0);
    soundViews.push_back({player, FadeIntoTime, volume, true});
  } else {
    player->SetVolume(volume);
  }
}

void SoundMgr::StopSound(SoundType sound, float FadeOutTime) {
  auto found = Playing.find(sound);
  if (found == Playing.end()) return;
  for (auto& held : found->second) {
    engine::AudioSource* player = held.get();
    if (!player) continue;
    if (FadeOutTime > 0)
      soundViews.push_back({held, FadeOutTime, player->volume(), false});
    else
      ReturnPlayer(*player);
  }
  // Fading sources leave the list too, so the type can be started afresh at once and SetSoundVo
  // does not touch their volume while they fade out.
  found->second.clear();
}

void SoundMgr::StepFades(float dt) {
  std::erase_if(soundViews, [&](Fade& fade) {
    engine::AudioSource* player = fade.source.get();
    if (!player) return true;
    if (fade.in) {
      // Muted meanwhile: the fade would make it heard again.
      if (close) return true;
      // A linear step: goal 0.8 over 2 seconds with dt 0.5 adds 0.2, reaching the goal in about
      // four steps.
      player->SetVolume(player->volume() + dt / fade.time * fade.goal);
      return player->volume() >= fade.goal || player->volume() >= 1;
    }
    // For a fade-out the goal holds the volume at which it began, so the source reaches zero after
    // fade.time whatever its loudness.
    player->SetVolume(player->volume() - dt / fade.time * fade.goal);
    if (player->volume() > 0) return false;
    ReturnPlayer(*player);
    return true;
  });
}

void SoundMgr::SetSoundVo(float vol, bool mute) {
  // Repeating the current settings must change nothing, or each running loop would lose its own
  // volume to SoundVol.
  if (vol == SoundVol && mute == close) return;
  SoundVol = vol;
  close = mute;
  for (auto& [type, players] : Playing)
    for (auto& held : players)
      if (held) held->SetVolume(close ? 0 : SoundVol);
}

}  // namespace framework
