#include "content/sound/music.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content/sound/voices.h"

namespace content::sound {

namespace {

constexpr float kBeatsPerMinute = 90;
constexpr float kBeat = 60 / kBeatsPerMinute;  // seconds
constexpr float kBeatsPerBar = 4;

// The score, a section at a time. Chords: a bar's chords share it equally. Melody: NOTE:BEATS, "r" for a rest;
// every bar must add up to four beats. `box` doubles the melody an octave up on the music box.
struct Section {
  std::string_view chords;
  std::string_view melody;
  bool box;
};

constexpr Section kScore[] = {
    {"F | Dm | Bb | C | F | Dm | Bb C | F",
     "C5:1.5 A4:.5 C5:1 F5:1 | E5:1.5 D5:.5 A4:2 | D5:1.5 C5:.5 Bb4:1 D5:1 | C5:3 r:1 |"
     "C5:1.5 A4:.5 C5:1 F5:1 | A5:1.5 G5:.5 F5:1 D5:1 | F5:1 D5:1 E5:1 G5:1 | F5:3 r:1",
     false},
    {"F | Dm | Bb | C | F | Dm | Bb C | F",
     "A5:1 G5:.5 F5:.5 C5:1 F5:1 | E5:1 F5:.5 E5:.5 D5:2 | D5:1 F5:1 Bb5:1.5 A5:.5 | G5:2 E5:1 C5:1 |"
     "A5:1 G5:.5 F5:.5 C5:1 F5:1 | A5:1 F5:1 D5:1 F5:1 | D5:1.5 C5:.5 E5:1 G5:1 | F5:4",
     true},
    {"Gm | C | Am | Dm | Bb | F | Gm | C",
     "Bb4:1 D5:1 G5:1.5 F5:.5 | E5:1 C5:1 G4:2 | A4:1 C5:1 E5:1.5 D5:.5 | D5:2 A4:2 |"
     "Bb4:1 D5:1 F5:1 D5:1 | C5:1 F5:1 A5:2 | G5:1.5 F5:.5 D5:1 Bb4:1 | C5:2 E5:1 G5:1",
     false},
    {"F | Dm | Bb | C", "A5:1.5 G5:.5 F5:1 C5:1 | D5:1.5 E5:.5 F5:1 A5:1 | G5:1 F5:1 D5:1 Bb4:1 | C5:2 E5:1 G4:1",
     true},
};

struct Note {
  float pitch;  // MIDI
  float start;  // beats from the top
  float length;
};

struct Chord {
  std::vector<float> pitchClasses;  // root first
  float start;
  float length;
};

struct Score {
  std::vector<Note> melody;
  std::vector<Note> box;
  std::vector<Chord> chords;
  float beats = 0;
};

std::vector<std::string_view> Split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const size_t end = text.find(by);
    const std::string_view part = text.substr(0, end);
    const size_t first = part.find_first_not_of(' ');
    if (first != std::string_view::npos) parts.push_back(part.substr(first, part.find_last_not_of(' ') - first + 1));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

[[noreturn]] void Fail(std::string_view what, std::string_view where) {
  throw std::logic_error(std::string(what) + ": " + std::string(where));
}

// "Bb" -> its pitch class and the rest of the text.
std::pair<float, std::string_view> PitchClass(std::string_view name) {
  constexpr std::string_view kLetters = "C D EF G A B";
  const size_t letter = name.empty() ? std::string_view::npos : kLetters.find(name[0]);
  if (letter == std::string_view::npos || name[0] == ' ') Fail("not a note", name);
  float pitchClass = static_cast<float>(letter);
  name.remove_prefix(1);
  if (!name.empty() && (name[0] == 'b' || name[0] == '#')) {
    pitchClass += name[0] == 'b' ? -1 : 1;
    name.remove_prefix(1);
  }
  return {pitchClass, name};
}

float Number(std::string_view text) {
  float value = 0;
  std::string padded(text.starts_with('.') ? "0" : "");
  padded += text;
  const auto [end, error] = std::from_chars(padded.data(), padded.data() + padded.size(), value);
  if (error != std::errc{} || end != padded.data() + padded.size()) Fail("not a number", text);
  return value;
}

// "Bb4" -> 70.
float Pitch(std::string_view name) {
  const auto [pitchClass, octave] = PitchClass(name);
  return 12 * (Number(octave) + 1) + pitchClass;
}

std::vector<float> ChordTones(std::string_view symbol) {
  auto [root, quality] = PitchClass(symbol);
  const bool minor = quality.starts_with('m');
  if (minor) quality.remove_prefix(1);
  std::vector<float> tones{root, root + (minor ? 3.0f : 4.0f), root + 7};
  if (quality == "7") {
    tones.push_back(root + 10);
  } else if (!quality.empty()) {
    Fail("not a chord", symbol);
  }
  return tones;
}

void AddSection(Score& score, const Section& section) {
  const auto chordBars = Split(section.chords, '|');
  const auto melodyBars = Split(section.melody, '|');
  if (chordBars.size() != melodyBars.size()) Fail("chords and melody differ in bars", section.chords);
  for (size_t bar = 0; bar < chordBars.size(); ++bar) {
    const float top = score.beats + kBeatsPerBar * static_cast<float>(bar);
    const auto symbols = Split(chordBars[bar], ' ');
    const float share = kBeatsPerBar / static_cast<float>(symbols.size());
    for (size_t i = 0; i < symbols.size(); ++i) {
      score.chords.push_back({ChordTones(symbols[i]), top + share * static_cast<float>(i), share});
    }
    float at = top;
    for (std::string_view token : Split(melodyBars[bar], ' ')) {
      const size_t colon = token.find(':');
      if (colon == std::string_view::npos) Fail("a note needs its length", token);
      const float length = Number(token.substr(colon + 1));
      if (token.substr(0, colon) != "r") {
        const Note note{Pitch(token.substr(0, colon)), at, length};
        score.melody.push_back(note);
        if (section.box) score.box.push_back({note.pitch + 12, note.start, note.length});
      }
      at += length;
    }
    if (at != top + kBeatsPerBar) Fail("a bar is not four beats", melodyBars[bar]);
  }
  score.beats += kBeatsPerBar * static_cast<float>(chordBars.size());
}

Score ReadScore() {
  Score score;
  for (const Section& section : kScore) AddSection(score, section);
  return score;
}

// The pitch of that class in the octave from `low`.
float InOctave(float pitchClass, float low) { return low + std::fmod(pitchClass - low + 120, 12.0f); }

// The chord's tones, each moved into the octave from `low`, lowest first: neighbouring chords then share notes.
std::vector<float> Voicing(const Chord& chord, float low) {
  std::vector<float> notes;
  notes.reserve(chord.pitchClasses.size());
  for (float pitchClass : chord.pitchClasses) notes.push_back(InOctave(pitchClass, low));
  std::ranges::sort(notes);
  return notes;
}

// Where each part sits: its level, its place from left (-1) to right (1), and how much of it goes to the room.
struct Part {
  float gain;
  float pan;
  float room;
};
constexpr Part kFlute{0.4f, 0.1f, 0.3f};
constexpr Part kBox{0.16f, -0.3f, 0.5f};
constexpr Part kPiano{0.28f, -0.35f, 0.3f};
constexpr Part kPad{0.05f, 0.8f, 0.5f};  // one copy each side, detuned apart
constexpr Part kBass{0.45f, 0, 0.05f};
constexpr Part kKick{0.3f, 0, 0.05f};
constexpr Part kBrush{0.07f, 0.4f, 0.25f};
constexpr Part kShaker{0.025f, 0.5f, 0.2f};

constexpr float kPianoLow = 53;  // F3: the piano's broken chords lie in the octave above
constexpr float kPadLow = 57;
constexpr float kBassLow = 34;        // Bb1
constexpr float kPadDetune = 7;       // cents
constexpr float kLooseness = 0.012f;  // seconds a hand may be early or late
constexpr float kRoomSize = 0.75f, kRoomDamping = 0.5f, kRoomLevel = 0.9f;
constexpr float kRoomMemory = 10;  // seconds, by which the room has fallen far below hearing

// Mixes the piece in two passes of the same notes, so that only two of its three full-length channels are ever
// held at once: the first mixes the left side and the room's dry send, and adds the room's left to the left side;
// the room's right then takes the send's place and the second pass mixes the right side into it. Both passes draw
// the same looseness and the same voices from a generator started afresh.
class Mixer {
 public:
  explicit Mixer(float beats) : left_(Frames(beats * kBeat)), room_(left_.size()), noise_(kNoiseSeed) {}

