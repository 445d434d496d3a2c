// The instruments that the effects and the music share. Each call renders one note from its start to the end
// of its ring, at full level; the caller sets its place and gain in the mix.
#pragma once

#include <span>

#include "content/sound/synth.h"

namespace content::sound {

// A struck bar or bell, by two-operator FM: the brightness dies away faster than the tone.
struct BellTone {
  float ratio = 3.5f;        // the modulator's pitch over the carrier's; whole numbers ring true, others metallic
  float index = 1.5f;        // brightness at the strike
  float brightness = 0.15f;  // seconds for the brightness to fall by 60 dB
  float decay = 1.2f;        // seconds for the note to fall by 60 dB
};
inline constexpr BellTone kMusicBox{4.0f, 1.2f, 0.25f, 1.6f};
inline constexpr BellTone kCoin{2.76f, 2.0f, 0.08f, 0.55f};
inline constexpr BellTone kChime{1.4f, 1.8f, 0.6f, 2.2f};

[[nodiscard]] Samples Bell(float hz, const BellTone& tone);

// A soft electric piano: held for `held` seconds, then damped.
[[nodiscard]] Samples Piano(float hz, float held);
// A breathy flute with a little vibrato that grows on long notes.
[[nodiscard]] Samples Flute(float hz, float held, Noise& breath);
// A slow warm pad playing a whole chord; `detune` in cents, so that two copies make a wide pair.
[[nodiscard]] Samples Pad(std::span<const float> hz, float held, float detune);
// A round bass, plucked.
[[nodiscard]] Samples Bass(float hz, float held);
// A mellow brass note that opens as it starts, for fanfares.
[[nodiscard]] Samples Brass(float hz, float held);

// A body that is knocked: a sine falling from `hz` to `hz * drop`, dying over `decay` seconds.
[[nodiscard]] Samples Thump(float hz, float drop, float decay);
// A short burst of noise through a band around `hz`, dying over `decay` seconds.
[[nodiscard]] Samples Tick(float hz, float q, float decay, Noise& noise);
// A brush or shaker stroke: noise with a quick rise and a soft tail.
[[nodiscard]] Samples Brush(float hz, float attack, float decay, Noise& noise);

}  // namespace content::sound
