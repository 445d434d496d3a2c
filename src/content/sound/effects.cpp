#include "content/sound/effects.h"

#include <array>
#include <cmath>

#include "content/sound/voices.h"

namespace content::sound {

namespace {

// Notes by name, as MIDI numbers.
constexpr float kG4 = 67, kA4 = 69, kC5 = 72, kE5 = 76, kF4 = 65, kG5 = 79, kA5 = 81, kB5 = 83, kC6 = 84, kD6 = 86,
                kE6 = 88, kG6 = 91;

void Place(Samples& into, const Samples& sound, float at, float gain = 1) { MixInto(into, sound, Frames(at), gain); }

Samples Sum(const Samples& first, const Samples& second, float secondGain) {
  Samples out = first;
  MixInto(out, second, 0, secondGain);
  return out;
}

// A rise from 0 to 1 between `from` and `to`, smooth at both ends.
float Smooth(float from, float to, float t) {
  const float u = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
  return u * u * (3 - 2 * u);
}

// Adds an echo of the whole sound, and the time for it to die away.
void AddEcho(Samples& samples, float seconds, float feedback, float wet) {
  constexpr float kTail = 0.8f;
  samples.resize(samples.size() + Frames(kTail), 0.0f);
  Echo echo(seconds, feedback, 3000);
  ProcessOnce(samples, [&](float x) { return x + wet * echo.Process(x); });
}

void AddRoom(Samples& samples, float size, float wet) {
  constexpr float kTail = 0.9f;
  samples.resize(samples.size() + Frames(kTail), 0.0f);
  Room room(size, 0.4f);
  ProcessOnce(samples, [&](float x) { return x + wet * room.Process(x); });
}

// A soft wooden knock with a little pop on top.
Samples Click() {
  Noise noise(1);
  Samples out = Thump(1250, 0.65f, 0.05f);
  Place(out, Thump(2650, 0.9f, 0.018f), 0, 0.3f);
  Place(out, Tick(2200, 1.2f, 0.006f, noise), 0, 0.4f);
  LowPass(out, 6000);
  return out;
}

// Coins pushed over the counter: a rattle and a drawer, then two chimes that fall.
Samples Cost() {
  Noise noise(2);
  Samples out;
  for (int coin = 0; coin < 3; ++coin) Place(out, Tick(3200, 1.5f, 0.03f, noise), 0.018f * coin, 0.35f);
  Place(out, Thump(160, 0.7f, 0.1f), 0, 0.45f);
  Place(out, Bell(NoteHz(kE6), kCoin), 0.07f, 0.5f);
  Place(out, Bell(NoteHz(kB5), kCoin), 0.17f, 0.6f);
  return out;
}

// The bright two-note pickup: a short low note leaps up a fourth.
Samples CoinGet() {
  constexpr float kLeap = 0.07f, kFade = 0.005f;
  Oscillator tone(Wave::Soft);
  Samples out = Render(0.45f, [&](float t) {
    const float first = Hit(t, 0.002f, 0.4f) * (1 - Smooth(kLeap - kFade, kLeap, t));
    const float second = Hit(t - kLeap, 0.002f, 0.35f);
    return 0.4f * (first + second) * tone.Next(NoteHz(t < kLeap ? kB5 : kE6));
  });
  Place(out, Bell(NoteHz(kE6), kCoin), kLeap, 0.4f);
  LowPass(out, 5000);
  return out;
}

// A sparkle for a button that shows an advert: four quick music-box notes up, and their echo.
Samples AdButton() {
  constexpr std::array kNotes{kG5, kC6, kE6, kG6};
  constexpr float kStep = 0.05f;
  Samples out;
  for (size_t i = 0; i < kNotes.size(); ++i) {
    Place(out, Bell(NoteHz(kNotes[i]), kMusicBox), kStep * static_cast<float>(i), 0.6f + 0.1f * static_cast<float>(i));
  }
  AddEcho(out, 0.11f, 0.4f, 0.5f);
  return out;
}

// A sliding door: air swept up and down as it runs, the roll of its runner, and the soft thunk as it closes.
Samples Door() {
  constexpr float kSlide = 0.45f;
  Noise noise(5);
  Filter air, runner(180);
  Samples out = Render(kSlide + 0.05f, [&](float t) {
    const float u = std::min(1.0f, t / kSlide);
    const float swell = std::pow(std::sin(kPi * u), 2.0f);
    air.Set(350 + 1400 * std::sin(kPi * u), 0.9f);
    return swell * (air.BandPass(noise.Next()) + 1.5f * runner.LowPass(noise.Next()));
  });
  Place(out, Thump(85, 0.8f, 0.2f), kSlide, 0.9f);
  Place(out, Tick(500, 0.8f, 0.05f, noise), kSlide, 0.5f);
  Place(out, Thump(1100, 1, 0.02f), kSlide + 0.01f, 0.12f);
  LowPass(out, 4000);  // air moved by a door is dull; bright noise would hiss
  return out;
}

// The train riding: a low rumble that sways a little, and the clickety-clack of two bogies over each rail joint.
Samples Drive() {
  constexpr float kLoop = 4;
  constexpr float kRumbleRms = 0.08f;
  constexpr float kJoints[] = {0.3f, 2.3f};
  constexpr struct {
    float at;
    float gain;
  } kWheels[] = {{0, 1}, {0.11f, 0.8f}, {0.62f, 0.9f}, {0.73f, 0.7f}};
  Noise noise(6);
  Samples rumble(Frames(kLoop)), roar(Frames(kLoop));
  for (size_t i = 0; i < rumble.size(); ++i) {
    rumble[i] = noise.Next();
    roar[i] = noise.Next();
  }
  Filter low(120, 0.9f), wheels(420, 1.2f);
  ProcessLooped(rumble, [&](float x) { return low.LowPass(x); });
  ProcessLooped(roar, [&](float x) { return wheels.BandPass(x); });
  for (size_t i = 0; i < rumble.size(); ++i) {
    const float sway = 1 + 0.12f * std::sin(kTwoPi * 2 * Seconds(i) / kLoop);  // whole cycles: it repeats too
    rumble[i] = sway * (rumble[i] + 0.3f * roar[i]);
  }
  Scale(rumble, kRumbleRms / Rms(rumble));
  Samples clack = Sum(Thump(190, 0.8f, 0.09f), Tick(1100, 2, 0.035f, noise), 0.8f);
  MixInto(clack, Thump(2100, 1, 0.02f), 0, 0.25f);
  for (float joint : kJoints) {
    for (const auto& wheel : kWheels) MixWrapped(rumble, clack, Frames(joint + wheel.at), 0.9f * wheel.gain);
  }
  return rumble;
}

// One blow of a steam whistle: a soft chord that scoops up to pitch, with steam in it.
Samples Blow(float held, Noise& noise) {
  constexpr Adsr kShape{0.12f, 0.1f, 0.85f, 0.35f};
  constexpr std::array kChord{kF4, kA4, kC5};
  std::array<Oscillator, kChord.size()> tones, overtones;
  Oscillator vibrato;
  Filter steam(1100, 0.7f);
  return Render(kShape.Length(held), [&](float t) {
    const float bend = (1 - 0.04f * std::exp(-t / 0.08f)) * (1 + 0.003f * vibrato.Next(5.5f));
    float chord = 0;
    for (size_t i = 0; i < kChord.size(); ++i) {
      const float hz = NoteHz(kChord[i]) * bend;
      chord += tones[i].Next(hz, 0.6f * overtones[i].Next(2 * hz));  // a little reedy, as steam through a bell
    }
    return kShape.At(t, held) * (chord / kChord.size() + 0.3f * steam.BandPass(noise.Next()));
  });
}

// The whistle as the train comes in, over the soft puffs of its steam: a short blow and a long one.
Samples Whistle() {
  constexpr float kLoop = 5;
  constexpr int kPuffs = 8;
  Noise noise(7);
  Samples loop(Frames(kLoop));
  for (int puff = 0; puff < kPuffs; ++puff) {
    const Samples chuff = Sum(Brush(450, 0.03f, 0.3f, noise), Brush(1400, 0.01f, 0.12f, noise), 0.4f);
    MixWrapped(loop, chuff, Frames(kLoop * puff / kPuffs), puff % 2 ? 2.0f : 2.8f);
  }
  MixWrapped(loop, Blow(0.45f, noise), Frames(0.3f));
  MixWrapped(loop, Blow(1.6f, noise), Frames(1.0f));
  return loop;
}

// Two hammer blows, a ratchet turned, and a chime that rises: something was made better.
Samples Repair() {
  constexpr int kTeeth = 8;
  constexpr std::array kRising{kG5, kB5, kD6};
  constexpr BellTone kShortChime{kChime.ratio, kChime.index, 0.4f, 1.1f};
  Noise noise(8);
  Samples hammer = Thump(520, 0.95f, 0.14f);
  Place(hammer, Thump(1370, 1, 0.07f), 0, 0.5f);
  Place(hammer, Thump(2950, 1, 0.03f), 0, 0.15f);
  Place(hammer, Tick(1800, 1, 0.01f, noise), 0, 0.6f);
  const Samples tooth = Sum(Tick(2400, 2, 0.008f, noise), Thump(1700, 1, 0.012f), 0.5f);
  Samples out;
  Place(out, hammer, 0, 0.8f);
  Place(out, hammer, 0.2f, 0.7f);
  for (int i = 0; i < kTeeth; ++i) Place(out, tooth, 0.45f + 0.038f * i, 0.3f + 0.03f * i);
  for (size_t i = 0; i < kRising.size(); ++i) {
    Place(out, Bell(NoteHz(kRising[i]), kShortChime), 0.85f + 0.09f * static_cast<float>(i), 0.4f);
  }
  return out;
}

// A short fanfare: three notes up to a held octave, over a soft fifth.
Samples Unlock() {
  constexpr std::array kRun{kC5, kE5, kG5};
  constexpr float kStep = 0.11f, kHeld = 0.55f;
  Samples out;
  for (size_t i = 0; i < kRun.size(); ++i) {
    Place(out, Brass(NoteHz(kRun[i]), kStep * 0.8f), kStep * static_cast<float>(i), 0.5f);
  }
  const float top = kStep * kRun.size();
  Place(out, Brass(NoteHz(kC6), kHeld), top, 0.55f);
  Place(out, Bell(NoteHz(kC6), kMusicBox), top, 0.25f);
  Place(out, Brass(NoteHz(kC5 - 12), kHeld), top, 0.25f);
  Place(out, Brass(NoteHz(kG4), kHeld), top, 0.2f);
  AddRoom(out, 0.5f, 0.25f);
  return out;
}

// Two strokes of a brush over the floor: air that rubs, brighter going out, duller coming back.
Samples Eraser() {
  constexpr float kStroke = 0.2f;
  Noise noise(10);
  const auto stroke = [&](float fromHz, float toHz) {
    Filter air, grit(30);
    return Render(kStroke, [&](float t) {
      const float u = t / kStroke;
      air.Set(fromHz + (toHz - fromHz) * u, 0.9f);
      const float rub = 1 + 0.6f * grit.LowPass(noise.Next()) * 8;  // the bristles catch and let go
      return std::pow(std::sin(kPi * u), 2.0f) * rub * air.BandPass(noise.Next());
    });
  };
  Samples out = stroke(1400, 2300);
  Place(out, stroke(2300, 1400), 0.22f, 0.85f);
  LowPass(out, 5000);
  return out;
}

// Found it: a glissando of music-box notes up the scale, and a chord that rings on.
Samples FindLost() {
  constexpr std::array kRun{kG5, kA5, kC6, kD6, kE6, kG6};
  constexpr std::array kChord{kC6, kE6, kG6};
  constexpr float kStep = 0.045f;
  Samples out;
  for (size_t i = 0; i < kRun.size(); ++i) {
    Place(out, Bell(NoteHz(kRun[i]), kMusicBox), kStep * static_cast<float>(i), 0.35f + 0.06f * static_cast<float>(i));
  }
  const float ring = kStep * kRun.size() + 0.05f;
  for (float note : kChord) Place(out, Bell(NoteHz(note), kChime), ring, 0.25f);
  AddEcho(out, 0.13f, 0.35f, 0.4f);
  return out;
}

// A reward of coins: a pickup, then a shower of coins that thins out as it lands.
Samples CoinReward() {
  constexpr int kCoins = 22;
  constexpr float kShower = 1.3f;
  Noise noise(12);
  Samples out = CoinGet();
  Scale(out, 0.6f / Peak(out));
  for (int coin = 0; coin < kCoins; ++coin) {
    const float at = 0.05f + kShower * std::pow(static_cast<float>(coin) / kCoins, 1.5f) + noise.Uniform(0, 0.02f);
    const float fade = 1 - 0.5f * static_cast<float>(coin) / kCoins;
    Place(out, Bell(NoteHz(noise.Uniform(86, 96)), kCoin), at, fade * noise.Uniform(0.2f, 0.45f));
  }
  return out;
}

constexpr Effect kEffects[] = {
    {"click", false, -2, Click},    {"cost", false, 0, Cost},         {"coinGet", false, 0, CoinGet},
    {"ADBtn", false, 0, AdButton},  {"Door", false, -1, Door},        {"Drive", true, -3, Drive},
    {"Whistle", true, -3, Whistle}, {"Repair", false, 0, Repair},     {"UnlockC", false, 0, Unlock},
    {"eraser", false, -2, Eraser},  {"FindLost", false, 0, FindLost}, {"CoinReward", false, 0, CoinReward},
};

}  // namespace

std::span<const Effect> Effects() { return kEffects; }

}  // namespace content::sound