  // Adds a note at `beat`, a little loose in time when `loose`, with its level moved by `accent`.
  void Add(const Samples& voice, float beat, const Part& part, float accent = 1, bool loose = false) {
    const float seconds = beat * kBeat + (loose ? noise_.Uniform(-kLooseness, kLooseness) : 0);
    const size_t at = Frames(std::max(0.0f, seconds));
    const float angle = (part.pan + 1) * kPi / 4;  // equal loudness across the field
    const float gain = part.gain * accent;
    if (rightPass_) {
      MixWrapped(right_, voice, at, gain * std::sin(angle));
      return;
    }
    MixWrapped(left_, voice, at, gain * std::cos(angle));
    MixWrapped(room_, voice, at, gain * part.room);
  }

  Noise& noise() { return noise_; }

  // Ends the first pass: adds the room's left to the left side and turns the send into the room's right, on which
  // the second pass mixes the right side. False when stopped.
  bool StartRightPass(const std::stop_token& stop) {
    Room left(kRoomSize, kRoomDamping, 0);
    if (!MixLooped(
            left_, room_, [&](float x) { return left.Process(x); }, kRoomLevel, Frames(kRoomMemory), stop))
      return false;
    Room right(kRoomSize, kRoomDamping, 1);
    if (!ProcessLooped(
            room_, [&](float x) { return right.Process(x) * kRoomLevel; }, Frames(kRoomMemory), stop))
      return false;
    right_ = std::move(room_);
    noise_ = Noise(kNoiseSeed);
    rightPass_ = true;
    return true;
  }

