// The game's twelve effects, as recipes. Each makes its sound at whatever level it comes out; the catalogue
// (sounds.h) brings every one to the shared loudness, moved by `levelDb`.
#pragma once

#include <span>
#include <string_view>

#include "content/sound/synth.h"

namespace content::sound {

struct Effect {
  std::string_view name;
  bool loops;
  float levelDb;  // against the shared loudness: loops sit under the one-shots, the click is heard most
  Samples (*make)();
};

// In the order of the game's list of sound types, whose value names are these names.
[[nodiscard]] std::span<const Effect> Effects();

}  // namespace content::sound
