/*
 * Builds each instrument from oscillators or filtered noise shaped by an envelope, and renders it
 * through a lambda that Render calls once per frame in order. Oscillators and filters are local to
 * a call, so notes share no state, except that the noise voices draw from the caller's generator.
 * The order of those calls therefore changes their samples. Pitched voices add partials without
 * normalising the sum, so some pass 1 before the caller's gain.
 */
#include "content/sound/voices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content::sound {

namespace {

// The level after a note is let go: a smooth fall to nothing over `release` seconds.
float Released(float t, float held, float release) {
  if (t <= held) return 1;
  const float left = 1 - std::min(1.0f, (t - held) / release);
  return left * left;
}

// A pitch ratio: 1200 cents give 2, an octave.
float Cents(float cents) { return std::exp2(cents / 1200); }

}  // namespace

Samples Bell(float hz, const BellTone& tone) {
  Oscillator carrier, modulator;
  return Render(tone.decay, [&](float t) {
    // The index is the modulator's swing in radians. As it dies away the carrier is left as a
    // plain sine, so the bell ends purer than it began.
    const float index = tone.index * Hit(t, 0.001f, tone.brightness);
    return Hit(t, 0.002f, tone.decay) * carrier.Next(hz, index * modulator.Next(hz * tone.ratio));
  });
}

Samples Piano(float hz, float held) {
  constexpr float kRing = 2.8f, kDamp = 0.15f, kBrightness = 0.9f;
  Oscillator fundamental, body, modulator;
  // A note held past the ring stops there: 5 s renders 2.95 s, by when the strike has faded by
  // about 60 dB. One held for 1 s renders 1.15 s and ends on the damping.
  return Render(std::min(held, kRing) + kDamp, [&](float t) {
    const float index = 1.1f * Hit(t, 0.002f, kBrightness);
    const float tone = 0.6f * fundamental.Next(hz) + 0.4f * body.Next(hz, index * modulator.Next(hz));
    return Hit(t, 0.004f, kRing) * Released(t, held, kDamp) * tone;
  });
}

Samples Flute(float hz, float held, Noise& breath) {
  constexpr Adsr kShape{0.07f, 0.15f, 0.8f, 0.2f};
  constexpr float kVibratoHz = 5, kVibratoDepth = 0.004f, kVibratoDelay = 0.25f, kVibratoGrowth = 0.4f;
  Oscillator first, second, third, vibrato;
  Filter air(hz * 2, 1.5f);
  return Render(kShape.Length(held), [&](float t) {
    // No vibrato until 0.25 s and the full depth from 0.65 s, when the pitch swings by 0.4%, about
    // 7 cents.
    const float depth = kVibratoDepth * std::clamp((t - kVibratoDelay) / kVibratoGrowth, 0.0f, 1.0f);
    const float pitch = hz * (1 + depth * vibrato.Next(kVibratoHz));
    // The partials follow the same bent pitch, so they stay in tune with each other.
    const float tone = first.Next(pitch) + 0.22f * second.Next(2 * pitch) + 0.06f * third.Next(3 * pitch);
    const float chiff = 0.18f * Hit(t, 0.01f, 0.12f) + 0.05f;  // air at the start, a little all along
    return kShape.At(t, held) * (tone + chiff * air.BandPass(breath.Next()));
  });
}

Samples Pad(std::span<const float> hz, float held, float detune) {
  constexpr Adsr kShape{0.6f, 0.4f, 0.8f, 1.0f};
  struct Tone {
    float low, high;
    // Starting the upper wave elsewhere in its cycle keeps the two from setting off from their
    // troughs together.
    Oscillator lowWave{Wave::Triangle}, highWave{Wave::Triangle, 0.3f};
  };
  std::vector<Tone> tones;
  // The octave is detuned the opposite way, so it beats slowly against the lower wave. Negating
  // `detune` swaps the two directions.
  for (float pitch : hz) tones.push_back({pitch * Cents(detune), 2 * pitch * Cents(-detune)});
  Filter warm(900);
  return Render(kShape.Length(held), [&](float t) {
    float chord = 0;
    for (Tone& tone : tones) chord += tone.lowWave.Next(tone.low) + 0.3f * tone.highWave.Next(tone.high);
    return kShape.At(t, held) * warm.LowPass(chord);
  });
}

Samples Bass(float hz, float held) {
  constexpr Adsr kShape{0.008f, 0.25f, 0.55f, 0.08f};
  Oscillator root, octave, edge(Wave::Triangle);
  Filter round(700);
  return Render(kShape.Length(held), [&](float t) {
    // the octave and the edge let the line be heard on small speakers that cannot play its root
    const float tone = root.Next(hz) + 0.25f * octave.Next(2 * hz) + 0.1f * edge.Next(hz);
    return kShape.At(t, held) * round.LowPass(tone);
  });
}

Samples Brass(float hz, float held) {
  constexpr Adsr kShape{0.03f, 0.15f, 0.75f, 0.15f};
  Oscillator tone(Wave::Soft);
  Filter lip;
  return Render(kShape.Length(held), [&](float t) {
    // The cutoff opens from 1.5 to 5.5 times the pitch in 40 ms, then sinks back: for 200 Hz, 300
    // to 1100 and down towards 300.
    lip.Set(hz * (1.5f + 4 * Hit(t, 0.04f, 0.5f)));
    return kShape.At(t, held) * lip.LowPass(tone.Next(hz));
  });
}

Samples Thump(float hz, float drop, float decay) {
  constexpr float kFall = 0.03f;
  Oscillator body;
  return Render(decay, [&](float t) {
    // Starts at exactly `hz` and nears `hz * drop`: 100 Hz with a drop of 0.5 is at about 68 Hz
    // after 30 ms.
    const float pitch = hz * (drop + (1 - drop) * std::exp(-t / kFall));
    return Hit(t, 0.001f, decay) * body.Next(pitch);
  });
}

Samples Tick(float hz, float q, float decay, Noise& noise) {
  Filter band(hz, q);
  return Render(decay, [&](float t) { return Hit(t, 0.0005f, decay) * band.BandPass(noise.Next()); });
}

Samples Brush(float hz, float attack, float decay, Noise& noise) {
  Filter band(hz, 0.8f);
  // The attack is added to the length so that the tail gets its whole fall even after a slow rise.
  return Render(attack + decay, [&](float t) { return Hit(t, attack, decay) * band.BandPass(noise.Next()); });
}

}  // namespace content::sound