  Stereo Finish() { return Stereo{std::move(left_), std::move(right_)}; }

 private:
  static constexpr uint32_t kNoiseSeed = 90;

  Samples left_, right_, room_;
  Noise noise_;
  bool rightPass_ = false;
};

void PlayMelody(Mixer& mixer, const Score& score) {
  for (const Note& note : score.melody) {
    mixer.Add(Flute(NoteHz(note.pitch), note.length * kBeat * 0.92f, mixer.noise()), note.start, kFlute);
  }
  for (const Note& note : score.box) mixer.Add(Bell(NoteHz(note.pitch), kMusicBox), note.start, kBox, 1, true);
}

// Broken chords on the piano, a beat apart, each left to ring into the next.
void PlayPiano(Mixer& mixer, const Chord& chord) {
  constexpr std::array kPattern{0, 1, 2, 1};
  const std::vector<float> notes = Voicing(chord, kPianoLow);
  for (int beat = 0; beat < static_cast<int>(chord.length); ++beat) {
    const float pitch = notes[static_cast<size_t>(kPattern[static_cast<size_t>(beat) % kPattern.size()])];
    const float accent = beat == 0 ? 1.2f : 0.9f + 0.1f * mixer.noise().Next();
    mixer.Add(Piano(NoteHz(pitch), 1.5f * kBeat), chord.start + static_cast<float>(beat), kPiano, accent, true);
  }
}

void PlayPad(Mixer& mixer, const Chord& chord) {
  const float held = chord.length * kBeat;
  std::vector<float> hz;
  for (float pitch : Voicing(chord, kPadLow)) hz.push_back(NoteHz(pitch));
  mixer.Add(Pad(hz, held, kPadDetune), chord.start, {kPad.gain, -kPad.pan, kPad.room});
  mixer.Add(Pad(hz, held, -kPadDetune), chord.start, kPad);
}

// Root and fifth, with a step up to the octave when the chord lasts a whole bar.
void PlayBass(Mixer& mixer, const Chord& chord) {
  struct Step {
    float at;
    float interval;
    float length;
  };
  constexpr Step kWholeBar[] = {{0, 0, 1.4f}, {1.5f, 0, 0.4f}, {2, 7, 0.9f}, {3, 12, 0.9f}};
  constexpr Step kHalfBar[] = {{0, 0, 1.4f}, {1.5f, 7, 0.4f}};
  const float root = InOctave(chord.pitchClasses.front(), kBassLow);
  const std::span<const Step> steps = chord.length >= kBeatsPerBar ? std::span<const Step>(kWholeBar) : kHalfBar;
  for (const Step& step : steps) {
    const float accent = step.at == 0 ? 1.1f : 0.85f;
    mixer.Add(Bass(NoteHz(root + step.interval), step.length * kBeat), chord.start + step.at, kBass, accent);
  }
}

// A soft kick on the one, brushes on two and four, a shaker on the off-beats.
void PlayDrums(Mixer& mixer, float beats) {
  for (float beat = 0; beat < beats; beat += 1) {
    const int inBar = static_cast<int>(std::fmod(beat, kBeatsPerBar));
    if (inBar == 0) mixer.Add(Thump(70, 0.6f, 0.3f), beat, kKick);
    if (inBar % 2 == 1) mixer.Add(Brush(2500, 0.01f, 0.15f, mixer.noise()), beat, kBrush, 1, true);
    mixer.Add(Brush(3500, 0.004f, 0.06f, mixer.noise()), beat + 0.5f, kShaker, inBar % 2 ? 1.0f : 0.7f, true);
  }
}

// Every note of the piece, into the mixer's current pass. False when stopped.
bool PlayAll(Mixer& mixer, const Score& score, const std::stop_token& stop) {
  PlayMelody(mixer, score);
  for (const Chord& chord : score.chords) {
    if (stop.stop_requested()) return false;
    PlayPiano(mixer, chord);
    PlayPad(mixer, chord);
    PlayBass(mixer, chord);
  }
  PlayDrums(mixer, score.beats);
  return true;
}

}  // namespace

std::optional<Stereo> MakeMusic(const std::stop_token& stop) {
  const Score score = ReadScore();
  Mixer mixer(score.beats);
  if (!PlayAll(mixer, score, stop) || !mixer.StartRightPass(stop) || !PlayAll(mixer, score, stop)) return std::nullopt;
  return mixer.Finish();
}

}  // namespace content::sound
