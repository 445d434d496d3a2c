// The game's music: a calm loop in F major at 90 beats a minute, written below as a little score (melody and
// chords a bar at a time) and played by flute, music box, piano, pad, bass and brushes.
#pragma once

#include <optional>
#include <stop_token>

#include "content/sound/synth.h"

namespace content::sound {

struct Stereo {
  Samples left;
  Samples right;
};

// Renders the whole loop; the end runs on into the start, so it repeats without a seam. Empty when `stop` is
// asked for on the way.
[[nodiscard]] std::optional<Stereo> MakeMusic(const std::stop_token& stop = {});

}  // namespace content::sound
