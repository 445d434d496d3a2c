// The game's sounds, all made in code: the twelve effects, named as the game's sound types are, and the music
// "bgm". Each is registered with the engine's audio as "Sound/" + its name.
//
// At start-up the game calls RegisterSounds once. It returns at once: the sounds are made on a thread of their
// own and registered on the main thread, during the frames that follow, by a component on an object "Sounds"
// that outlives scene loads and removes itself when all are in. The effects come first, within a few frames;
// the music comes last, a second or two later. Until a sound is in, asking for its path finds
// nothing, so a caller that starts the music at start-up should start it again from `onReady` when "bgm"
// arrives.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {
class Engine;
}

namespace content::sound {

inline constexpr std::string_view kMusic = "bgm";

struct SoundInfo {
  std::string_view name;
  bool loops;
};

// Effects in the order of the game's sound types, then the music.
[[nodiscard]] std::span<const SoundInfo> Sounds();
[[nodiscard]] std::string SoundPath(std::string_view name);

// Makes one sound, the same samples every time, on any thread; empty for a name that is none of them, or when
// `stop` is asked for on the way.
[[nodiscard]] std::optional<engine::AudioClip> MakeSound(std::string_view name, const std::stop_token& stop = {});

// Called on the main thread with each sound's path as it is registered.
using SoundReady = std::function<void(std::string_view path)>;
void RegisterSounds(engine::Engine& engine, SoundReady onReady = {});

}  // namespace content::sound
